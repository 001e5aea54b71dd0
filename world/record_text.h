#pragma once
// The text form shared by the saved records' files: compact JSON, gzip-compressed on request.
#include <string>

#include "core/json_node.h"

class MyJsonObject;

struct RecordText {
  // The record's JSON text, compressed (gzip + Base64) when asked; empty for no record.
  static std::string of(const MyJsonObject* record, bool bCompressed);
  // The object node in the text; false (with the reader's error logged) for malformed text or a
  // text that holds no object.
  static bool read(const std::string& content, JSONNode& node);
};
