// g++ 12 destroys owning temporaries made inside a co_await expression twice (a capturing lambda
// turned into std::function, a std::string built for a string_view). This scan keeps them out of
// every co_await in the sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
// A lambda whose capture list copies something (not just [&] or [this]), or a string built in place.
bool ownsTemporary(const std::string& expr) {
  // The cut may fall inside a lambda's body, as in "[n] { return 1; }", but the capture list comes
  // earlier and survives it. With no semicolon, find gives npos and the whole text is kept.
  const std::string s = expr.substr(0, expr.find(';'));
  if (s.find("std::string(") != std::string::npos || s.find("std::to_string(") != std::string::npos)
    return true;
  for (size_t open = s.find('['); open != std::string::npos; open = s.find('[', open + 1)) {
    const size_t close = s.find(']', open);
    if (close == std::string::npos) break;
    const std::string captures = s.substr(open + 1, close - open - 1);
    size_t after = s.find_first_not_of(" \t", close + 1);
    // A bracket pair opens a lambda only if a parameter list, a body, mutable or an arrow follows.
    // In "waitFor(a[i])" a closing parenthesis follows, so it is taken as an index.
    const bool lambda =
        after != std::string::npos && (s[after] == '(' || s[after] == '{' ||
                                       s.compare(after, 7, "mutable") == 0 || s.compare(after, 2, "->") == 0);
    // The list is compared as a whole, so [=] and [n] are reported, and so are mixed lists such as
    // [this, n].
    if (lambda && !captures.empty() && captures != "&" && captures != "this") return true;
  }
  return false;
}
}  // namespace

TEST(CoAwaitRule, NoOwningTemporaryInsideACoAwaitExpression) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(WM_SOURCE_DIR);
  std::string found;
  for (const char* dir :
       {"engine", "core", "world", "online", "framework", "scenes", "dialogs", "devtools", "layouts"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        // With no comment on the line the second find gives npos, which is never smaller, so the
        // line is still examined.
        if (line.find("co_await") == std::string::npos || line.find("//") < line.find("co_await")) continue;
        if (ownsTemporary(line.substr(line.find("co_await"))))
          found += e.path().string() + ":" + std::to_string(n) + ": " + line + "\n";
      }
    }
  }
  // Checked once after the whole walk, so a single run lists every offending line.
  EXPECT_TRUE(found.empty()) << "name these temporaries before the co_await:\n" << found;
}

TEST(CoAwaitRule, TheScanTellsOwningTemporariesFromSafeOnes) {
  struct Case {
    const char* line;
    bool owns;
  };
  // The folders scanned above do not include tests, so these sample lines are not reported
  // themselves.
  const Case cases[] = {
      {"co_await engine::waitUntil([n] { return 1; });", true},
      {"co_await engine::waitUntil([=]() mutable { return 1; });", true},
      {"co_await foo(std::string(\"a\"));", true},
      {"co_await engine::waitUntil([]() -> bool { return true; });", false},
      {"co_await engine::waitUntil([&] { return x; });", false},
      {"co_await engine::waitUntil([this] { return done; });", false},
      {"co_await engine::waitUntil(cond);", false},
      {"co_await inner(keep);", false},
      {"co_await waitFor(a[i]);", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ownsTemporary(c.line), c.owns) << c.line;
}
