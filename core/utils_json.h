#pragma once
// JSON text helpers of MyUtils.
#include <string>
#include <string_view>

#include "core/cell.h"
#include "core/json_node.h"

struct MyUtilsJson {
  // The node read from the text. Malformed text gives a none node, a warning with the reader's
  // message, and clears *pOk when given (it is never set to true).
  static JSONNode parseJSON(std::string_view jsonstr, bool* pOk = nullptr);
  // The node as compact JSON text.
  static std::string toJSON(const JSONNode& node);
  // "(3, 11)", "3,11" and "(3,11,5)" all give the cell (3, 11). A text with fewer than two pieces or
  // a piece that is not a number gives (0, 0), a warning, and clears *pOk.
  static Cell string2Cell(std::string_view sVector, bool* pOk = nullptr);
  // Same rules; false (out unchanged) for a malformed text, without logging.
  static bool tryString2Cell(std::string_view sVector, Cell& out);
};
