#pragma once
// The pictures of the screenshot tool in a headless world: a data folder private to the test, a fixed
// clock and seeded generators, each picture prepared in a harness of its own; and what a window is
// on the game's screens.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "app/screenshots.h"
#include "core/localization_service.h"
#include "engine/clock.h"
#include "engine/credentials.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/my_dialog.h"
#include "framework/toast.h"
#include "framework/tooltip.h"
#include "scenes/text_fit_support.h"
#include "scenes/title_test_support.h"
#include "world/game_data.h"
#include "world/map_data.h"
#include "world/persistent_data.h"

namespace screens {

class ShotsTest : public ::testing::Test {
 protected:
  ShotsTest() {
    char tmpl[] = "/tmp/wm-screens-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    home_ = dir ? dir : "/tmp/wm-screens-" + std::to_string(getpid());
    setenv("LC_ALL", "en_US.UTF-8", 1);
    engine::Credentials::resetShared();
    LocalizationService::shared().reset();
    shots::setUp(home_);
  }
  ~ShotsTest() override {
    close();
    titletest::tearDownGame(home_);
  }

  // The picture's state in `lang`, as the tool draws it (it fixes the clock and seeds the generators).
  engine::testing::Harness& prepare(const Shot& shot, const std::string& lang) {
    close();
    harness_ = shots::run(shot, lang, home_);
    return *harness_;
  }
  // One app at a time: the old one goes before the next starts.
  void close() {
    MyDialog::clearVisibleDialogs(false);
    harness_.reset();
  }
  const std::string& home() const { return home_; }

 private:
  std::string home_;
  std::unique_ptr<engine::testing::Harness> harness_;
};

// A window is the nearest object that shows and hides as one (a dialog, a popup panel, a toast, a
// tooltip), else the part of the scene's canvas the object sits in. Its panel is its own rect when
// it draws a picture there.
inline textfit::Window windowOf(const engine::GameObject& o) {
  const engine::GameObject* root = nullptr;
  for (const engine::GameObject* p = &o; p && !root; p = p->parent())
    if (p->getComponent<MySceneDialog>() || p->getComponent<MyPopupPanel>() ||
        p->getComponent<GrowlMessage>() || p->getComponent<Tooltip>())
      root = p;
  if (!root) {
    root = &o;
    while (root->parent() && root->parent()->parent()) root = root->parent();
  }
  textfit::Window w{root, {}};
  if (auto* img = root->getComponent<engine::Image>();
      img && img->isActiveAndEnabled() && img->color.a > 0.05f)
    if (auto* rt = root->getComponent<engine::RectTransform>()) w.panel = rt->worldRect();
  return w;
}

// The window the pixels are checked in: the phone layout scaled by about 0.83 to fit a small screen.
inline constexpr int kScaledWindowWidth = 530;
inline constexpr int kScaledWindowHeight = 942;

// A button's own label: a text centred on the button's object, or on a direct child that fills most
// of its height. A goods tile's caption under its picture, a list row's message and a toast are
// buttons' texts too, but no labels: they wrap.
inline bool isButtonLabel(const engine::GameObject& o) {
  for (const engine::GameObject* p = &o; p; p = p->parent())
    if (p->getComponent<GrowlMessage>()) return false;
  const auto* t = o.getComponent<engine::Text>();
  if (!t || t->alignment != engine::TextAnchor::MiddleCenter) return false;
  if (o.getComponent<engine::Button>()) return true;
  const engine::GameObject* b = o.parent();
  if (!b || !b->getComponent<engine::Button>()) return false;
  const auto* own = o.getComponent<engine::RectTransform>();
  const auto* outer = b->getComponent<engine::RectTransform>();
  return own && outer && own->size().y >= 0.6f * outer->size().y;
}

}  // namespace screens
