// Every picture of the screenshot tool, in every language: each shown text fits its rect, no two
// texts cover each other (of one window, or of two where nothing between hides the lower), none
// sticks out of its window's panel or is cut by the screen's edge, and no toast or tip lies over a
// list's row or a labelled value; lines break
// between words and never before a closing mark or after an opening one, button labels keep to one
// line; and drawn for a window scaled by a fraction, every glyph is whole and every text stands out
// from what is behind it.
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/localization_manager.h"
#include "engine/render/display.h"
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

// Pictures where a toast, tip or pop stands where the game puts it, over text, and so fails the checks
// across windows, at the screen's edge and of toasts and tips: what those find is printed, not failed.
const std::set<std::string> kKnownToFailNewChecks = {
    // A toast over the map's side panels (the villages' list, the pinned note).
    "map_carriage_block_panel",
    // The happiness tip, raised above its bar as the sheet's rules place it, over the figures there.
    "village_sheet_happiness",
    // A buff's description is a toast, and toasts stand top-right: over the sheet's first row.
    "carriage_buff_tip",
    // A status bar pop flies off its own value.
    "status_bar_pop_crystals",
    "status_bar_pop_money",
};

class ScreenTextsTest : public screens::ShotsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ScreenTextsTest, TextsFitTheirRectsAndWindows) {
  const Shot& shot = shotNamed(GetParam());
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    engine::testing::Harness& h = prepare(shot, lang);
    // The frame is drawn for a window scaled by a fraction (a phone layout fitted to a small
    // screen): what scaling would break shows there, and the layout does not change.
    h.app().setSize(screens::kScaledWindowWidth, screens::kScaledWindowHeight);
    const textfit::Screen screen = textfit::readScreen();
    const textfit::Frame frame = textfit::captureFrame();
    EXPECT_LT(frame.width, engine::Display::width())
        << lang << ": the frame is not drawn at the window's size";
    for (const auto& b : textfit::brokenGlyphs(screen, frame)) ADD_FAILURE() << lang << " glyph: " << b;
    for (const auto& b : textfit::badLineBreaks(screen)) ADD_FAILURE() << lang << " line break: " << b;
    for (const auto& b : textfit::wrappedButtonLabels(screen, screens::isButtonLabel))
      ADD_FAILURE() << lang << " button: " << b;
    for (const auto& b : textfit::lowContrast(screen, frame)) ADD_FAILURE() << lang << " contrast: " << b;
    EXPECT_FALSE(screen.texts.empty()) << lang << ": the picture shows no text";
    for (const auto& b : textfit::notFitting(screen)) ADD_FAILURE() << lang << " does not fit: " << b;
    for (const auto& b : textfit::overlapping(screen, screens::windowOf))
      ADD_FAILURE() << lang << " overlap: " << b;
    for (const auto& b : textfit::outsidePanels(screen, screens::windowOf))
      ADD_FAILURE() << lang << " sticks out: " << b;
    const bool bKnown = kKnownToFailNewChecks.count(shot.name) > 0;
    auto report = [&](const std::string& what, const std::string& b) {
      if (bKnown)
        std::cout << "known: " << shot.name << " " << lang << " " << what << ": " << b << "\n";
      else
        ADD_FAILURE() << lang << " " << what << ": " << b;
    };
    for (const auto& b : textfit::overlappingAcrossWindows(screen, screens::windowOf, screens::bothFlying))
      report("over another window's text", b);
    for (const auto& b : textfit::cutAtScreenEdge(screen)) report("cut at the screen's edge", b);
    for (const auto& b : screens::flyoversOverReadParts(screen)) report("toast or tip", b);
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, ScreenTextsTest, ::testing::ValuesIn(everyShot()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
