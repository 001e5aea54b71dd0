#pragma once
// Rich-text markup: <color=#RRGGBB>, <color=#RGB>, <size=N>, <b>, nested, with their closing tags.
// A tag that is not well formed, or a closing tag with nothing open, stays as literal text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace engine {

struct StyledChar {
  char32_t cp = 0;
  std::optional<Color> color;  // none: the text's own colour
  int size = 0;                // 0: the text's own size
  bool bold = false;
};

class RichText {
 public:
  // Characters with their styles. Without markup every character gets the plain style.
  static std::vector<StyledChar> parse(std::string_view text, bool richText);
  // The text without its tags, as the player reads it.
  static std::string stripTags(std::string_view text);
};

}  // namespace engine
