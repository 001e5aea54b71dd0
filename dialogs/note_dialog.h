#pragma once
// The player's notebook: recipe hints and quests, newest first, by category; a note can be pinned
// to the map, removed, or followed to its village or map event.
#include <string>

#include "framework/my_dialog.h"

class BaseScene;
class MyButton;
class MyPopupPanel;
class Note;

class NoteDialog : public MyDialog {
 public:
  // The same values as Note::Type; All stands for every note.
  enum class Category : int { All = 0, Recipe = 1, Quest = 2, TOTAL = 3 };

  engine::Ref<engine::GameObject> categoryPanel;
  engine::Ref<MyPopupPanel> popFuncPanel;
  engine::Ref<MyButton> btnClearPin;
  engine::Ref<MyButton> btnRemove;
  engine::Ref<MyButton> btnNavigate;
  engine::Ref<MyButton> btnPin;
  Category category = Category::All;
  float nextBlockOffsetY = 0.0f;
  float totalHeight = 0.0f;
  int selectedIdx = -1;
  std::string pinnedGuid;

  void hideAllPopPanels() override;
  using MyDialog::show;
  bool show() override;
  using MyDialog::hide;
  bool hide(AnimationMode mode) override;
  void highlightBlock(engine::GameObject* block) override;
  void unhighlightBlock(engine::GameObject* block) override;
  void doClickBlock(int index) override;
  void updateDisplay() override;
  void createNextBlock(int index) override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  bool processEscapeFunc() override;
  const engine::CallTableBase* callTable() const override;

  void reset();
  void updateCategoryPanel();
  void updateClearPinButton();
  void doSwitchCategory();
  void doClear();
  void doClearPin();
  void doPin();
  void doRemove();
  void doNavigate();
  void showPopFuncPanel(int index);
  void hidePopFuncPanel();
  static void showPinnedSymbol(engine::GameObject* block);
  static void hidePinnedSymbol(engine::GameObject* block);
  void testing_add();
  void testing_clearAll();
  BaseScene* baseScene() const;

 private:
  std::shared_ptr<Note> selectedNote() const;
  void refreshPinnedPanel();
};
