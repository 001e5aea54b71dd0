/*
 * Turns a record into JSON text and such text back into an object node.
 */
#include "world/record_text.h"

#include "core/codec.h"
#include "core/my_json_object.h"
#include "core/utils_log.h"

std::string RecordText::of(const MyJsonObject* record, bool bCompressed) {
  if (!record) return "";
  std::string text = record->toJSON().dump();
  if (!bCompressed) return text;
  // Failed compression also gives empty text, the same result as for a missing record.
  return StringUtilsCodec::compress(text).value_or("");
}

bool RecordText::read(const std::string& content, JSONNode& node) {
  std::string error;
  if (!JSONNode::parse(content, node, &error)) {
    MyUtilsLog::logError("get exception: " + error);
    return false;
  }
  return node.isObject();
}
