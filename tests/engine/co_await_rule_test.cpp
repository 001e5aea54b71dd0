// g++ 12 destroys owning temporaries made inside a co_await expression twice (a capturing lambda
// turned into std::function, a std::string built for a string_view). This scan keeps them out of
// every co_await in the sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

TEST(CoAwaitRule, NoOwningTemporaryInsideACoAwaitExpression) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(WM_SOURCE_DIR);
  // A capture list that copies something (not just [&] or [this]), or a string built in place.
  const std::regex bad(R"(co_await[^;]*(\[(?!&\]|this\])[^\]\s][^\]]*\]\s*(\(|\{|mutable|->)|std::string\s*\(|std::to_string\s*\())");
  std::string found;
  for (const char* dir : {"engine", "core", "world", "online", "framework", "scenes", "dialogs", "devtools", "layouts"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        if (line.find("co_await") == std::string::npos || line.find("//") < line.find("co_await")) continue;
        if (std::regex_search(line, bad)) found += e.path().string() + ":" + std::to_string(n) + ": " + line + "\n";
      }
    }
  }
  EXPECT_TRUE(found.empty()) << "name these temporaries before the co_await:\n" << found;
}
