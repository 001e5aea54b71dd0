// The scene's modal messages: key lookup, repeated presses, alerts waiting their turn, the shared
// alert mask, keyed delayed calls, and a whole flow clicked through by object path.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "engine/ui/event_system.h"

namespace {

using fwtest::DialogTest;
using fwtest::RecordingScene;
using Mode = MyDialog::AnimationMode;

// The constructor makes the UI scene, and the tests then alternate between calls on it and run(),
// which moves time on so that windows can open, close and run their callbacks. The helpers read
// the live scene on each call, so they report the state at that moment and have to be called after
// the run() whose result is wanted.
class SceneMessagesTest : public DialogTest {
 protected:
  SceneMessagesTest() : scene(makeUiScene()) {}

  // The pointer is tested first, so a scene that has no alert mask counts as one whose mask is
  // down.
  bool maskUp() const { return scene.alertMask && scene.alertMask->activeSelf(); }
  bool bgMaskUp() const { return scene.bgMask && scene.bgMask->activeSelf(); }
  // The name of the canvas child directly above the alert mask.
  std::string aboveMask() const {
    // Needs an existing alert mask. With the mask at index 3 this asks for child 4; when there is
    // no child above, the name is empty, which matches no dialog and fails the comparison
    // readably.
    const int i = scene.alertMask->siblingIndex();
    engine::GameObject* above = canvas->child(static_cast<size_t>(i + 1));
    return above ? above->name() : "";
  }
  // Usable only once an alert has been asked for, since the dialog is dereferenced without a
  // check.
  std::string alertText() { return dialog_ui::getText(scene.getAlertDlg()->desc.get()); }

  RecordingScene& scene;
};

// The S_ keys come back as their message, while a text that is no key, and the empty text, come
// back unchanged. The alert's text is read without a run() in between, so it has to be set by the
// request itself and not by the opening animation.
TEST_F(SceneMessagesTest, MessageKeysAreLookedUpUnderTheirCategoryAndPlainTextsPassThrough) {
  const std::pair<std::string, std::string> cases[] = {
      {"S_POPMSG_MONEY_IS_NOT_ENOUGH", "Not enough money."},
      {"S_SYS_SOMETHING_WRONG", "Something went wrong. Please try again."},
      {"S_YES", "Yes"},
      {"Sell the cargo?", "Sell the cargo?"},
      {"", ""},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(MyScene::getMessageText(key), text) << key;
  scene.alertNoMoney();
  EXPECT_EQ(alertText(), "Not enough money.");
}

TEST_F(SceneMessagesTest, RepeatedPressesRunACallbackOnceUnlessThePromptCannotBeCancelled) {
  struct Case {
    const char* name;
    // The counter is the loop's own local, and the callbacks keep a reference to it. A dialog may
    // therefore not call back once its case is over, which is why each case ends by putting the
    // dialogs away.
    std::function<void(int&)> open;  // shows the dialog, counting its callback
    std::function<void()> press;     // one okay press
    // Measured from the opening, not from the press before: 0.3 and 0.32 are two presses 0.02 s
    // apart, the second falling while the first still closes the dialog.
    std::vector<double> pressesAt;   // seconds after opening
    int expectedCalls;
    bool stillUp;
  };
  const Case cases[] = {
      {"confirm, double tap",
       [this](int& n) { scene.confirm("Sell?", [&n] { ++n; }); },
       [this] { scene.getConfirmDlg()->doOkay(); },
       {0.3, 0.32},
       1,
       false},
      {"confirm, tap while opening, then once",
       [this](int& n) { scene.confirm("Sell?", [&n] { ++n; }); },
       [this] { scene.getConfirmDlg()->doOkay(); },
       {0.05, 0.3},
       1,
       false},
      {"confirm, tap while opening only",
       [this](int& n) { scene.confirm("Sell?", [&n] { ++n; }); },
       [this] { scene.getConfirmDlg()->doOkay(); },
       {0.05},
       0,
       true},
      {"confirm, cancel then okay",
       [this](int& n) { scene.confirm("Sell?", nullptr, [&n] { ++n; }); },
       [this] {
         // Only the cancel callback counts here. The okay comes in the same instant, while the
         // dialog is already closing, and must not bring a second call.
         scene.getConfirmDlg()->doCancel();
         scene.getConfirmDlg()->doOkay();
       },
       {0.3},
       1,
       false},
      {"alert not closable for 2 s",
       [this](int& n) {
         // Both presses, at 1.0 s and 1.1 s, fall within the 2 s in which the alert refuses to
         // close. The check comes 0.5 s later, at 1.6 s, still within them, so the alert must be
         // up with no call made.
         scene.alert(
             "Wait.", [&n] { ++n; }, nullptr, false, 2.0f);
       },
       [this] { scene.getAlertDlg()->doOkay(); },
       {1.0, 1.1},
       0,
       true},
      {"alert closable after 2 s, double tap",
       [this](int& n) {
         // The first press at 2.1 s is just past the 2 s and closes the alert; the one at 2.12 s
         // meets it closing and must not count again.
         scene.alert(
             "Wait.", [&n] { ++n; }, nullptr, false, 2.0f);
       },
       [this] { scene.getAlertDlg()->doOkay(); },
       {2.1, 2.12},
       1,
       false},
      {"prompt, double tap",
       [this](int& n) {
         scene.prompt("Name?", "Swift", 12, [&n](MyPromptDialog*, const std::string&) { ++n; });
       },
       [this] { scene.getPromptDlg()->doOkay(); },
       {0.3, 0.32},
       1,
       false},
      {"prompt without cancel, every okay counts",
       [this](int& n) {
         // This prompt has no cancel, and okay does not close it either. It stays ready for the
         // next press, so two presses give two calls.
         scene.prompt(
             "Name?", "", 12, std::nullopt, [&n](MyPromptDialog*, const std::string&) { ++n; }, {},
             std::nullopt, std::nullopt, nullptr, false, true);
       },
       [this] { scene.getPromptDlg()->doOkay(); },
       {0.3, 0.32},
       2,
       true},
  };
  // The cases share one scene and its dialogs, so each has to leave them hidden, hideable and
  // without a callback for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    c.open(calls);
    double t = 0.0;
    for (double at : c.pressesAt) {
      // Turns the press times into waits: for 0.3 and 0.32 it runs 0.3 s and then 0.02 s.
      run(at - t);
      t = at;
      c.press();
    }
    // Leaves time for a closing dialog to finish, so that the count and the visibility are final
    // when read.
    run(0.5);
    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_EQ(scene.isShowingAlertCfmPrompt(), c.stillUp);
    // Put everything away for the next case.
    for (MyAlertDialog* d : {static_cast<MyAlertDialog*>(scene.getAlertDlg()),
                             static_cast<MyAlertDialog*>(scene.getConfirmDlg()),
                             static_cast<MyAlertDialog*>(scene.getPromptDlg())}) {
      // A dialog that no case has asked for yet may be null.
      if (!d) continue;
      // Dropped before the hide, so that putting the dialog away calls nobody back.
      d->onHideCB = nullptr;
      // Undoes the cases that refuse to close: the flag for the prompt or alert that may not be
      // hidden, and below it the remaining wait of the 2 s alert. With either left in place the
      // hide could be refused.
      d->setHideable(true);
      d->closableRemain = 0.0f;
      d->completeAnimation();
      // Hidden without an animation, and only after the running one has been completed. The mask
      // is checked right after the loop with no time run, so it has to come down within this call.
      d->hide(Mode::Immediately);
    }
    EXPECT_FALSE(maskUp());
  }
}

// Three alerts are asked for in the same instant, before the first has even opened. They must show
// one by one in the order asked, each closing with its own callback and not that of a neighbour.
TEST_F(SceneMessagesTest, AnAlertAskedForWhileOneIsUpWaitsItsTurnWithItsCallback) {
  std::vector<std::string> calls;
  scene.alert("First.", [&] { calls.push_back("first"); });
  scene.alert("Second.", [&] { calls.push_back("second"); });
  scene.alert("Third.");
  run(0.3);
  EXPECT_EQ(alertText(), "First.");
  scene.getAlertDlg()->doOkay();
  // Just 0.05 s after the okay the handover is still going on. A mask that dropped here would let
  // clicks through to the panels between two alerts.
  run(0.05);
  EXPECT_TRUE(maskUp()) << "the mask stays while the next alert is on its way";
  run(0.3);
  // The second alert is up by now but not answered, so only the first callback may have run.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  ASSERT_TRUE(scene.isShowingAlert());
  EXPECT_EQ(alertText(), "Second.");
  scene.getAlertDlg()->doOkay();
  run(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(alertText(), "Third.");
  scene.getAlertDlg()->doOkay();
  run(0.5);
  // The third alert has no callback, so the list stays at two; a third entry would mean that it
  // had kept the second one's.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(scene.isShowingAlert());
  EXPECT_FALSE(maskUp());
  EXPECT_TRUE(scene.pendingAlerts.empty());
}

// There is one alert mask for all modal dialogs, and its place among the canvas children decides
// which of them takes input. When one dialog closes, the mask has to move below the one that
// remains, whichever of the two went first.
TEST_F(SceneMessagesTest, TheSharedMaskStaysBelowWhicheverModalDialogIsStillUp) {
  struct Case {
    const char* name;
    // True closes the upper dialog first, so the mask must move down to the confirm; false closes
    // the lower one, so the mask must stay where it is under the alert.
    bool closeAlertFirst;
  };
  const Case cases[] = {{"the alert over the confirm closes", true},
                        {"the confirm under the alert closes", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int okay = 0;
    scene.confirm("Sell?", [&] { ++okay; });
    run(0.3);
    EXPECT_EQ(aboveMask(), "ConfirmDialog");
    scene.alert("Careful.");
    run(0.3);
    EXPECT_EQ(aboveMask(), "AlertDialog") << "the newest modal dialog takes the input";
    // The stack lists dialogs in the order they were opened, with the newest last.
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"ConfirmDialog", "AlertDialog"}));
    if (c.closeAlertFirst) {
      scene.getAlertDlg()->doOkay();
      run(0.3);
      EXPECT_TRUE(maskUp());
      EXPECT_EQ(aboveMask(), "ConfirmDialog");
      scene.getConfirmDlg()->doOkay();
    } else {
      // Calling doOkay() directly reaches the confirm although the alert's mask lies over it; a
      // click on the canvas would not be the same test.
      scene.getConfirmDlg()->doOkay();
      run(0.3);
      EXPECT_TRUE(maskUp());
      EXPECT_EQ(aboveMask(), "AlertDialog");
      scene.getAlertDlg()->doOkay();
    }
    run(0.3);
    // The confirm is answered once in both orders, and the alert on top takes nothing from its
    // callback.
    EXPECT_EQ(okay, 1);
    EXPECT_FALSE(maskUp());
    EXPECT_FALSE(bgMaskUp());
    EXPECT_TRUE(stackNames().empty());
  }
}

// Two ways of refusing or quieting a close: a prompt opened without cancel stays up through both
// calls that would put it away, and a confirm can be hidden without telling its listener.
TEST_F(SceneMessagesTest, APromptWithoutCancelStaysUpAndHideConfirmCanSkipItsCallback) {
  int cancels = 0;
  scene.prompt(
      "Name?", "", 12, std::nullopt, {}, [&] { ++cancels; }, std::nullopt, std::nullopt, nullptr, false,
      true);
  run(0.3);
  EXPECT_FALSE(scene.getPromptDlg()->btnCancel->activeSelf());
  // Neither this call nor the cancel after it takes the prompt down, yet between them the cancel
  // callback runs exactly once.
  scene.hidePrompt();
  scene.doPromptCancel();
  run(0.3);
  EXPECT_TRUE(scene.isShowingPrompt());
  EXPECT_EQ(cancels, 1);
  // Asked again with the ordinary form, the same prompt gets its cancel button back and can be
  // hidden, so the refusal belongs to one request and does not stick to the dialog. The empty
  // callback is written with its type to name the overload that takes the okay callback fourth,
  // where the call above passes std::nullopt.
  scene.prompt("Name?", "Swift", 12, MyScene::OnPromptOkayCallback{});
  run(0.3);
  EXPECT_TRUE(scene.getPromptDlg()->btnCancel->activeSelf());
  scene.hidePrompt();
  run(0.3);
  EXPECT_FALSE(scene.isShowingPrompt());

  int hides = 0;
  scene.confirm("Sell?");
  scene.getConfirmDlg()->onHideCB = [&] { ++hides; };
  run(0.3);
  // The second argument leaves out onHideCB: the confirm still closes, but the counter stays at 0.
  scene.hideConfirm(Mode::Unknown, true);
  run(0.3);
  EXPECT_FALSE(scene.isShowingConfirm());
  EXPECT_EQ(hides, 0);
}

// A delayed call under a key takes the place of the one waiting under that key, and an empty key
// replaces nothing. Whether a call has run, was replaced or was stopped, its entry must leave
// tmpRoutines.
TEST_F(SceneMessagesTest, KeyedDelayedCallsReplaceTheirKeyAndEndWithTheScene) {
  struct Call {
    // Counted in seconds from the start of the case, not from the call before.
    double at;
    const char* key;
    const char* tag;
  };
  struct Case {
    const char* name;
    std::vector<Call> calls;  // each with a delay of 1 s
    double stopKeyAt;         // < 0: never
    std::vector<std::string> ran;
  };
  // With the same key, A is due at 1.0 s but is replaced at 0.5 s by B, which is due at 1.5 s, so
  // only B runs. In the second case the stop at 1.2 s lies between the two: A must already have
  // been dropped, as its time has passed, and B is stopped before its own.
  const Case cases[] = {
      {"same key replaces", {{0.0, "k", "A"}, {0.5, "k", "B"}}, -1, {"B"}},
      {"stopped before it runs", {{0.0, "k", "A"}, {0.5, "k", "B"}}, 1.2, {}},
      {"different keys both run", {{0.0, "k", "A"}, {0.5, "j", "B"}}, -1, {"A", "B"}},
      {"unkeyed calls never replace", {{0.0, "", "A"}, {0.5, "", "B"}}, -1, {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ran;
    double t = 0.0;
    bool stopped = false;
    for (const Call& call : c.calls) {
      run(call.at - t);
      t = call.at;
      // The tag is copied into the callback because it ends with this pass of the loop, before the
      // call runs. The result list is held by reference and outlives the calls, the last of which
      // is due at 1.5 s.
      std::string tag = call.tag;
      scene.delayProcess(
          1.0f, [&ran, tag] { ran.push_back(tag); }, call.key);
    }
    if (c.stopKeyAt >= 0) {
      run(c.stopKeyAt - t);
      t = c.stopKeyAt;
      scene.stopDelayProcess("k");
      stopped = true;
    }
    // Brings each case to 3 s in all, well past the last due time, so a call that should not run
    // has had its chance to.
    run(3.0 - t);
    EXPECT_EQ(ran, c.ran);
    EXPECT_TRUE(scene.tmpRoutines.empty()) << (stopped ? "stopped" : "ran");
  }
  // An inactive scene never calls back.
  int n = 0;
  // The call is asked for while the scene is inactive and its 0.1 s are over long before the 0.5 s
  // end. Switching the scene on again must not bring it back, so the request is dropped and not
  // kept for later.
  scene.gameObject().setActive(false);
  scene.delayProcess(
      0.1f, [&] { ++n; }, "k");
  scene.gameObject().setActive(true);
  run(0.5);
  EXPECT_EQ(n, 0);
  // A call whose scene goes holds only a weak handle and does nothing.
  scene.delayProcess(0.5f, [&] { ++n; });
  // Comes last, since the scene cannot be used afterwards. The call is due at 0.5 s and the run
  // goes on to 1 s, so it would be counted if the destroyed scene still carried it out.
  engine::World::destroy(scene.gameObject());
  run(1.0);
  EXPECT_EQ(n, 0);
}

// A question asked again while its window still closes (from the window's own button, or by a quick
// second click) shows, and the mask is up exactly while a window is: never alone.
TEST_F(SceneMessagesTest, AQuestionAskedWhileItsWindowClosesShowsAndTheMaskNeverStaysAlone) {
  struct Case {
    const char* name;
    std::function<void(int&)> open;  // asks the question, counting its answers
    std::function<void()> close;     // closes it the player's way
    // A negative value means that the test does not ask again itself, because the first question's
    // own callback already does.
    double againAfter;               // seconds from the close to the second ask; < 0: from the callback
    std::function<bool()> isUp;
  };
  auto confirmUp = [this] { return scene.isShowingConfirm(); };
  auto promptUp = [this] { return scene.isShowingPrompt(); };
  const Case cases[] = {
      {"a confirm from the confirm's okay",
       [this](int& n) { scene.confirm("First?", [this, &n] { scene.confirm("Second?", [&n] { ++n; }); }); },
       [this] { scene.getConfirmDlg()->doOkay(); }, -1, confirmUp},
      {"exit, no, exit at once", [this](int& n) { scene.confirm("Exit?", [&n] { ++n; }); },
       [this] { scene.getConfirmDlg()->doCancel(); }, 0.05, confirmUp},
      {"the prompt escaped and asked again",
       [this](int& n) { scene.prompt("Code?", "", 12, [&n](MyPromptDialog*, const std::string&) { ++n; }); },
       [this] { scene.getPromptDlg()->doClose(); }, 1.0 / 30, promptUp},
  };
  // A closing window counts as up for as long as its object is active, so the mask may stay
  // through the closing animation but not one frame longer. Windows that were never made are null
  // and are passed over.
  auto maskAlone = [this] {
    bool anyUp = false;
    for (MySceneDialog* d :
         {scene.alertDlg.get(), scene.confirmDlg.get(), scene.promptDlg.get(), scene.popDescDlg.get()})
      anyUp = anyUp || (d && d->gameObject().activeInHierarchy());
    return maskUp() && !anyUp;
  };
  // Advances one frame at a time, so that a mask left alone for a single frame is caught and not
  // only one that is still alone at the end. A failing ASSERT here leaves this lambda, not the
  // whole test.
  auto frames = [&](double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      run(1.0 / 60, 1.0 / 60);
      ASSERT_FALSE(maskAlone()) << "the mask is up with no window";
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int answers = 0;
    c.open(answers);
    frames(0.4);
    c.close();
    // The wait is shorter than the closing: 1/30 s is two frames, so the second request meets a
    // window that is still on its way out.
    if (c.againAfter >= 0) {
      frames(c.againAfter);
      c.open(answers);
    }
    frames(0.5);
    EXPECT_TRUE(c.isUp()) << "the second question stays";
    EXPECT_TRUE(maskUp());
    // Nothing has counted yet: the first confirm's okay only asks the second question, and the
    // cancel and the escape are no answers. The one okay below must then bring the count to 1.
    EXPECT_EQ(answers, 0);
    // Only the window that is up gets the okay, so each case is answered through its own dialog.
    if (scene.isShowingConfirm()) scene.getConfirmDlg()->doOkay();
    if (scene.isShowingPrompt()) scene.getPromptDlg()->doOkay();
    frames(0.5);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(maskUp());
    EXPECT_TRUE(stackNames().empty());
  }
}

// The whole road by clicks: a confirm, an alert over it, a toast and a prompt over both.
TEST_F(SceneMessagesTest, ClickingThroughStackedModalsRunsEachCallbackOnceAndClearsTheMasks) {
  std::vector<std::string> calls;
  scene.confirm(
      "Sell the whole cargo?", [&] { calls.push_back("sell"); }, [&] { calls.push_back("keep"); });
  run(0.3);
  EXPECT_TRUE(bgMaskUp());
  EXPECT_TRUE(maskUp());
  scene.alertNoMoney();
  scene.growl("S_TIP_WILL_LOST_CHESTS", false, -1.0f, {}, 0.0f, false);
  run(0.3);
  scene.prompt("Name the carriage", "", 12,
               [&](MyPromptDialog*, const std::string& name) { calls.push_back("name " + name); });
  run(0.3);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"ConfirmDialog", "AlertDialog", "PromptDialog"}));
  EXPECT_EQ(aboveMask(), "PromptDialog");
  EXPECT_EQ(countOf("growl S_TIP_WILL_LOST_CHESTS"), 1);

  // No click on the input field comes first, so the prompt has to take the typing as soon as it is
  // open.
  engine::EventSystem::typeText("Swift");
  ASSERT_TRUE(harness.click("UI Canvas/PromptDialog/Btn Okay"));
  // The click itself must still find the button while the prompt closes, but the name may be
  // handed over only once.
  ASSERT_TRUE(harness.click("UI Canvas/PromptDialog/Btn Okay"));  // a second tap while it closes
  run(0.3);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"ConfirmDialog", "AlertDialog"}));
  EXPECT_EQ(aboveMask(), "AlertDialog");

  // The text comes as an optional, so a label that is missing cannot be mistaken for one that is
  // empty.
  ASSERT_EQ(harness.text("UI Canvas/AlertDialog/Desc"), std::optional<std::string>("Not enough money."));
  ASSERT_TRUE(harness.click("UI Canvas/AlertDialog/Btn Okay"));
  run(0.3);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"ConfirmDialog"}));
  EXPECT_TRUE(maskUp());
  EXPECT_EQ(aboveMask(), "ConfirmDialog");
  EXPECT_EQ(harness.text("UI Canvas/ConfirmDialog/Btn Okay/Text"), std::optional<std::string>("Yes"));

  ASSERT_TRUE(harness.click("UI Canvas/ConfirmDialog/Btn Okay"));
  ASSERT_TRUE(harness.click("UI Canvas/ConfirmDialog/Btn Okay"));
  run(0.3);
  // The prompt was answered before the confirm, hence this order. The double taps add nothing, and
  // the cancel callback with its "keep" must not have run.
  EXPECT_EQ(calls, (std::vector<std::string>{"name Swift", "sell"}));
  EXPECT_TRUE(stackNames().empty());
  EXPECT_FALSE(maskUp());
  EXPECT_FALSE(bgMaskUp());
  EXPECT_FALSE(scene.isShowingAlertCfmPrompt());
}

}  // namespace

namespace {

// Money is split at 10000 to one gold coin, and a part that is zero gets no item: 25000 gives 2
// and 5000, 30000 gives only 3, and 0 gives an empty panel.
TEST_F(SceneMessagesTest, MoneyAndCrystalPanelsShowGoldCoinsAndCrystalsCentredAsOneRow) {
  struct Case {
    int money;
    std::vector<std::string> numbers;  // left to right
  };
  const Case cases[] = {{25000, {"2", "5000"}}, {9999, {"9999"}}, {30000, {"3"}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    engine::GameObject* panel = scene.createConfirmCustMoneyPanel(c.money);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(dialog_ui::uiSize(panel).x, 500.0f);
    std::vector<std::string> numbers;
    float left = 0.0f, right = 0.0f;
    for (engine::GameObject* item : panel->children()) {
      numbers.push_back(dialog_ui::getText(item->findChild("Text")));
      const float x = item->getComponent<engine::RectTransform>()->anchoredPosition.x;
      // The name has just been added, so a size of 1 means the first item. The right edge is
      // overwritten on each pass and ends as that of the last item.
      if (numbers.size() == 1) left = x;
      right = x + dialog_ui::uiSize(item).x;
    }
    EXPECT_EQ(numbers, c.numbers);
    if (!numbers.empty()) {
      // The margin on the left has to equal the one on the right: a row from 180 to 320 in the 500
      // wide panel leaves 180 on both sides.
      EXPECT_NEAR(left, 500.0f - right, 1.0f) << "centred";
    }
  }
  scene.confirmCrystal("Spend crystals?", 0, {});
  run(0.3);
  // For zero crystals the panel is still there, only without items, so it can be read without a
  // null check.
  EXPECT_EQ(scene.getConfirmDlg()->custPanel->childCount(), 0u);
  scene.getConfirmDlg()->doCancel();
  run(0.3);
  scene.confirmMoney("Buy the wagon?", 25000, {});
  run(0.3);
  ASSERT_TRUE(scene.getConfirmDlg()->custPanel);
  EXPECT_EQ(scene.getConfirmDlg()->custPanel->childCount(), 2u);
  // The window's height follows its description: the fixed parts add up to 190, so a description
  // 40 high makes it 230.
  EXPECT_FLOAT_EQ(dialog_ui::uiSize(&scene.getConfirmDlg()->gameObject()).y,
                  60.0f + scene.getConfirmDlg()->getDescriptionHeight() + 50.0f + 80.0f);
}

// A question with a middle button (a lower level, a video): the three share the row side by side,
// each clickable where it is drawn; asked again without it, No and Yes take their own places back.
TEST_F(SceneMessagesTest, AMiddleButtonSitsBetweenNoAndYesAndEachTakesItsOwnClicks) {
  // World rectangles put all buttons in the same coordinates, whatever their anchors are.
  auto rectOf = [](const engine::Ref<engine::GameObject>& b) {
    return b->getComponent<engine::RectTransform>()->worldRect();
  };
  std::vector<std::string> calls;
  scene.confirm("Buy the wagon?", [&] { calls.push_back("yes"); });
  run(0.3);
  MyConfirmDialog* dlg = scene.getConfirmDlg();
  ASSERT_NE(dlg, nullptr);
  // Measured before the middle button is set, as the places to compare with afterwards.
  const engine::UiRect pairYes = rectOf(dlg->btnOkay), pairNo = rectOf(dlg->btnCancel);
  dlg->setMiddleButtonFunc("Lower level", [&] { calls.push_back("lower"); });
  run(0.05);
  const engine::UiRect no = rectOf(dlg->btnCancel), mid = rectOf(dlg->btnMiddle), yes = rectOf(dlg->btnOkay);
  // The edges may touch but not overlap; an overlap would give one button the clicks meant for its
  // neighbour.
  EXPECT_LE(no.xMax(), mid.x);
  EXPECT_LE(mid.xMax(), yes.x);
  EXPECT_NEAR(no.x, pairNo.x, 1.0f) << "the row keeps its width";
  EXPECT_NEAR(yes.xMax(), pairYes.xMax(), 1.0f);
  ASSERT_TRUE(harness.click("UI Canvas/ConfirmDialog/Btn Middle"));
  run(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"lower"}));
  EXPECT_TRUE(dlg->isVisible()) << "the middle button leaves the question up";
  ASSERT_TRUE(harness.click("UI Canvas/ConfirmDialog/Btn Okay"));
  run(0.3);
  EXPECT_EQ(calls, (std::vector<std::string>{"lower", "yes"}));

  scene.confirm("Sell the wagon?", {});
  run(0.3);
  EXPECT_FALSE(dlg->btnMiddle->activeSelf());
  // These are the inner edges, Yes on its left and No on its right, the ones that had moved to
  // make room. The outer edges were compared above.
  EXPECT_NEAR(rectOf(dlg->btnOkay).x, pairYes.x, 1.0f);
  EXPECT_NEAR(rectOf(dlg->btnCancel).xMax(), pairNo.xMax(), 1.0f);
}

}  // namespace

namespace {

// The mask acts for the dialog directly above it. Under an alert or a description a click closes
// that one; under a confirm it does nothing, even when an alert lies further down.
TEST_F(SceneMessagesTest, AClickOnTheMaskClosesOnlyTheAlertOrDescriptionItLiesUnder) {
  struct Case {
    const char* name;
    std::function<void()> open;
    bool alertAfter, confirmAfter, descAfter;
  };
  const Case cases[] = {
      {"alert alone", [this] { scene.alert("Careful."); }, false, false, false},
      {"description alone", [this] { scene.popDesc("Fresh fish."); }, false, false, false},
      {"confirm alone", [this] { scene.confirm("Sell?"); }, false, true, false},
      {"confirm over an alert",
       [this] {
         scene.alert("Careful.");
         // The first dialog is fully open, with the mask below it, before the second one comes and
         // takes the mask over.
         run(0.3);
         scene.confirm("Sell?");
       },
       true, true, false},
      {"alert over a confirm",
       [this] {
         scene.confirm("Sell?");
         run(0.3);
         scene.alert("Careful.");
       },
       false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    run(0.3);
    scene.alertMask->getComponent<MyAlertMask>()->doClick();
    run(0.3);
    EXPECT_EQ(scene.isShowingAlert(), c.alertAfter);
    EXPECT_EQ(scene.isShowingConfirm(), c.confirmAfter);
    EXPECT_EQ(scene.isShowingPopDesc(), c.descAfter);
    // Both are put away without animation and without callbacks, whichever of them the click left
    // up. Descriptions need no such step, since the click closes them in the one case that opens
    // one.
    scene.hideConfirm(Mode::Immediately, true);
    scene.hideAlert(Mode::Immediately, true);
    EXPECT_FALSE(maskUp());
  }
}

}  // namespace
