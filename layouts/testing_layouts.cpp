/*
 * Builds the testing scene in code: camera, canvas, controller, creature figure, developer buttons
 * and message list. Canvas and controller stay inactive while the scene's fields are filled; at
 * the end the shared parts are attached, then the controller is activated, then the canvas.
 * Buttons find their scene methods by string, so a renamed method must be renamed here too.
 */
#include "layouts/testing_layouts.h"

#include <string>

#include "core/common_const.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "layouts/base_scene_parts.h"
#include "layouts/layout_builders.h"
#include "scenes/testing/testing_scene.h"
#include "scenes/village/creature_view.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// A button that calls `method` on the scene; developer text, so no translation key.
MyButton& devButton(GameObject& parent, GameObject& scene, const std::string& method,
                    const std::string& label, Vec2 pos) {
  // The method name doubles as the object's name. Anchor and pivot are both the bottom-left
  // corner, so `pos` is where the button's own lower-left corner lands.
  GameObject& b = layout::rect(method, &parent, {0.0f, 0.0f}, {0.0f, 0.0f}, pos, {192.0f, 56.0f});
  layout::panel(b, layout::kButtonFill, 3.0f);
  auto& mb = b.addComponent<MyButton>();
  mb.targetObject = &scene;
  mb.targetMethodName = method;
  GameObject& text = GameObject::create("Text", &b);
  layout::stretch(text, 4, 4, 4, 4);
  layout::text(text, label, 24, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  return mb;
}

}  // namespace

void TestingLayouts::buildTestingScene() {
  GameObject& cam = GameObject::create("MainCamera");
  cam.setPosition({0.0f, 0.0f, engine::Camera::kDefaultZ});
  auto& camera = cam.addComponent<engine::Camera>();
  camera.backgroundColor = layout::kNightSky;
  camera.orthographicSize = 2.0f;
  GameObject& canvas = engine::Canvas::create("UICanvas");
  canvas.setActive(false);
  GameObject& ctrl = GameObject::create(CommonConst::DEFAULT_SCENE_CONTROLLER_NAME);
  ctrl.setActive(false);
  TestingScene& scene = ctrl.addComponent<TestingScene>();
  scene.UICanvas = &canvas;
  scene.bShowStatusBar = false;
  scene.bAutoSave = false;
  scene.bgmName = "title_theme";

  // The figure under test, standing still in the middle until a hook moves it.
  if (GameObject* fig = engine::Templates::instantiate(BaseScene::CREATURE_TEMPLATE_NAME, nullptr, false)) {
    fig->setName("Creature View");
    fig->setPosition({0.0f, 1.2f, -1.0f});
    if (auto* cv = fig->getComponent<CreatureView>()) {
      // Cleared before the figure is activated below, so it does not start wandering. If the
      // template or its view is absent, the rest of the scene is still built.
      cv->bMoveRandomly = false;
      scene.creatureView = cv;
    }
    fig->setActive(true);
  }

  GameObject& box = GameObject::create("Container", &canvas);
  layout::stretch(box, 0.0f, 0.0f, 0.0f, 0.0f);
  scene.container = &box;
  const char* const kButtons[][2] = {{"testing1", "Walk"},
                                     {"testing2", "Idle"},
                                     {"doShowAd", "Show Ad"},
                                     {"doClearDebugMsg", "Clear"},
                                     {"doChangeScene", "Loading"}};
  // Three to a row along the bottom, the zoom button last.
  auto slot = [](int i) {
    // Columns step by 208 for buttons 192 wide, a gap of 16; rows step by 68 for a height of 56, a
    // gap of 12. Slot 4 is column 1, row 1: {224, 16}. A third row would start at y = -52, below
    // the canvas.
    return Vec2{16.0f + static_cast<float>(i % 3) * 208.0f, 84.0f - static_cast<float>(i / 3) * 68.0f};
  };
  int i = 0;
  for (const auto& b : kButtons) devButton(box, ctrl, b[0], b[1], slot(i++));
  MyButton& zoom = devButton(box, ctrl, "btnZoomInOut", "Zoom", slot(i));
  // Replaces the method devButton took from its second string, so "btnZoomInOut" remains just the
  // object's name; the scene gets the button itself.
  zoom.targetMethodName = "dummyClick";
  scene.btnZoomInOut = &zoom;

  // The debug messages, top left, in the dialogs' look.
  GameObject& dlgObj =
      layout::rect("Debug Msg Dialog", &box, {0.0f, 1.0f}, {0.0f, 1.0f}, {16.0f, -16.0f}, {520.0f, 300.0f});
  layout::panel(dlgObj, layout::kPanelFill, 6.0f);
  MyDialog& dlg = dlgObj.addComponent<MyDialog>();
  dlg.animMode = MyDialog::AnimationMode::Immediately;
  dlg.bDraggable = false;
  GameObject& lbl = GameObject::create("Debug Msg", &dlgObj);
  layout::stretch(lbl, 16, 16, 16, 16);
  engine::Text& t = layout::text(lbl, "", 20, layout::kTextDark, engine::TextAnchor::UpperLeft);
  // Messages that outgrow the 268 units between the insets are cut off instead of running out of
  // the dialog.
  t.verticalOverflow = engine::VerticalWrapMode::Truncate;
  scene.lblDebugMsg = &t;
  scene.debugMsgDlg = &dlg;

  BaseScenePartLayouts::attach(scene);
  ctrl.setActive(true);
  canvas.setActive(true);
}
