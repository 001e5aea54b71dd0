#pragma once
// TestingScene: a developers' scene for trying a creature figure's animations and the rewarded
// advertisement, with a debug message list. Nothing in the game leads to it; it runs when loaded
// on its own and goes back to the normal start through the loading scene.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "scenes/base/base_scene.h"

class MyDialog;
class MyButton;
class CreatureView;
namespace engine {
class Text;
}

class TestingScene : public SceneInstance<TestingScene> {
 public:
  static inline const std::string LOADING_SCENE_NAME = "LoadingScene";

  // --- Set in the layout ---
  engine::Ref<MyDialog> debugMsgDlg;
  engine::Ref<CreatureView> creatureView;
  // A zoom button of the layout; nothing here drives it.
  engine::Ref<MyButton> btnZoomInOut;
  engine::Ref<engine::Text> lblDebugMsg;
  std::string debugMsg;

  void didReceiveDebugMsg(const std::string& msg) override { showDebugMessage(msg); }
  void onCreated() override;
  void onStarted() override;
  void onFrame() override { BaseScene::onFrame(); }
  void detectKeyCode() override;
  void periodCall(float interval) override { BaseScene::periodCall(interval); }
  void onExit() override;
  void reset(bool bForce = false) override;
  bool pause(bool bShowLabel = false) override { return BaseScene::pause(bShowLabel); }
  bool resume() override { return BaseScene::resume(); }
  void testing1() override;
  void testing2() override;
  const engine::CallTableBase* callTable() const override;

  void showDebugMessage(const std::string& msg);
  void info(const std::string& msg) { showDebugMessage(msg); }
  void doClearDebugMsg();
  void doShowAd();
  void doChangeScene();
};

// An empty behaviour kept with the developer tools.
class test : public engine::Component {
 public:
  void onStarted() override {}
  void onFrame() override {}
};
