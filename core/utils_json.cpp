/*
 * Turns text into JSON nodes and cells and nodes back into text. The reading calls log a warning
 * and clear an optional flag on failure, except tryString2Cell, which reports only through its
 * result.
 */
#include "core/utils_json.h"

#include "core/utils_log.h"
#include "core/utils_math.h"

JSONNode MyUtilsJson::parseJSON(std::string_view jsonstr, bool* pOk) {
  JSONNode node;
  std::string error;
  if (!JSONNode::parse(jsonstr, node, &error)) {
    MyUtilsLog::logWarning("cannot parse the JSON text: " + error);
    // The flag is only ever cleared, so the caller must set it to true first and can then share it
    // across several calls.
    if (pOk) *pOk = false;
  }
  return node;
}

std::string MyUtilsJson::toJSON(const JSONNode& node) {
  return node.dump();
}

bool MyUtilsJson::tryString2Cell(std::string_view s, Cell& out) {
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
  size_t comma = s.find(',');
  if (comma == std::string_view::npos) return false;
  std::string_view first = s.substr(0, comma);
  std::string_view rest = s.substr(comma + 1);
  // Only the first two pieces are used: "(3,11,5)" loses its brackets, then splits into "3" and
  // "11", and the 5 is never checked. Without a second comma, find gives npos and substr takes the
  // whole rest.
  std::string_view second = rest.substr(0, rest.find(','));
  int x = 0;
  int y = 0;
  if (!MyUtilsMath::tryParseInt(first, x) || !MyUtilsMath::tryParseInt(second, y)) return false;
  out = Cell{x, y};
  return true;
}

Cell MyUtilsJson::string2Cell(std::string_view sVector, bool* pOk) {
  Cell c;
  if (!tryString2Cell(sVector, c)) {
    MyUtilsLog::logWarning("wrong cell text: " + std::string(sVector));
    if (pOk) *pOk = false;
    return Cell{};
  }
  return c;
}
