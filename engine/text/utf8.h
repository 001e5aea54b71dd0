#pragma once
// UTF-8 to code points and back. Malformed bytes become U+FFFD, one per byte.
#include <string>
#include <string_view>

namespace engine {

std::u32string utf8ToCodepoints(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);
std::string codepointsToUtf8(std::u32string_view cps);
// Number of code points, the unit that character limits count in.
size_t utf8Length(std::string_view text);
// The first `count` code points of the text.
std::string utf8Prefix(std::string_view text, size_t count);

}  // namespace engine
