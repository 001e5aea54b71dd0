/*
 * Registers the game's layouts in a bare harness and builds each template on a fixed list of
 * paths, so that a missing or broken one shows up here by name.
 */
#include "layouts/layouts.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/template.h"
#include "engine/testing/harness.h"

// The templates the framework loads by name all exist once the game registers its layouts.
TEST(Layouts, EveryCommonTemplateTheFrameworkLoadsIsRegisteredAndBuilds) {
  engine::testing::Harness h;
  Layouts::registerAll();
  // Templates are found by string, so the compiler cannot notice a renamed one. A path newly
  // loaded by the framework has to be added to this list by hand.
  for (const char* path : {"Common/BgMask",
                           "Common/AlertMask",
                           "Common/PausedLabel",
                           "Common/PressingIndicator",
                           "Common/AlertDialog",
                           "Common/ConfirmDialog",
                           "Common/PromptDialog",
                           "Common/PopDescDialog",
                           "Common/TargetedMask",
                           "Common/GrowlMessage",
                           "Common/LoadingIndicator",
                           "Common/AnimatingTextMaskBlock",
                           "Indicator",
                           "GUI/Icon_Text_Template",
                           "GUI/ProgressBar",
                           "GUI/TooltipUI",
                           "GUI/Tooltip",
                           "FlyingUI/FlyingTextMesh",
                           "FlyingUI/FlyingSprite",
                           "FlyingUI/FlyingImage",
                           "Flash Panel"}) {
    // EXPECT lets the loop go on, so one run reports each bad path. This looks only at the
    // registration; the instantiate call below also runs the builder.
    EXPECT_TRUE(engine::Templates::has(path)) << path;
    engine::GameObject* copy = engine::Templates::instantiate(path, nullptr, false);
    EXPECT_NE(copy, nullptr) << path;
  }
}
