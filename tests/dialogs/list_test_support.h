#pragma once
// The map scene of a new game in a headless world, with helpers to open one of its list windows and
// wait until its rows are built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenes/title_test_support.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "framework/dialog_ui.h"
#include "framework/my_dialog.h"
#include "scenes/map/map_scene.h"

namespace listtest {

class MapDialogTest : public titletest::GameScenesTest {
 protected:
  MapScene& open() {
    start("MapScene");
    h().advance(0.7, 0.05);
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // Shows the window and runs until its rows are built and its opening animation is over.
  template <class D>
  D& shown(D* dlg) {
    EXPECT_NE(dlg, nullptr);
    dlg->bPlaySoundEffect = false;
    EXPECT_TRUE(dlg->show());
    settle();
    return *dlg;
  }
  void settle(double seconds = 0.5) { h().advance(seconds, 0.01); }

  // The built rows, in their order on the panel.
  static std::vector<engine::GameObject*> rows(const MyDialog& d) {
    std::vector<engine::GameObject*> list;
    if (engine::GameObject* panel = d.displayPanel.get())
      for (engine::GameObject* c : panel->children())
        if (c->activeSelf()) list.push_back(c);
    return list;
  }
  // The shown children of a list area.
  static size_t shownCount(engine::GameObject* parent) {
    size_t n = 0;
    if (parent)
      for (engine::GameObject* c : parent->children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  static std::string text(engine::GameObject* parent, const std::string& path) {
    engine::GameObject* o = parent ? parent->findChild(path) : nullptr;
    engine::Text* t = o ? dialog_ui::textOf(o) : nullptr;
    return t ? t->text() : std::string("<none>");
  }
  static bool shownChild(engine::GameObject* parent, const std::string& path) {
    engine::GameObject* o = parent ? parent->findChild(path) : nullptr;
    return o && o->activeSelf();
  }
};

}  // namespace listtest
