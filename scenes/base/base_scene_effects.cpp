// BaseScene's pop menu and pop info, toasts that also go to the message log, masks and the scene's
// dialogs, the processing bar, one-shot effects from templates, flying money and the time freeze.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/my_utils.h"
#include "dialogs/note_dialog.h"
#include "dialogs/result_dialog.h"
#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/effects_color.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/my_object.h"
#include "framework/sound_manager.h"
#include "framework/text_widgets.h"
#include "framework/utils_create.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"
#include "layouts/list_layouts.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "world/temp_data.h"

namespace {

// Sorting order of effects drawn over everything in the world.
constexpr int TOP_SORTING_ORDER = 30000;
// The gap counts twice in the menu's layout: once above the first row and once between rows.
// showPopMenu uses it for both the row positions and the panel height, so the two stay in step.
constexpr float POP_MENU_ROW_GAP = 5.0f;
constexpr float POP_MENU_ROW_X = 10.0f;
constexpr float POP_MENU_PADDING = 10.0f;
constexpr float POP_INFO_PADDING = 20.0f;

engine::GameObject* panelObject(const engine::Ref<MyPopupPanel>& p) {
  return p ? &p->gameObject() : nullptr;
}

// Touching edges do not count.
bool overlaps(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The half unit of slack keeps a rect that was clamped exactly to the area's edge from failing
// through float rounding.
bool within(const engine::UiRect& r, const engine::UiRect& area) {
  constexpr float eps = 0.5f;
  return r.x >= area.x - eps && r.xMax() <= area.xMax() + eps && r.y >= area.y - eps &&
         r.yMax() <= area.yMax() + eps;
}

// The object's size in world units: its collider's for a world object, else its picture's.
engine::Vec2 objectWorldSize(engine::GameObject* obj) {
  if (obj->getComponent<MyObject>()) {
    const engine::Vec2 s = MyUtils::getColliderSize(obj);
    // A collider without a real extent in both directions is passed over, and the picture's size
    // is used as for other objects.
    if (s.x > 0.0f && s.y > 0.0f) return s;
  }
  return MyUtils::getBoundarySize(obj);
}

void stretchOverParent(engine::GameObject* obj) {
  if (auto* rt = obj ? obj->getComponent<engine::RectTransform>() : nullptr) rt->stretch();
}

}  // namespace

// --- Pop menu and pop info ---

engine::Vec3 BaseScene::popPanelPosition(engine::Vec3 objPos, float objHeight, engine::Vec2 panelSize,
                                         float minX, float maxX) {
  // The panel is centred on the object, then kept between minX and maxX, which must be in that
  // order for the clamp. The result is the panel's top left corner.
  const float x = std::clamp(objPos.x - panelSize.x * 0.5f, minX, maxX);
  // The panel reaches 0.15 into the object. For an object at y -3 with height 1 and a panel 2
  // high, the top is -3 + 2 + 0.5 - 0.15 = -0.65 and the bottom -2.65, just under the object's top
  // at -2.5. At y -1 the sum is 1.35, above 0, so the panel opens below with its top at -1.35.
  float y = objPos.y + panelSize.y + objHeight * 0.5f - 0.15f;
  // Above the top of the world: open below the object instead.
  if (y > 0.0f) y = objPos.y - objHeight * 0.5f + 0.15f;
  return {x, y, objPos.z};
}

// Searches the four sides of the object for a place inside the area and off the blocked rects, and
// returns the panel's top left corner. Rects have their origin at the bottom left, with y going
// up. For an object {100, 100, 50, 50}, a panel of 80 by 40 and inset 5, the first try is above at
// {85, 145}, which gives the corner {85, 185}.
engine::Vec2 BaseScene::fitPopPanel(const engine::UiRect& obj, engine::Vec2 size, const engine::UiRect& area,
                                    const std::vector<engine::UiRect>& blocked, float inset) {
  const float w = size.x, h = size.y;
  auto clear = [&](const engine::UiRect& r) {
    if (!within(r, area)) return false;
    return std::none_of(blocked.begin(), blocked.end(),
                        [&](const engine::UiRect& b) { return overlaps(r, b); });
  };
  struct Side {
    bool bSlidesX;  // above and below slide sideways, left and right up and down
    float fixed;    // the panel's x (beside) or y (above, below) on that side
  };
  // The order is the preference: the first side with a clear place wins, even if a later side
  // would need less sliding. The inset lets the panel reach a little way over the object's edge.
  const Side sides[] = {
      {true, obj.yMax() - inset},   // above
      {true, obj.y + inset - h},    // below
      {false, obj.xMax() - inset},  // right
      {false, obj.x + inset - w},   // left
  };
  // First only places that still touch the object along their side, then any.
  for (const bool bAdjacent : {true, false}) {
    for (const Side& side : sides) {
      // lo and hi bound the panel's lower left corner along the direction it slides in. The fixed
      // coordinate is not clamped, so a side without enough room is turned down by clear().
      const float lo = side.bSlidesX ? area.x : area.y;
      const float hi = side.bSlidesX ? area.xMax() - w : area.yMax() - h;
      // The panel is larger than the area in this direction. The side is skipped, as std::clamp
      // needs lo to be no greater than hi.
      if (hi < lo) continue;
      const float want = side.bSlidesX ? obj.center().x - w * 0.5f : obj.center().y - h * 0.5f;
      std::vector<float> tries{std::clamp(want, lo, hi)};
      // Just past each blocked rect, on both of its sides.
      for (const engine::UiRect& b : blocked) {
        // Each candidate puts the panel edge to edge with a blocked rect, which overlaps()
        // accepts. With a panel 80 wide and a blocked rect from x 120 to 220, the tries are 220
        // and 40.
        tries.push_back(std::clamp(side.bSlidesX ? b.xMax() : b.yMax(), lo, hi));
        tries.push_back(std::clamp(side.bSlidesX ? b.x - w : b.y - h, lo, hi));
      }
      // Nearest to the centred position first: with want at 85, the try at 40 is 45 away and comes
      // before 220, which is 135 away. The sort is stable, so equal distances keep the order in
      // which they were added.
      std::stable_sort(tries.begin(), tries.end(),
                       [want](float a, float b) { return std::fabs(a - want) < std::fabs(b - want); });
      for (const float t : tries) {
        const engine::UiRect r =
            side.bSlidesX ? engine::UiRect{t, side.fixed, w, h} : engine::UiRect{side.fixed, t, w, h};
        if (bAdjacent) {
          // Only the sliding direction is tested, since the fixed coordinate already ties the
          // panel to the object's edge. Without this the first pass could slide the panel along
          // that edge until it was no longer beside the object.
          const bool bTouches =
              side.bSlidesX ? (r.x < obj.xMax() && obj.x < r.xMax()) : (r.y < obj.yMax() && obj.y < r.yMax());
          if (!bTouches) continue;
        }
        if (clear(r)) return {r.x, r.yMax()};
      }
    }
  }
  // Nowhere clear: above the object, but on the screen all the same.
  const float x = std::clamp(obj.center().x - w * 0.5f, area.x, std::max(area.x, area.xMax() - w));
  // The inner max keeps the clamp's bounds in order when the panel is larger than the area; it is
  // then lined up with the left or bottom edge. Blocked rects are no longer looked at here.
  const float y = std::clamp(obj.yMax() - inset, area.y, std::max(area.y, area.yMax() - h));
  return {x, y + h};
}

// The screen less a margin of 4 on each side, so 800 by 600 gives {4, 4, 792, 592}. A screen
// smaller than the margins gives a size of zero, not a negative one.
engine::UiRect BaseScene::popPanelArea() {
  constexpr float margin = 4.0f;
  const engine::Vec2 s = MyUtils::getScreenSize();
  return {margin, margin, std::max(0.0f, s.x - 2.0f * margin), std::max(0.0f, s.y - 2.0f * margin)};
}

// The status bar is the one obstacle, and only while it is shown. An empty list leaves the area as
// the only limit for the panel.
std::vector<engine::UiRect> BaseScene::popPanelObstacles() {
  std::vector<engine::UiRect> list;
  if (MyStatusBar* bar = statusBar.get(); bar && bar->gameObject().activeInHierarchy())
    if (auto* rt = bar->gameObject().getComponent<engine::RectTransform>()) list.push_back(rt->worldRect());
  return list;
}

// Used by both the pop menu and the pop info. The panel must already have its final height,
// because the position is worked out from its size.
void BaseScene::placePopPanel(engine::GameObject* panel, engine::GameObject* refObj, float minX, float maxX) {
  if (!panel || !refObj) return;
  // The ratio is world units per screen unit: multiplying takes the panel's size into the world,
  // dividing takes the object's size onto the screen. At 0.01, a panel 200 wide is 2 world units
  // wide.
  const float ratio = MyUtils::getPixelRatio();
  const engine::Vec2 objSize = objectWorldSize(refObj);
  // Its own size, not as far as a show animation has scaled it yet.
  const engine::Vec2 size = dialog_ui::uiSize(panel);
  auto* rt = panel->getComponent<engine::RectTransform>();
  // The fallback pivot is the top left corner, for which the sum at the end adds nothing to the
  // position.
  const engine::Vec2 pivot = rt ? rt->pivot : engine::Vec2{0.0f, 1.0f};
  const engine::UiRect area = popPanelArea();
  const std::vector<engine::UiRect> blocked = popPanelObstacles();
  // The world rule first: centred above the object, below it at the world's top.
  const engine::Vec3 p = popPanelPosition(refObj->position(), objSize.y, size * ratio, minX, maxX);
  engine::Vec2 topLeft = MyUtils::getScreenPos(p).xy();
  // Without a usable ratio the object's size cannot be turned into screen units, so the position
  // from the world rule stands unchecked.
  if (ratio > 0.0f) {
    const engine::Vec2 c = MyUtils::getScreenPos(refObj->position()).xy();
    const engine::Vec2 half = objSize / ratio * 0.5f;
    const engine::UiRect obj{c.x - half.x, c.y - half.y, half.x * 2.0f, half.y * 2.0f};
    // The world rule's reach into the object, at most a quarter of it: the object stays in sight.
    const float inset = std::min(POP_PANEL_INSET / ratio, std::min(obj.width, obj.height) * 0.25f);
    // The part of the object the panel must not cover: the object less the inset and one more unit
    // on each side. The extra unit stops rounding from turning down a panel that reaches in by
    // just the inset. With a size of 100 and inset 10, 78 are left.
    const engine::UiRect kept{obj.x + inset + 1.0f, obj.y + inset + 1.0f,
                              std::max(0.0f, obj.width - 2.0f * inset - 2.0f),
                              std::max(0.0f, obj.height - 2.0f * inset - 2.0f)};
    // The world rule gives the top edge, while a rect starts at its bottom, hence the height taken
    // off y.
    const engine::UiRect ruled{topLeft.x, topLeft.y - size.y, size.x, size.y};
    const bool bRuledFits = within(ruled, area) && !overlaps(ruled, kept) &&
                            std::none_of(blocked.begin(), blocked.end(),
                                         [&](const engine::UiRect& b) { return overlaps(ruled, b); });
    // The search runs only if the world rule leaves the area, covers too much of the object or
    // meets an obstacle, so in the plain case the panel stays where the rule put it.
    if (!bRuledFits) topLeft = fitPopPanel(obj, size, area, blocked, inset);
  }
  // Turns the top left corner into the position of the pivot. A corner at {300, 400} with a panel
  // of 200 by 100 and a pivot in the middle gives {400, 350}.
  dialog_ui::setUiWorldPosition(panel, {topLeft.x + pivot.x * size.x, topLeft.y - (1.0f - pivot.y) * size.y});
}

// Builds the rows anew on each call, sizes the panel to them, places it and only then shows it.
// Null options are accepted and give a menu without rows.
void BaseScene::showPopMenu(engine::GameObject* refObj, const PopMenuOptions* options) {
  MyPopupPanel* menu = popMenu.get();
  if (!menu) {
    logWarning("popMenu is null!");
    return;
  }
  engine::GameObject& panel = menu->gameObject();
  menu->trigger = refObj;
  engine::GameObject* tmpl = panel.findChild("Button Template");
  engine::GameObject* rows = panel.findChild("Buttons Panel");
  if (!tmpl || !rows) {
    logWarning("the pop menu has no button template or buttons panel!");
    return;
  }
  // The template is only a pattern for the clones and must not show up as a row itself, so each
  // clone is switched on separately below.
  tmpl->setActive(false);
  MyUtilsCreate::removeAllChildren(rows);
  const float h = MyUtils::getBoundarySize(tmpl).y;
  int i = 0;
  if (options) {
    for (const auto& [label, method] : *options) {
      engine::GameObject& row = engine::cloneObject(*tmpl, rows, false);
      row.setName(method);
      row.setLocalScale(engine::Vec3::one());
      // Rows go downward from the top, so y is negative. With a template 40 high, the first row is
      // at -5 and the second at -50.
      dialog_ui::setUiLocalPosition(
          &row, {POP_MENU_ROW_X, -((h + POP_MENU_ROW_GAP) * static_cast<float>(i) + POP_MENU_ROW_GAP)});
      // A label with "S_" anywhere in it is taken for a string key and looked up; other labels are
      // shown as they are.
      const std::string text = label.find("S_") != std::string::npos ? MyUtils::getString(label) : label;
      MyUtilsSprite::changeChildText(&row, text, "Text");
      if (auto* b = row.getComponent<MyButton>()) {
        b->targetMethodName = method;
        // A target already set in the template is kept; otherwise the button calls its method on
        // this scene's object.
        if (!b->targetObject) b->targetObject = &gameObject();
      }
      row.setActive(true);
      ++i;
    }
  }
  const float top = std::max(0.0f, MyUtilsLayout::getRTTop(rows));
  // Must come before the placing, which reads the panel's size. Two rows 40 high give 2 * 45 + 10
  // = 100, plus the top offset of the rows' parent, which counts only when positive.
  MyUtilsLayout::setUIHeight(&panel, (h + POP_MENU_ROW_GAP) * static_cast<float>(i) + POP_MENU_PADDING + top);
  updatePopMenuPos(refObj);
  menu->show();
}

// Changes only the position, not the rows, so it can be called again for an open menu whose object
// has moved.
void BaseScene::updatePopMenuPos(engine::GameObject* refObj) {
  placePopPanel(panelObject(popMenu), refObj, POP_MENU_MIN_X, POP_MENU_MAX_X);
}

void BaseScene::hidePopMenu(bool bProcessCallback) {
  if (MyPopupPanel* menu = popMenu.get()) menu->hide(bProcessCallback);
}

void BaseScene::doClosePopMenu() {
  hidePopMenu(true);
}

// The order matters: the text is set before its height is measured, and the panel gets that height
// before it is placed. Without a label the height is the padding alone, 20.
void BaseScene::showPopInfo(engine::GameObject* refObj, const std::string& text) {
  MyPopupPanel* info = popInfo.get();
  if (!info) {
    logWarning("popInfo is null!");
    return;
  }
  engine::GameObject& panel = info->gameObject();
  info->show();
  engine::GameObject* label = panel.findChild("Display Panel/Text");
  if (label) MyUtilsSprite::changeText(label, text);
  const float h = label ? MyUtilsLayout::getActualHeight(label) : 0.0f;
  log("contentHeight: " + std::to_string(h));
  MyUtilsLayout::setUIHeight(&panel, h + POP_INFO_PADDING);
  placePopPanel(&panel, refObj, POP_INFO_MIN_X, POP_INFO_MAX_X);
}

void BaseScene::hidePopInfo() {
  if (MyPopupPanel* info = popInfo.get()) info->hide(true);
}

// --- Toasts with the message log ---

std::string BaseScene::getMessageLogText(const std::string& msgKey) {
  // Puts the group in front of a bare key, so "S_TIP_X" becomes "Tip/S_TIP_X". The prefix has to
  // be at the very start, so a key that already carries its group, such as "Popup/S_POPMSG_X",
  // passes through unchanged.
  std::string key = msgKey;
  if (key.rfind("S_POPMSG_", 0) == 0)
    key = "Popup/" + key;
  else if (key.rfind("S_SYS_", 0) == 0)
    key = "System/" + key;
  else if (key.rfind("S_TIP_", 0) == 0)
    key = "Tip/" + key;
  return MyUtils::getString(key);
}

void BaseScene::growl(const std::string& msgKey, bool bPlaySoundEffect, float duration, MyCallback aCallback,
                      float width, bool bAddDescShadow) {
  // The framework's plain toast hands its default colours to the coloured one below.
  MyScene::growl(msgKey, bPlaySoundEffect, duration, std::move(aCallback), width, bAddDescShadow);
}

// The one place where toasts enter the message log. The plain growl ends up here too, so logging
// there as well would enter each message twice.
void BaseScene::growl(const std::string& msgKey, const engine::Color& aBgColor,
                      const engine::Color& aTextColor, bool bPlaySoundEffect, float duration,
                      MyCallback aCallback, float width, bool bAddDescShadow) {
  MyScene::growl(msgKey, aBgColor, aTextColor, bPlaySoundEffect, duration, std::move(aCallback), width,
                 bAddDescShadow);
  // An empty key is still handed to the framework's toast but leaves no entry in the log.
  if (msgKey.empty()) return;
  if (TempData* td = TempData::Instance()) td->addMessage(getMessageLogText(msgKey));
}

// --- Messages ---

void BaseScene::alertFinishTutorialFirst() {
  alert("S_SYS_FINISH_TUTORIAL_FIRST");
  SoundManager::playNotify(1);
}

void BaseScene::showFunctionDisableMsg() {
  growl("The function is disabled!");
  SoundManager::playErrorBig();
}

void BaseScene::notifyObjectUpdated(bool bAppear, bool bPlaySFX) {
  // These keys already carry their group, so the toast and the message log look up the same
  // string.
  growl(bAppear ? "Popup/S_POPMSG_SOMETHING_APPEAR" : "Popup/S_POPMSG_SOMETHING_DISAPPEAR");
  if (bPlaySFX) SoundManager::play("object_appear_sound");
}

void BaseScene::showLoginingMaskBlock() {
  showAnimatingTextMaskBlock("Logining", 180.0f, false);
}

void BaseScene::showConnectingMaskBlock() {
  showAnimatingTextMaskBlock("Connecting", 200.0f, false);
}

// --- Masks and dialogs ---

void BaseScene::showMask() {
  MyScene::showMask();
  engine::GameObject* m = bgMask.get();
  auto* img = m ? m->getComponent<engine::Image>() : nullptr;
  // A nearly opaque background mask is a broken layout: say so rather than hide the scene.
  if (img && img->color.a > 0.9f) {
    const engine::Color c = img->color;
    alert("display bug!!! color: RGBA(" + MyUtils::getFloatValueString(c.r, 3) + ", " +
          MyUtils::getFloatValueString(c.g, 3) + ", " + MyUtils::getFloatValueString(c.b, 3) + ", " +
          MyUtils::getFloatValueString(c.a, 3) + ")");
  }
}

void BaseScene::hideMask() {
  MyScene::hideMask();
}

void BaseScene::doClickBgMask() {
  // With the flag set, a click on the background closes the topmost dialog whatever its own mask
  // would do. Otherwise the click goes to that dialog, and only if its own mask is switched on.
  if (bClickBgMaskHideDialog) {
    escapeLastVisibleDialog();
    return;
  }
  MyDialog* dlg = MyDialog::getLastVisibleDialog();
  if (!dlg) return;
  if (engine::GameObject* m = dlg->mask.get(); m && m->activeSelf()) dlg->doClickMask();
}

void BaseScene::hideAllDialogs() {
  MyDialog::clearVisibleDialogs(true);
}

// A scene whose layout has no result window only logs, as for any missing optional part. The
// note window is built on first use.
void BaseScene::showResultDialog(int mode, float percent) {
  ResultDialog* d = resultDlg.get();
  if (!d) {
    logWarning("resultDlg is null!");
    return;
  }
  // mode has to be the number of a ResultDialog::WorkingMode value, as the cast takes it as it
  // comes.
  d->show(static_cast<ResultDialog::WorkingMode>(mode), percent);
}

void BaseScene::hideResultDialog() {
  ResultDialog* d = resultDlg.get();
  // activeInHierarchy also counts a dialog under a switched off parent as not visible, and such a
  // dialog gets no hide call.
  if (!d || !d->gameObject().activeInHierarchy()) {
    logWarning("resultDlg is null or not visible!");
    return;
  }
  d->hide(MyDialog::AnimationMode::Unknown);
}

void BaseScene::showNoteDialog() {
  if (!noteDlg) noteDlg = ListLayouts::note(*this);
  if (NoteDialog* d = noteDlg.get())
    d->show();
  else
    logWarning("noteDlg is null!");
}

void BaseScene::hideNoteDialog() {
  if (NoteDialog* d = noteDlg.get(); d && d->isVisible())
    d->hide();
  else
    logWarning("noteDlg is null or not visible!");
}

// --- Processing bar ---

void BaseScene::showProcessingProgress(const std::string& text, const std::string& soundName,
                                       MyCallback callback, MyCallback cancelCB) {
  // The two hammer pictures are the frames of the bar's animation. This form differs from the next
  // one only in supplying them; both run for a duration of 3.
  const std::vector<std::shared_ptr<engine::Sprite>> sprites{MyUtils::getSpriteFromSheet("icon_hammer"),
                                                             MyUtils::getSpriteFromSheet("icon_hammer_2")};
  showProgress(text, 3.0f, soundName, sprites, std::move(callback), std::move(cancelCB));
}

void BaseScene::showProcessingProgress(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                       const std::string& text, const std::string& soundName,
                                       MyCallback callback, MyCallback cancelCB) {
  showProgress(text, 3.0f, soundName, sprites, std::move(callback), std::move(cancelCB));
}

// Makes the bar on the first call and uses the same one afterwards, with its text, sound, pictures
// and callbacks set anew each time. If the bar cannot be made, the method returns without calling
// either callback.
void BaseScene::showProgress(const std::string& text, float duration, const std::string& aSoundName,
                             const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                             MyCallback completedCallback, MyCallback cancelCallback) {
  if (!progressBar) {
    MyTemplate t = MyUtils::loadTemplate("GUI/ProgressBar");
    engine::GameObject* obj = t ? t.instantiate(UICanvas.get(), true) : nullptr;
    if (!obj) {
      logWarning("cannot load the template: GUI/ProgressBar");
      return;
    }
    obj->setActive(true);
    // Needed only once, when the bar is made: it then fills the canvas it was put under.
    stretchOverParent(obj);
    progressBar = obj->getComponent<MyProgressBar>();
    if (!progressBar) {
      logWarning("the progress bar template has no progress bar!");
      return;
    }
  }
  MyProgressBar* bar = progressBar.get();
  // A bar kept from an earlier run may be switched off, and isShowingProgress goes by just this
  // state.
  bar->gameObject().setActive(true);
  bar->setText(text);
  bar->bPlaySoundEffect = true;
  bar->soundName = aSoundName;
  bar->setAnimatingSprites(&sprites, {0.0f, 0.0f});
  bar->begin(duration, true, std::move(completedCallback), std::move(cancelCallback));
}

void BaseScene::hideProgress() {
  if (MyProgressBar* bar = progressBar.get()) bar->stop();
}

bool BaseScene::isShowingProgress() {
  MyProgressBar* bar = progressBar.get();
  return bar && bar->gameObject().activeInHierarchy();
}

// --- Effects ---

engine::GameObject* BaseScene::placeEffect(const std::string& templateName, engine::GameObject* parent,
                                           const std::string& objectName, engine::Vec2 pos) {
  // Shared start of the one-shot effects: the copy goes straight under the parent, then gets its
  // name and its place at z 0. The result is null if the template cannot be loaded or copied, so
  // callers test it before changing scale or opacity.
  MyTemplate t = MyUtils::loadTemplate(templateName);
  engine::GameObject* obj = t ? t.instantiate(parent, true) : nullptr;
  if (!obj) {
    logWarning("cannot load the template: " + templateName);
    return nullptr;
  }
  obj->setName(objectName);
  obj->setPosition({pos.x, pos.y, 0.0f});
  return obj;
}

void BaseScene::playClickEffect(engine::Vec2 pos) {
  placeEffect("GUI/click_effect_template", effectLayer.get(), "Click Effect", pos);
}

// The counterpart of playClickEffect for the interface: its own template, put under the canvas
// instead of the world's effect layer.
void BaseScene::playClickEffectUI(engine::Vec2 pos) {
  placeEffect("GUI/click_effect_ui_template", UICanvas.get(), "Click Effect UI", pos);
}

void BaseScene::playRevealEffect(engine::Vec2 pos, float scale, float opacity) {
  engine::GameObject* obj =
      placeEffect("GUI/reveal_effect_template", effectLayer.get(), "Reveal Effect", pos);
  if (!obj) return;
  // Only x and y are scaled; z stays 1 for a flat picture.
  obj->setLocalScale({scale, scale, 1.0f});
  MyUtilsSprite::setOpacity(obj, opacity);
}

// Unlike the world version this takes a size, not a scale, and makes the effect a square of that
// side. A null parent means the canvas.
void BaseScene::playRevealEffectUI(engine::Vec2 pos, engine::GameObject* parent, float size, float opacity) {
  engine::GameObject* obj =
      placeEffect("GUI/reveal_effect_ui_template", parent ? parent : UICanvas.get(), "Reveal UI Effect", pos);
  if (!obj) return;
  MyUtilsLayout::setUISize(obj, {size, size});
  MyUtilsSprite::setOpacityUI(obj, opacity);
}

engine::GameObject* BaseScene::createShinySprite(engine::Vec2 pos, float scale) {
  engine::GameObject* obj = placeEffect("Anim/Shiny_Template", effectLayer.get(), "Shiny", pos);
  if (!obj) return nullptr;
  obj->setLocalScale({scale, scale, 1.0f});
  MyUtilsLayout::setSortingOrder(obj, TOP_SORTING_ORDER, true);
  return obj;
}

void BaseScene::playTemplateIn(const std::string& folder, const std::string& name, engine::GameObject* layer,
                               engine::Vec2 pos, engine::Vec2 scale, bool bAlwaysCreateNew, int sortingOffset,
                               const ObjectCallback& callback) {
  if (!layer) {
    logWarning("layer is null!");
    return;
  }
  if (!bAlwaysCreateNew) {
    // An object of that name is only switched on again. Position, scale, sorting offset and
    // callback apply just to a newly made copy, so a caller who needs them must pass
    // bAlwaysCreateNew.
    if (engine::GameObject* existing = layer->findChild(name)) {
      existing->setActive(true);
      return;
    }
  }
  MyTemplate t = MyUtils::loadTemplate(name, {}, folder);
  engine::GameObject* obj = t ? t.instantiate(nullptr, true) : nullptr;
  if (!obj) {
    logWarning("cannot load the template: " + folder + "/" + name);
    return;
  }
  // The parent is set first, so the position and scale that follow are applied to the object where
  // it will stay.
  obj->setParent(layer, false);
  obj->setPosition({pos.x, pos.y, 0.0f});
  obj->setLocalScale({scale.x, scale.y, 1.0f});
  // The name is what findChild looks for on the next call; without it the copy would not be found
  // for reuse.
  obj->setName(name);
  MyUtilsLayout::setSortingOrder(obj, sortingOffset, false);
  // The children get the same offset as the object, but the loop goes one level deep and not into
  // their own children.
  for (engine::GameObject* c : obj->children()) MyUtilsLayout::setSortingOrder(c, sortingOffset, false);
  if (callback) callback(obj);
}

void BaseScene::playAnimationTemplate(const std::string& name, engine::GameObject* layer, engine::Vec2 pos,
                                      engine::Vec2 scale, bool bAlwaysCreateNew, int sortingOffset,
                                      ObjectCallback callback) {
  playTemplateIn("Anim", name, layer, pos, scale, bAlwaysCreateNew, sortingOffset, callback);
}

void BaseScene::playEffectsPack(const std::string& name, engine::GameObject* layer, engine::Vec2 pos,
                                engine::Vec2 scale, bool bAlwaysCreateNew, int sortingOffset,
                                ObjectCallback callback) {
  playTemplateIn("Effects Pack", name, layer, pos, scale, bAlwaysCreateNew, sortingOffset, callback);
}

void BaseScene::playParticleEffect(const std::string& peName, engine::Vec2 pos, bool bAlwaysCreateNew) {
  // The short form plays on the effect layer, unmirrored, drawn on top and without automatic
  // removal, so the delay of 0.5 has no effect here.
  playParticleEffect(peName, effectLayer.get(), pos, false, bAlwaysCreateNew, true, false, 0.5f, {});
}

// Makes a new effect or reuses the one of that name on the layer. Unlike playTemplateIn, reuse
// also moves the effect to pos and calls the callback; mirroring, sorting and automatic removal
// are set up only for a new one.
void BaseScene::playParticleEffect(const std::string& peName, engine::GameObject* layer, engine::Vec2 pos,
                                   bool bReverseDir, bool bAlwaysCreateNew, bool bSetSortingOrder,
                                   bool bAutoDestroy, float autoDestroyDelay, ObjectCallback aCallback) {
  if (peName.empty() || !layer) return;
  engine::GameObject* existing = layer->findChild(peName);
  if (!existing || bAlwaysCreateNew) {
    MyTemplate t = MyUtils::loadTemplate(peName, {}, std::string_view("Particle Effects"));
    engine::GameObject* obj = t ? t.instantiate(layer, true) : nullptr;
    if (!obj) {
      logWarning("cannot load the particle effect: " + peName);
      return;
    }
    // Both the reuse above and removeParticleEffect find the effect by this name.
    obj->setName(peName);
    if (bReverseDir) {
      engine::Vec3 s = obj->localScale();
      // Turning the sign of x mirrors the effect and keeps its size: 2 becomes -2.
      s.x = -s.x;
      obj->setLocalScale(s);
    }
    if (bSetSortingOrder) MyUtilsLayout::setSortingOrder(obj, TOP_SORTING_ORDER, true);
    obj->setPosition({pos.x, pos.y, 0.0f});
    for (auto* ps : obj->getComponentsInChildren<engine::ParticleSystem>(true)) ps->play();
    if (bAutoDestroy) {
      // removeParticleEffect may destroy the object before the delay is over, so the callback
      // holds a Ref and does nothing once that is empty.
      engine::Ref<engine::GameObject> ref(obj);
      delayProcess(autoDestroyDelay, [ref] {
        if (engine::GameObject* o = ref.get()) engine::World::destroy(*o);
      });
    }
    if (aCallback) aCallback(obj);
    return;
  }
  existing->setPosition({pos.x, pos.y, 0.0f});
  existing->setActive(true);
  for (auto* ps : existing->getComponentsInChildren<engine::ParticleSystem>(true)) {
    // A system that is still running goes on from where it is and is not started over.
    if (!ps->isPlaying()) ps->play();
  }
  if (aCallback) aCallback(existing);
}

void BaseScene::removeParticleEffect(const std::string& peName) {
  removeParticleEffect(peName, effectLayer.get());
}

void BaseScene::removeParticleEffect(const std::string& peName, engine::GameObject* layer) {
  if (peName.empty() || !layer) return;
  // One call removes one object. Effects made with bAlwaysCreateNew share their name, so several
  // of them take several calls.
  if (engine::GameObject* obj = layer->findChild(peName)) engine::World::destroy(*obj);
}

void BaseScene::updateFuncButtonHalo(MyButton* btn, bool bVisible) {
  if (!btn) return;
  // The halo is optional: a button without a child of that name is left as it is.
  if (engine::GameObject* halo = btn->gameObject().findChild("Halo")) halo->setActive(bVisible);
}

void BaseScene::flash() {
  // The panel is made on the first flash and kept for later ones, so only the switching on and the
  // start below run each time.
  if (!flashPanel) {
    MyTemplate t = MyUtils::loadTemplate("Flash Panel");
    engine::GameObject* obj = t ? t.instantiate(UICanvas.get(), true) : nullptr;
    if (!obj) {
      logWarning("cannot load the template: Flash Panel");
      return;
    }
    stretchOverParent(obj);
    flashPanel = obj->getComponent<MyFlash>();
    if (!flashPanel) return;
  }
  flashPanel->gameObject().setActive(true);
  flashPanel->start();
}

void BaseScene::unflash() {
  if (MyFlash* f = flashPanel.get()) f->stop();
}

// The sign is written here, so val is the plain amount: 50 shows as "-50". The same holds for the
// gain below, which shows "+50".
void BaseScene::showFlyingLostMoney(int val, engine::Vec2 pos) {
  showFlyingTextMesh(uiLayer.get(), "-" + std::to_string(val), pos, 100, MyColor::red, 0.2f, 1.0f, true,
                     false, false, true, false);
}

void BaseScene::showFlyingGainedMoney(int val, engine::Vec2 pos) {
  showFlyingTextMesh(uiLayer.get(), "+" + std::to_string(val), pos, 100, MyColor::yellow, 0.2f, 1.0f, true,
                     false, false, true, false);
}

void BaseScene::freezeTime(float duration) {
  engine::startRoutine(*this, freezeTimeRoutine(duration));
}

engine::Routine BaseScene::freezeTimeRoutine(float duration) {
  engine::Time::setTimeScale(0.0f);
  // The wait has to run on real time: at time scale 0 a wait on game time would not end, and the
  // scale would never be set back.
  co_await engine::waitRealtime(duration);
  engine::Time::setTimeScale(1.0f);
}

// Null stands both for a missing object layer and for an unknown id, so callers need just one
// test.
engine::GameObject* BaseScene::findObject(const std::string& objectId) {
  engine::GameObject* layer = objectLayer.get();
  return layer ? layer->findChild(objectId) : nullptr;
}

void BaseScene::hideObject(const std::string& objectId, bool bImmediately) {
  // Passes on bOnlyHide as true, so the object is switched off at once when bImmediately is set
  // and can be shown again later.
  removeObject(objectId, bImmediately, true);
}

void BaseScene::removeObject(const std::string& objectId, bool bImmediately, bool bOnlyHide) {
  if (objectId.empty()) {
    logWarning("cannot find the object: " + objectId);
    return;
  }
  // An id that is not found goes on as null, and the overload below logs it.
  removeObject(findObject(objectId), bImmediately, bOnlyHide);
}

void BaseScene::removeObject(engine::GameObject* obj, bool bImmediately, bool bOnlyHide) {
  if (!obj) {
    logWarning("object is null!");
    return;
  }
  // Only the immediate hide is used; the other combinations leave the object as it is.
  if (bImmediately && bOnlyHide) obj->setActive(false);
}
