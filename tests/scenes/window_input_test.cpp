// Input over a window stays with the window: the wheel and a drag's release over the village sheet's
// price list neither zoom the map nor close the sheet nor show a cell's coordinates.
#include <gtest/gtest.h>

#include <string>

#include "core/my_utils.h"
#include "dialogs/village_info_dialog.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "layouts/village_sheet_layouts.h"
#include "map_interact_support.h"

namespace {

using mapinteract::MapInteractTest;

class WindowInputTest : public MapInteractTest {};

TEST_F(WindowInputTest, TheWheelAndADragsReleaseOverAWindowActOnTheWindowOnly) {
  MapScene& s = open();
  gd().setTutorialCompleted();
  h().advance(0.6, 0.05);
  s.hideTutorial();
  s.showVillageInfo(gd().getVillage(11));
  h().advance(0.6, 0.05);
  VillageInfoDialog* sheet = VillageSheetLayouts::forScene(s);
  ASSERT_TRUE(sheet && sheet->isVisible());
  sheet->doViewPriceChange();
  h().advance(0.6, 0.05);
  ASSERT_TRUE(sheet->popPriceOffsetPanel && sheet->popPriceOffsetPanel->isVisible());
  engine::RectTransform* list = dialog_ui::rectOf(&sheet->popPriceOffsetPanel->gameObject());
  ASSERT_NE(list, nullptr);
  const engine::Vec2 at = list->worldRect().center();
  const float size = s.getCameraSize();
  const std::string coordinate = MyUtils::getString("S_COORDINATE");

  h().movePointer(at);
  h().step(0.05);
  for (float steps : {1.0f, -1.0f}) {
    SCOPED_TRACE(steps);
    h().wheel(steps);
    h().advance(0.2, 0.05);
    EXPECT_FLOAT_EQ(s.getCameraSize(), size) << "the map behind does not zoom";
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->popPriceOffsetPanel->isVisible());
  }
  // A drag through the list, released over it.
  h().pressMouse();
  h().step(0.05);
  for (int i = 1; i <= 6; ++i) {
    h().movePointer({at.x, at.y - 10.0f * static_cast<float>(i)});
    h().step(0.05);
  }
  h().releaseMouse();
  h().advance(0.3, 0.05);
  EXPECT_FALSE(hasText(s.effectLayer.get(), coordinate)) << "no cell is shown under a window";
  EXPECT_TRUE(sheet->isVisible());
}

}  // namespace
