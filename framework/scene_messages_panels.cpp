// Custom panels that alerts and confirmations carry under their message: an icon or object with a
// text, money as gold and coins, crystals.
#include <cmath>

#include "core/const_colors.h"
#include "core/numeric.h"
#include "engine/render/sprite.h"
#include "engine/template.h"
#include "engine/text/font.h"
#include "engine/ui/graphic.h"
#include "framework/dialog_ui.h"
#include "framework/my_scene.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Width shared by the panels and the centring sums below: positions count from the panel's left
// edge, so content of width n starts at (kPanelW - n) / 2.
constexpr float kPanelW = 500.0f;
// The money and crystal rows: a 40-high icon and number, centred in a 50-high panel so that the
// number stays clear of the message above it.
constexpr float kRowPanelH = 50.0f;
// Half of what the row leaves free, (50 - 40) / 2, so the gap is equal above and below it.
constexpr float kRowY = 5.0f;

// Keeps centred rows on whole units; a tie goes to the even neighbour, so 212.5 gives 212 and
// 213.5 gives 214.
float R(float v) {
  return numeric::roundHalfEven(v);
}

// The transparent "Cust Panel", bottom-left anchored so that positions count from its corner.
GameObject& makeCustPanel(GameObject* canvas, float h) {
  GameObject& panel = GameObject::create("Cust Panel", canvas);
  auto& r = panel.addComponent<engine::RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
  r.sizeDelta = {kPanelW, h};
  return panel;
}

// Anchors and pivot all go to the bottom-left, so pos is the distance between the two lower-left
// corners. An object without a rect transform is placed by its local position instead. The object
// must not be null.
void placeAtCorner(GameObject* obj, GameObject& panel, Vec2 pos) {
  obj->setParent(&panel, false);
  if (auto* r = dialog_ui::rectOf(obj)) {
    r->anchorMin = r->anchorMax = r->pivot = {0.0f, 0.0f};
    r->anchoredPosition = pos;
  } else {
    MyScene::logWarning("cannot find rect transform.");
    obj->setLocalPosition({pos.x, pos.y, 0.0f});
  }
}

// Changes x alone and keeps the y that placeAtCorner set, so it has to run after placeAtCorner,
// which overwrites both.
void moveX(GameObject* obj, float x) {
  if (auto* r = dialog_ui::rectOf(obj)) r->anchoredPosition.x = x;
}

// The panel of an object and a text (either may be absent), laid out as one centred row.
GameObject& buildCustPanel(GameObject* canvas, GameObject* aCustObj, const std::string& aCustText,
                           float custPanelH, const engine::Color& textColor, bool bResetObjScale) {
  GameObject& panel = makeCustPanel(canvas, custPanelH);
  // Taken before the object is reparented or rescaled; the centring below relies on this value,
  // which stays 0 without an object.
  const float w = aCustObj ? dialog_ui::uiSize(aCustObj).x : 0.0f;
  if (aCustObj) {
    placeAtCorner(aCustObj, panel, {0.0f, 0.0f});
    if (bResetObjScale) aCustObj->setLocalScale({1.0f, 1.0f, 1.0f});
  }
  GameObject* textObj = nullptr;
  float t = 0.0f;
  if (!aCustText.empty()) {
    // The font size follows the panel's height and is also the upper limit of the best fit further
    // down.
    const int f = numeric::toInt(custPanelH + MyScene::ALERT_CUST_TEXT_FONT_SIZE_OFFSET);
    textObj = &GameObject::create("Cust Text", &panel);
    auto& r = textObj->addComponent<engine::RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
    r.sizeDelta = {400.0f, custPanelH};
    auto& text = textObj->addComponent<engine::Text>();
    text.setFont(engine::Fonts::defaultFont());
    text.setFontSize(f);
    text.setText(aCustText);
    text.color = textColor;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 16;
    text.resizeTextMaxSize = f;
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // Measured only after font, size and text are set, since the width depends on them. The row is
    // centred by this width, not by the 400 of the box, which the text may overflow.
    t = text.preferredWidth();
  }
  // Object, gap and text are centred as one block. With an object 60 wide, a text of 200 and a gap
  // of, say, 10, x is (500 - 270) / 2 = 115 and the text starts at 185. A block wider than the
  // panel gets a negative x and sticks out on both sides.
  if (aCustObj && textObj) {
    const float x = R((kPanelW - (w + t + MyScene::ALERT_CUST_TEXT_GAP)) / 2.0f);
    dialog_ui::rectOf(aCustObj)->anchoredPosition = {x, static_cast<float>(MyScene::ALERT_CUST_OBJ_OFFSET_Y)};
    dialog_ui::rectOf(textObj)->anchoredPosition = {w + x + MyScene::ALERT_CUST_TEXT_GAP,
                                                    static_cast<float>(MyScene::ALERT_CUST_TEXT_OFFSET_Y)};
  } else if (aCustObj) {
    if (auto* r = dialog_ui::rectOf(aCustObj))
      r->anchoredPosition = {R((kPanelW - w) / 2.0f), static_cast<float>(MyScene::ALERT_CUST_OBJ_OFFSET_Y)};
  } else if (textObj) {
    // A text on its own sits at height 0; the text offset applies only beside an object.
    dialog_ui::rectOf(textObj)->anchoredPosition = {R((kPanelW - t) / 2.0f), 0.0f};
  }
  return panel;
}

// The icon is a square whose side follows the panel's height. It starts out on the canvas and
// moves into the panel when buildCustPanel places it.
GameObject* makeIcon(GameObject* canvas, std::shared_ptr<engine::Sprite> sprite, float custPanelH) {
  GameObject& icon = GameObject::create("Cust Icon", canvas);
  const float side = custPanelH + MyScene::ALERT_CUST_ICON_SIZE_OFFSET;
  icon.addComponent<engine::RectTransform>().sizeDelta = {side, side};
  icon.addComponent<engine::Image>().sprite = std::move(sprite);
  return &icon;
}

}  // namespace

void MyScene::alertCust(const std::string& key, OnHideCallback callback,
                        std::shared_ptr<engine::Sprite> aCustIcon, const std::string& aCustText,
                        float custPanelH, float delayLeave) {
  alertCust(key, std::move(callback), makeIcon(UICanvas.get(), std::move(aCustIcon), custPanelH), aCustText,
            custPanelH, delayLeave);
}

// The object becomes a child of the new panel, so the caller hands it over; null leaves just the
// text. It keeps its own scale here, unlike in confirmCust.
void MyScene::alertCust(const std::string& key, OnHideCallback callback, GameObject* aCustObj,
                        const std::string& aCustText, float custPanelH, float delayLeave) {
  GameObject& panel =
      buildCustPanel(UICanvas.get(), aCustObj, aCustText, custPanelH, MyColor::textColorDark, false);
  alert(key, engine::TextAnchor::MiddleCenter, std::move(callback), &panel, false, delayLeave);
}

void MyScene::confirmCust(const std::string& key, OnOkayCallback okCB, OnCancelCallback cancelCB,
                          std::shared_ptr<engine::Sprite> aCustIcon, const std::string& aCustText,
                          float custPanelH) {
  confirmCust(key, std::move(okCB), std::move(cancelCB),
              makeIcon(UICanvas.get(), std::move(aCustIcon), custPanelH), aCustText, custPanelH);
}

// Differs from alertCust in the text colour and in setting the object's scale back to 1, whatever
// the caller had given it.
void MyScene::confirmCust(const std::string& key, OnOkayCallback okCB, OnCancelCallback cancelCB,
                          GameObject* aCustObj, const std::string& aCustText, float custPanelH) {
  GameObject& panel =
      buildCustPanel(UICanvas.get(), aCustObj, aCustText, custPanelH, MyColor::textColor, true);
  confirm(key, engine::TextAnchor::MiddleCenter, std::move(okCB), std::move(cancelCB), std::nullopt,
          std::nullopt, &panel, false, {});
}

// Returns null when the template cannot be instantiated, so callers check before placing it. A
// missing image or label is skipped. The item is left on the canvas for the caller to move into a
// panel.
GameObject* MyScene::createIconTextPanel(const std::string& spriteName, const std::string& text,
                                         int aFontSize) {
  GameObject* item = engine::Templates::instantiate("Templates/GUI/Icon_Text_Template", UICanvas.get(), true);
  if (!item) return nullptr;
  if (GameObject* img = item->findChild("Image")) {
    if (auto* image = img->getComponent<engine::Image>())
      image->sprite = engine::SpriteSheets::sprite("Images/main_atlas", spriteName);
  }
  float textW = 0.0f;
  if (GameObject* t = item->findChild("Text")) {
    if (auto* label = t->getComponent<engine::Text>()) {
      label->setText(text);
      label->setFontSize(aFontSize);
      textW = label->preferredWidth();
    }
  }
  // The width follows the text so that callers can centre the item by its size: a text 63 wide
  // gives 100.
  dialog_ui::setUiWidth(item, textW + 37.0f);
  return item;
}

// One gold is 10000 coins: 25300 shows 2 gold and 5300 coins, 10000 shows gold alone and 9999
// coins alone. Zero or a negative amount passes neither test and gives an empty panel, never null.
GameObject* MyScene::createConfirmCustMoneyPanel(int money) {
  const int g = money / 10000;
  const int c = money % 10000;
  GameObject& panel = makeCustPanel(UICanvas.get(), kRowPanelH);
  GameObject* gold = nullptr;
  if (money > 9999) {
    gold = createIconTextPanel("icon_gold", std::to_string(g), 32);
    if (gold) {
      placeAtCorner(gold, panel, {0.0f, kRowY});
      // Centred as if alone; this stands when no coins follow, otherwise the coin branch moves it.
      moveX(gold, R((kPanelW - dialog_ui::uiSize(gold).x) / 2.0f));
    }
  }
  if (c > 0) {
    GameObject* coin = createIconTextPanel("icon_coin", std::to_string(c), 32);
    if (coin) {
      placeAtCorner(coin, panel, {0.0f, kRowY});
      const float cw = dialog_ui::uiSize(coin).x;
      if (gold) {
        const float gw = dialog_ui::uiSize(gold).x;
        // Gold, a gap of 20 and coins are centred together: with gold 80 and coins 120 wide, gold
        // starts at 140 and coins at 240, leaving 140 free on either side.
        const float gx = R((kPanelW - cw - 20.0f - gw) / 2.0f);
        moveX(gold, gx);
        moveX(coin, gw + gx + 20.0f);
      } else {
        moveX(coin, R((kPanelW - cw) / 2.0f));
      }
    }
  }
  return &panel;
}

// The amount is only displayed; nothing here compares it with what the player owns or deducts it.
void MyScene::confirmMoney(const std::string& key, int money, OnOkayCallback okCB,
                           OnCancelCallback cancelCB) {
  confirm(key, engine::TextAnchor::MiddleCenter, std::move(okCB), std::move(cancelCB), std::nullopt,
          std::nullopt, createConfirmCustMoneyPanel(money), false, {});
}

void MyScene::confirmCrystal(const std::string& key, int crystals, OnOkayCallback okCB,
                             OnCancelCallback cancelCB) {
  // Crystals have a single unit, so one centred item is enough. For zero or less the panel stays
  // empty but still takes up its height in the dialog.
  GameObject& panel = makeCustPanel(UICanvas.get(), kRowPanelH);
  if (crystals > 0) {
    if (GameObject* item = createIconTextPanel("icon_crystal", std::to_string(crystals), 32)) {
      placeAtCorner(item, panel, {0.0f, kRowY});
      moveX(item, R((kPanelW - dialog_ui::uiSize(item).x) / 2.0f));
    }
  }
  confirm(key, engine::TextAnchor::MiddleCenter, std::move(okCB), std::move(cancelCB), std::nullopt,
          std::nullopt, &panel, false, {});
}
