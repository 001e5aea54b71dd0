/*
 * Turns text with <b>, <color=...> and <size=...> tags into a list of characters that each carry
 * their own style. parse() decodes to code points, readTag() recognises one tag at a time, and a
 * stack of open tags determines the style of the characters that follow. Whatever is not a valid
 * tag, or closes nothing, remains in the output as ordinary text.
 */
#include "engine/text/rich_text.h"

#include <charconv>

#include "engine/text/utf8.h"

namespace engine {
namespace {
enum class Tag { Color, Size, Bold };

struct Open {
  Tag tag;
  std::optional<Color> color;
  int size = 0;
};

// Reads the tag starting at '<' (index i). On success fills `open` or `closing` and the tag's end.
bool readTag(const std::u32string& s, size_t i, size_t& end, std::optional<Open>& open,
             std::optional<Tag>& closing) {
  // The search takes the first '>' however far away. In "a < b <b>c" the first '<' yields the body
  // " b <b", which is no tag, so that '<' is kept as text and the real tag is found later.
  size_t close = s.find(U'>', i);
  if (close == std::u32string::npos) return false;
  std::string body = codepointsToUtf8(std::u32string_view(s).substr(i + 1, close - i - 1));
  end = close + 1;
  open.reset();
  closing.reset();
  if (body == "b") {
    open = Open{Tag::Bold, std::nullopt, 0};
    return true;
  }
  if (body == "/b") {
    closing = Tag::Bold;
    return true;
  }
  if (body == "/color") {
    closing = Tag::Color;
    return true;
  }
  if (body == "/size") {
    closing = Tag::Size;
    return true;
  }
  if (body.rfind("color=", 0) == 0) {
    std::string_view value = std::string_view(body).substr(6);
    // Quotes are dropped only as a pair; the length check keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    auto c = Color::parseHtml(value);
    if (!c) return false;
    open = Open{Tag::Color, c};
    return true;
  }
  if (body.rfind("size=", 0) == 0) {
    std::string_view value = std::string_view(body).substr(5);
    int n = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // The whole value must be a number from 1 to 1000, so "12px" and a quoted "12" are refused and
    // the tag shows as text.
    if (ec != std::errc() || p != value.data() + value.size() || n <= 0 || n > 1000) return false;
    open = Open{Tag::Size, std::nullopt, n};
    return true;
  }
  return false;
}
}  // namespace

std::vector<StyledChar> RichText::parse(std::string_view text, bool richText) {
  const std::u32string cps = utf8ToCodepoints(text);
  std::vector<StyledChar> out;
  out.reserve(cps.size());
  if (!richText) {
    for (char32_t c : cps) out.push_back({c, std::nullopt, 0, false});
    return out;
  }
  std::vector<Open> stack;
  StyledChar current;
  // Replays the stack from the outermost tag, so the innermost of a kind wins and closing it
  // brings back the outer value: after <size=10><size=20></size> the size is 10 again.
  auto restyle = [&] {
    current = StyledChar{};
    for (const Open& o : stack) {
      if (o.tag == Tag::Color) current.color = o.color;
      if (o.tag == Tag::Size) current.size = o.size;
      if (o.tag == Tag::Bold) current.bold = true;
    }
  };
  for (size_t i = 0; i < cps.size();) {
    if (cps[i] == U'<') {
      size_t end = 0;
      std::optional<Open> open;
      std::optional<Tag> closing;
      if (readTag(cps, i, end, open, closing)) {
        if (open) {
          stack.push_back(*open);
          restyle();
          i = end;
          continue;
        }
        // A closing tag ends the innermost open tag of its kind.
        bool matched = false;
        // Tags may overlap, as the match need not be on top: in <b><size=20>x</b>y the y loses
        // bold but keeps size 20. Testing k before decrementing keeps the unsigned index from
        // wrapping on an empty stack.
        for (size_t k = stack.size(); k-- > 0;) {
          if (stack[k].tag == *closing) {
            stack.erase(stack.begin() + static_cast<long>(k));
            matched = true;
            break;
          }
        }
        if (matched) {
          restyle();
          i = end;
          continue;
        }
      }
    }
    StyledChar c = current;
    c.cp = cps[i];
    out.push_back(c);
    ++i;
  }
  return out;
}

// Uses the same parser as drawing, so malformed tags that would be shown are kept here as well.
std::string RichText::stripTags(std::string_view text) {
  std::u32string cps;
  for (const StyledChar& c : parse(text, true)) cps.push_back(c.cp);
  return codepointsToUtf8(cps);
}

}  // namespace engine
