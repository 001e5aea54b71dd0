/*
 * Assembles engine UI objects for the game scenes in code and wires their clicks by name. Every
 * button here starts in baseButton, which stores a target object, a method name and an integer on
 * a MyButton; sceneButton, iconButton and closeCross differ only in the children and fixed values
 * they add. statusBar builds a whole tree from these pieces and hands the resulting pointers to
 * its MyStatusBar component, while its buttons send their messages back to the same root object.
 * Positions are offsets from an anchor on the parent, with y growing upwards.
 */
#include "layouts/scene_widgets.h"

#include "core/my_utils.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/effects_motion.h"
#include "framework/effects_text.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "scenes/hud/my_status_bar.h"

using engine::GameObject;
using engine::Vec2;

namespace layout {

GameObject& icon(const std::string& name, GameObject* parent, const std::string& sprite,
                 const std::string& sheet, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto sp = MyUtils::getSpriteFromSheet(sprite, sheet);
  // Only the width is tested, so a size of {0, 30} is replaced in both directions by the sprite's
  // own. Without a sprite the size stays as given, zero included.
  if (size.x <= 0.0f && sp) size = {static_cast<float>(sp->w), static_cast<float>(sp->h)};
  GameObject& obj = rect(name, parent, anchor, {0.5f, 0.5f}, pos, size);
  auto& img = obj.addComponent<engine::Image>();
  img.sprite = sp;
  // Icons sit on top of buttons; taking no raycasts, they leave the click to the button beneath.
  img.raycastTarget = false;
  return obj;
}

// Reuses the component when the object already has one, so a second call changes the key instead
// of adding a rival translator. Only the key is stored here, the text is not touched.
void translated(GameObject& obj, const std::string& key) {
  auto& t = obj.getComponent<AutoTranslateText>() ? *obj.getComponent<AutoTranslateText>()
                                                  : obj.addComponent<AutoTranslateText>();
  t.stringKey = key;
}

namespace {

// The panel and the MyButton share one object, which is also the button's display image. The
// colour goes both to the panel and to orgDisplayImgColor; the two must agree, or the button would
// be restored to a colour it was not drawn in.
MyButton& baseButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     const engine::Color& color, GameObject* target, const std::string& method, int param) {
  GameObject& obj = rect(name, parent, anchor, {0.5f, 0.5f}, pos, size);
  panel(obj, color, 3.0f);
  auto& b = obj.addComponent<MyButton>();
  b.targetObject = target;
  b.targetMethodName = method;
  b.targetMethodParam = param;
  b.displayImageObject = &obj;
  b.orgDisplayImgColor = color;
  return b;
}

// An empty key leaves the text blank and without a translator, for the caller to fill in.
void label(GameObject& btn, const std::string& key, int fontSize, float leftInset) {
  GameObject& t = GameObject::create("Text", &btn);
  stretch(t, leftInset, 8.0f, 2.0f, 2.0f);
  auto& txt = text(t, "", fontSize, kTextDark, engine::TextAnchor::MiddleCenter);
  // Long translations shrink rather than leave the button or wrap, and end in an ellipsis at the least.
  txt.resizeTextForBestFit = true;
  txt.resizeTextMaxSize = fontSize;
  txt.resizeTextMinSize = 12;
  txt.fitOneLine = true;
  if (!key.empty()) translated(t, key);
}

}  // namespace

MyButton& sceneButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                      const engine::Color& color, GameObject* target, const std::string& method,
                      const std::string& textKey, int fontSize, int param) {
  MyButton& b = baseButton(name, parent, anchor, pos, size, color, target, method, param);
  label(b.gameObject(), textKey, fontSize, 8.0f);
  return b;
}

MyButton& iconButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     const engine::Color& color, GameObject* target, const std::string& method,
                     const std::string& sprite, const std::string& textKey, int fontSize, int param,
                     const std::string& sheet) {
  MyButton& b = baseButton(name, parent, anchor, pos, size, color, target, method, param);
  // The icon is a square 6 units short of the top and bottom edges. With a label, a height of 50
  // gives a side of 38: the icon is centred at x = 25, covers 6 to 44, and the label starts at 48.
  // Without one the icon is centred on the button.
  const float side = size.y - 12.0f;
  const bool bOnlyIcon = textKey.empty();
  GameObject& img = icon("Image", &b.gameObject(), sprite, sheet, {bOnlyIcon ? 0.5f : 0.0f, 0.5f},
                         {bOnlyIcon ? 0.0f : 6.0f + side / 2.0f, 0.0f}, {side, side});
  (void)img;
  // An icon-only button gets no "Text" child, so a lookup of that name on it finds nothing.
  if (!bOnlyIcon) label(b.gameObject(), textKey, fontSize, side + 10.0f);
  return b;
}

// At the default position the 48 by 44 button reaches from 58 to 10 units left of the corner and
// from 54 to 10 below it, an even margin of 10.
MyButton& closeCross(GameObject* parent, GameObject* target, const std::string& method, Vec2 pos) {
  return iconButton("Btn Close", parent, {1.0f, 1.0f}, pos, {48.0f, 44.0f}, kDangerFill, target, method,
                    "icon_xxx", {}, 24, 0, "main_atlas");
}

MyStatusBar& statusBar(GameObject* canvas) {
  GameObject& root =
      rect("Status Bar", canvas, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, STATUS_BAR_HEIGHT});
  auto* rr = root.getComponent<engine::RectTransform>();
  // Spreads the anchors along the canvas's top edge. From here on sizeDelta.x is added to the
  // canvas width, so its zero means full width and not an empty bar.
  rr->anchorMin = {0.0f, 1.0f};
  rr->anchorMax = {1.0f, 1.0f};
  rr->sizeDelta = {0.0f, STATUS_BAR_HEIGHT};
  auto& bar = root.addComponent<MyStatusBar>();

  // The background keeps a fixed width in the middle while the root follows the canvas; the panels
  // and buttons below hang on the root's edges, not on this background.
  GameObject& bgObj = rect("Bg", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {768.0f, STATUS_BAR_HEIGHT});
  panel(bgObj, kBarFill, 4.0f);
  bgObj.getComponent<engine::Image>()->raycastTarget = false;
  bar.bg = &bgObj;

  // x is the panel's left edge, as anchor and pivot are both on the left. The three panels cover
  // 12 to 262, 274 to 404 and 416 to 506, with gaps of 12.
  auto valuePanel = [&](const std::string& name, float x, float width) -> GameObject& {
    GameObject& p = rect(name, &root, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {width, 44.0f});
    panel(p, kTextDark, 2.0f);
    return p;
  };
  // x is still the label's left edge; the width is added because the pivot is on the right. Gold
  // runs from 40 to 118, clear of the coin icon that begins at 124.
  auto valueLabel = [&](GameObject& p, const std::string& name, float x, float width) -> engine::Text& {
    // Pivoted on its right edge, where the digits stand: a changed value's pop grows leftwards into
    // the label's own room, not over the next icon or panel.
    GameObject& l = rect(name, &p, {0.0f, 0.5f}, {1.0f, 0.5f}, {x + width, 0.0f}, {width, 40.0f});
    auto& t = text(l, "0", 24, kTextLight, engine::TextAnchor::MiddleRight);
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = 24;
    t.resizeTextMinSize = 12;
    return t;
  };

  // Money: gold ingots, then coins.
  GameObject& money = valuePanel("Money Panel", 12.0f, 250.0f);
  icon("Gold Icon", &money, "icon_gold", "main_atlas", {0.0f, 0.5f}, {22.0f, 0.0f}, {32.0f, 32.0f});
  bar.lblGold = &valueLabel(money, "Gold", 40.0f, 78.0f);
  icon("Coin Icon", &money, "icon_coin", "main_atlas", {0.0f, 0.5f}, {140.0f, 0.0f}, {32.0f, 32.0f});
  bar.lblCoin = &valueLabel(money, "Coin", 158.0f, 82.0f);
  bar.moneyPanel = &money;

  GameObject& crystals = valuePanel("Crystal Panel", 274.0f, 130.0f);
  icon("Crystal Icon", &crystals, "icon_crystal", "main_atlas", {0.0f, 0.5f}, {22.0f, 0.0f}, {32.0f, 32.0f});
  bar.lblCrystal = &valueLabel(crystals, "Crystal", 40.0f, 80.0f);
  bar.crystalPanel = &crystals;

  // Stamina: shown only by scenes that ask for it; its button shows why it cannot be refilled.
  GameObject& stam = valuePanel("Stamina Panel", 416.0f, 90.0f);
  // The message goes to the root, where the MyStatusBar component sits. The empty key makes it a
  // bare icon, taken from iconButton's default sheet.
  MyButton& add = iconButton("Btn Stamina", &stam, {0.0f, 0.5f}, {22.0f, 0.0f}, {40.0f, 40.0f}, kTextDark,
                             &root, "doAddStamina", "icon_stamina");
  add.bPlaySound = true;
  bar.lblStamina = &valueLabel(stam, "Stamina", 42.0f, 42.0f);
  bar.staminaPanel = &stam;
  stam.setActive(false);

  MyButton& note = iconButton("Btn Note", &root, {1.0f, 0.5f}, {-100.0f, 0.0f}, {56.0f, 52.0f}, kPanelFill,
                              &root, "doViewNote", "icon_note");
  // Still until a note is added; then one pulse.
  auto& pulse = note.gameObject().addComponent<MyScaleChanger>();
  pulse.bStopped = true;
  pulse.scale2 = 1.3f;
  pulse.interval = 0.3f;
  bar.btnNote = &note;
  // A child of the note button, so it follows the button's pulse. The bar receives no pointer to
  // it here; its name under btnNote identifies it.
  GameObject& attention = rect("Attention Symbol", &note.gameObject(), {1.0f, 1.0f}, {0.5f, 0.5f},
                               {-6.0f, -6.0f}, {16.0f, 16.0f});
  image(attention, engine::Color(0.95f, 0.25f, 0.3f, 1.0f));
  attention.setActive(false);
  iconButton("Btn Main Menu", &root, {1.0f, 0.5f}, {-36.0f, 0.0f}, {56.0f, 52.0f}, kPanelFill, &root,
             "doMainMenu", "icon_home");
  return bar;
}

}  // namespace layout
