// Every picture of the screenshot tool, in every language: each shown text fits its rect, no two
// texts of one window cover each other, and none sticks out of its window's panel.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/localization_manager.h"
#include "screens_support.h"

namespace {

// By name: ctest lists each picture as a case of its own and runs them side by side.
std::vector<std::string> everyShot() {
  std::vector<std::string> names;
  for (const Shot& s : allShots()) names.push_back(s.name);
  return names;
}

const Shot& shotNamed(const std::string& name) {
  for (const Shot& s : allShots())
    if (s.name == name) return s;
  throw std::invalid_argument("no picture " + name);
}

class ScreenTextsTest : public screens::ShotsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ScreenTextsTest, TextsFitTheirRectsAndWindows) {
  const Shot& shot = shotNamed(GetParam());
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    prepare(shot, lang);
    const textfit::Screen screen = textfit::readScreen();
    EXPECT_FALSE(screen.texts.empty()) << lang << ": the picture shows no text";
    for (const auto& b : textfit::notFitting(screen)) ADD_FAILURE() << lang << " does not fit: " << b;
    for (const auto& b : textfit::overlapping(screen, screens::windowOf))
      ADD_FAILURE() << lang << " overlap: " << b;
    for (const auto& b : textfit::outsidePanels(screen, screens::windowOf))
      ADD_FAILURE() << lang << " sticks out: " << b;
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, ScreenTextsTest, ::testing::ValuesIn(everyShot()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
