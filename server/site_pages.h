#pragma once
// The game's own web pages under the server's root: the home page, the terms of use, the privacy
// notice and the translation help, each in the languages we have texts for.
#include <optional>
#include <string>

namespace wm::server {

struct SitePage {
  std::string lang;  // the language the page is written in
  std::string html;
};

// The page at `path` ("/game", "/game/eula", "/game/privacy", "/game/help_translate", a trailing "/"
// allowed) in `lang` ("en", "zh-TW", "zh-CN", "ja", "ko"; any other gives English); nothing for any
// other path.
std::optional<SitePage> sitePage(const std::string& path, const std::string& lang);

}  // namespace wm::server
