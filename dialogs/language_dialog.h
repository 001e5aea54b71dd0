#pragma once
// The language window of the title: one row per language of the tables; the chosen one becomes
// the game's language on submit.
#include <string>

#include "engine/render/color.h"
#include "framework/my_dialog.h"

class MyButton;

class LanguageDialog : public MyDialog {
 public:
  static constexpr const char* NEW_TEXT_LOCALE = "new_text";
  static constexpr float BLOCK_OPACITY = 0.0f;
  static constexpr float BLOCK_OPACITY_HT = 0.118f;

  engine::Ref<MyButton> btnHelpTranslate;
  engine::Ref<MyButton> btnSubmit;
  std::string currLocale;
  engine::Color blockColor{1.0f, 1.0f, 1.0f, 1.0f};

  void onCreated() override;
  using MyDialog::show;
  bool show() override;
  void highlightBlock(engine::GameObject* block) override;
  void unhighlightBlock(engine::GameObject* block) override;
  void doClickBlock(int index) override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  const engine::CallTableBase* callTable() const override;

  void doSubmit();
  void doHelpTranslate();
  void doDownloadData() {}
};
