// The scene's toasts: stacked in the top-right corner below the toolbar, directly above the alert
// mask, closing up from the top as each one goes. Where the column has room they keep clear of an
// open window's titles, buttons and list rows and of an open pop-up's texts; over an open window
// no more than two stand at once and the rest wait their turn.
#include <algorithm>
#include <cmath>

#include "core/localization_utils.h"
#include "engine/device.h"
#include "engine/text/font.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/effects_motion.h"
#include "framework/flying_text.h"
#include "framework/indicator.h"
#include "framework/my_button.h"
#include "framework/my_scene.h"
#include "framework/sound_manager.h"
#include "framework/toast.h"
#include "framework/tooltip.h"
#include "world/game_data.h"

using engine::GameObject;

namespace {

const engine::Color& defaultBgColor() {
  return GrowlMessage::DEFAULT_BG_COLOR;
}
const engine::Color& defaultTextColor() {
  return GrowlMessage::DEFAULT_TEXT_COLOR;
}

// The toasts' column: the template's width from the right margin.
constexpr float kToastColumnWidth = 260.0f;

// A window's title or one of its controls (buttons, sliders, input fields).
bool isHeaderPart(const GameObject& obj) {
  if (obj.getComponent<engine::Selectable>()) return true;
  const std::string& n = obj.name();
  return n == "Title" || n == "Lbl Title" || n == "Text Title";
}

// The share of a window's height, from its top, where its title rows and top buttons stand.
constexpr float kHeaderShare = 0.3f;
// Taller than this a button is a mask or a block of content, not a header's button.
constexpr float kHeaderPartMaxHeight = 150.0f;

// The lowest bottom edge among an open window's titles and buttons near its top that stand in the
// toasts' column (lists scroll below them and are left out): toasts start below it, so the
// window's names and its top buttons stay in view.
void lowestHeader(const GameObject& obj, const engine::UiRect& window, float colLeft, float& lowest) {
  for (const GameObject* c : obj.children()) {
    if (!c->activeInHierarchy() || c->getComponent<engine::ScrollRect>()) continue;
    if (isHeaderPart(*c)) {
      if (auto* rt = c->getComponent<engine::RectTransform>()) {
        const engine::UiRect r = rt->worldRect();
        if (r.xMax() > colLeft && r.height <= kHeaderPartMaxHeight &&
            r.yMax() >= window.yMax() - window.height * kHeaderShare && r.y < lowest)
          lowest = r.y;
      }
      continue;
    }
    lowestHeader(*c, window, colLeft, lowest);
  }
}

// What toasts leave in view where the column has room: an open window's titles, controls and
// list rows, and the texts of a pop-up open on it, which its player is reading.
void keptInView(const GameObject& obj, bool bInPopup, std::vector<engine::UiRect>& out) {
  for (const GameObject* c : obj.children()) {
    if (!c->activeInHierarchy()) continue;
    if (auto* sr = c->getComponent<engine::ScrollRect>()) {
      // The rows, as far as the list shows them.
      engine::RectTransform* view =
          sr->viewport ? sr->viewport.get() : c->getComponent<engine::RectTransform>();
      engine::RectTransform* content = sr->content.get();
      if (!view || !content) continue;
      const engine::UiRect v = view->worldRect();
      for (const GameObject* row : content->gameObject().children()) {
        auto* rt = row->getComponent<engine::RectTransform>();
        if (!row->activeInHierarchy() || !rt) continue;
        engine::UiRect r = rt->worldRect();
        const float y0 = std::max(r.y, v.y), y1 = std::min(r.yMax(), v.yMax());
        if (y1 <= y0) continue;
        r.y = y0;
        r.height = y1 - y0;
        out.push_back(r);
      }
      continue;
    }
    const auto* text = bInPopup ? c->getComponent<engine::Text>() : nullptr;
    if (isHeaderPart(*c) || (text && !text->text().empty())) {
      if (auto* rt = c->getComponent<engine::RectTransform>())
        if (const engine::UiRect r = rt->worldRect(); r.height <= kHeaderPartMaxHeight) out.push_back(r);
      continue;
    }
    keptInView(*c, bInPopup || c->getComponent<MyPopupPanel>(), out);
  }
}

}  // namespace

std::string MyScene::getGrowlText(const std::string& msgKey) {
  if (msgKey.starts_with("S_TIP_")) return MyUtilsLocalization::getString("Tip/" + msgKey);
  return getMessageText(msgKey);
}

engine::Vec2 MyScene::getGrowlPosition(float shiftY) const {
  const float safeY = static_cast<float>(engine::Device::safeArea().y);
  float top = screenSize.y - GROWL_MARGIN - safeY - GROWL_TOOLBAR_HEIGHT;
  const float colLeft = screenSize.x - GROWL_MARGIN - kToastColumnWidth;
  for (const auto& ref : registerdDlgList) {
    const MySceneDialog* dlg = ref.get();
    if (!dlg || !dlg->gameObject().activeInHierarchy()) continue;
    auto* rt = dlg->gameObject().getComponent<engine::RectTransform>();
    if (!rt) continue;
    const engine::UiRect window = rt->worldRect();
    if (window.xMax() <= colLeft) continue;
    float lowest = top + GROWL_MARGIN;
    lowestHeader(dlg->gameObject(), window, colLeft, lowest);
    top = std::min(top, lowest - GROWL_MARGIN);
  }
  return {screenSize.x - GROWL_MARGIN, top - shiftY};
}

void MyScene::growl(const std::string& msgKey, bool bPlaySoundEffect, float duration, MyCallback aCallback,
                    float width, bool bAddDescShadow) {
  growl(msgKey, defaultBgColor(), defaultTextColor(), bPlaySoundEffect, duration, std::move(aCallback), width,
        bAddDescShadow);
}

void MyScene::growl(const std::string& msgKey, const engine::Color& aBgColor, const engine::Color& aTextColor,
                    bool bPlaySoundEffect, float duration, MyCallback aCallback, float width,
                    bool bAddDescShadow) {
  PendingGrowl p{getGrowlText(msgKey),
                 aBgColor,
                 aTextColor,
                 bPlaySoundEffect,
                 duration,
                 std::move(aCallback),
                 width,
                 bAddDescShadow,
                 std::make_shared<GrowlTicket>()};
  lastGrowl = p.ticket;
  // Behind those already waiting, so that toasts keep their order.
  if (!growlQueue.empty() || (growlList.size() >= MAX_GROWLS_OVER_WINDOW && isWindowUnderGrowls())) {
    growlQueue.push_back(std::move(p));
    return;
  }
  showGrowl(p);
}

void MyScene::showGrowl(const PendingGrowl& p) {
  GameObject* toast = dialog_ui::instantiateCommon("GrowlMessage", UICanvas.get(), true);
  if (!toast) return;
  toast->setActive(true);
  growlList.emplace_back(toast);
  if (p.ticket) p.ticket->toast = engine::Ref<GameObject>(toast);
  if (p.width > 0.0f) dialog_ui::setUiWidth(toast, p.width);
  assignUISiblingIndex(toast, 1);
  // The toast may outlive this scene's interest in it: the removal holds weak handles only.
  engine::Ref<MyScene> self(this);
  engine::Ref<GameObject> ref(toast);
  auto removed = [self, ref, aCallback = p.callback] {
    if (self) self->didRemoveGrowl(ref.get(), aCallback);
  };
  if (auto* g = toast->getComponent<GrowlMessage>()) {
    g->show(p.text, p.bgColor, p.textColor, p.duration, removed, p.bAddDescShadow);
  } else {
    // A toast template without its behaviour still shows the text.
    dialog_ui::setChildText(toast, "Text", p.text);
  }
  // Its height is known now: the stack is laid out again with it.
  updateGrowls();
  if (p.bPlaySoundEffect) SoundManager::playNotify(1);
}

bool MyScene::isWindowUnderGrowls() const {
  const float colLeft = screenSize.x - GROWL_MARGIN - kToastColumnWidth;
  for (const auto& ref : registerdDlgList) {
    const MySceneDialog* dlg = ref.get();
    if (!dlg || !dlg->gameObject().activeInHierarchy()) continue;
    if (auto* rt = dlg->gameObject().getComponent<engine::RectTransform>();
        rt && rt->worldRect().xMax() > colLeft)
      return true;
  }
  return false;
}

bool MyScene::isGrowlShownOrWaiting(const std::shared_ptr<GrowlTicket>& ticket) const {
  if (!ticket) return false;
  if (GameObject* t = ticket->toast.get()) return !t->isBeingDestroyed() && t->activeInHierarchy();
  return std::any_of(growlQueue.begin(), growlQueue.end(),
                     [&](const PendingGrowl& p) { return p.ticket == ticket; });
}

void MyScene::showQueuedGrowls() {
  while (!growlQueue.empty() && (growlList.size() < MAX_GROWLS_OVER_WINDOW || !isWindowUnderGrowls())) {
    const PendingGrowl p = std::move(growlQueue.front());
    growlQueue.pop_front();
    showGrowl(p);
  }
}

void MyScene::updateGrowls() {
  growlList.erase(
      std::remove_if(growlList.begin(), growlList.end(),
                     [](const engine::Ref<GameObject>& t) { return !t || t->isBeingDestroyed(); }),
      growlList.end());
  // Each toast goes below the one before it, from the top of the corner down past what an open
  // window shows there (its titles, buttons, list rows and pop-up texts) where the column has room;
  // with no room left it stacks under the window's header instead.
  std::vector<engine::UiRect> parts;
  for (const auto& ref : registerdDlgList)
    if (const MySceneDialog* dlg = ref.get(); dlg && dlg->gameObject().activeInHierarchy())
      keptInView(dlg->gameObject(), false, parts);
  const float right = screenSize.x - GROWL_MARGIN;
  const float safeY = static_cast<float>(engine::Device::safeArea().y);
  float next = screenSize.y - GROWL_MARGIN - safeY - GROWL_TOOLBAR_HEIGHT;
  float fallback = getGrowlPosition(0.0f).y;
  growlShiftY = 0.0f;
  for (const auto& t : growlList) {
    const engine::Vec2 size = dialog_ui::uiSize(t.get());
    const float left = right - size.x;
    float y = next;
    for (bool moved = true; moved;) {
      moved = false;
      for (const engine::UiRect& r : parts)
        if (r.x < right && r.xMax() > left && r.y < y && r.yMax() > y - size.y) {
          y = r.y - GROWL_MARGIN;
          moved = true;
        }
    }
    if (y - size.y < GROWL_MARGIN) y = std::min(next, fallback);
    dialog_ui::setUiWorldPosition(t.get(), {right, y});
    next = y - size.y - GROWL_MARGIN;
    fallback = std::min(fallback, next);
    growlShiftY += size.y + GROWL_MARGIN;
  }
}

void MyScene::hideGrowls() {
  for (const auto& t : growlList) {
    GameObject* toast = t.get();
    if (!toast || !toast->activeInHierarchy()) continue;
    // Gone this way, a toast tells nobody.
    if (auto* g = toast->getComponent<GrowlMessage>()) g->onRemovedCB = nullptr;
    engine::World::destroy(*toast);
  }
  growlList.clear();
  growlQueue.clear();
  growlShiftY = 0.0f;
}

void MyScene::didRemoveGrowl(GameObject* toast, MyCallback aCallback) {
  growlList.erase(
      std::remove_if(growlList.begin(), growlList.end(),
                     [toast](const engine::Ref<GameObject>& t) { return !t || t.get() == toast; }),
      growlList.end());
  // The next waiting toast takes the place that came free.
  showQueuedGrowls();
  updateGrowls();
  if (aCallback) aCallback();
}

void MyScene::growlNoMoney() {
  growl("S_POPMSG_MONEY_IS_NOT_ENOUGH", false);
  SoundManager::playError(1);
}

void MyScene::growlNoCrystal() {
  growl("S_POPMSG_CRYSTAL_IS_NOT_ENOUGH", false);
  SoundManager::playError(1);
}

// --- Tips and tooltips ---

void MyScene::tip(const std::string& key, int maxCount, int duration) {
  GameData* data = GameData::Instance.get();
  if (!data) {
    logWarning("there is no game data for the tip " + key);
    return;
  }
  if (data->getTipCount(key) >= maxCount) return;
  growl(key, true, static_cast<float>(duration));
  data->increaseTipCount(key, 99);
}

void MyScene::tooltip(const std::string& text, GameObject* refObj, int sortingOrderBegin, int fontSize,
                      const std::string& bgColorHex, bool bClearAll) {
  tooltip(text, refObj, {0.0f, 0.0f}, sortingOrderBegin, fontSize, bgColorHex, bClearAll);
}

void MyScene::tooltip(const std::string& text, GameObject* refObj, engine::Vec2 offset, int sortingOrderBegin,
                      int fontSize, const std::string& bgColorHex, bool bClearAll) {
  if (bClearAll) Tooltip::clearAll();
  Tooltip::getInstance(text, uiLayer.get(), refObj, offset, sortingOrderBegin, fontSize, bgColorHex);
}

void MyScene::tooltipUI(const std::string& text, GameObject* refObj) {
  tooltipUI(text, refObj, {0.0f, 0.0f}, false, 24, "FFFFFF", true);
}

void MyScene::tooltipUI(const std::string& text, GameObject* refObj, engine::Vec2 offset, bool bInvert,
                        int fontSize, const std::string& bgColorHex, bool bClearAll) {
  if (bClearAll) Tooltip::clearAll();
  Tooltip::getInstanceUI(text, refObj, offset, bInvert, fontSize, bgColorHex);
}

void MyScene::clearTooltip() {
  Tooltip::clearAll();
}

// --- Loading indicator ---

void MyScene::showLoadingIndicator(float duration, bool bLoop) {
  MyLoadingIndicator* li = loadingIndicator.get();
  if (!li) {
    GameObject* obj = dialog_ui::instantiateCommon("LoadingIndicator", UICanvas.get(), false);
    if (!obj) return;
    li = obj->getComponent<MyLoadingIndicator>();
    if (!li) {
      logWarning("the loading indicator template has no MyLoadingIndicator!");
      engine::World::destroy(*obj);
      return;
    }
    loadingIndicator = li;
  } else if (li->gameObject().activeSelf()) {
    return;
  }
  li->gameObject().setActive(true);
  li->duration = duration;
  li->bLoop = bLoop;
  li->show();
}

void MyScene::hideLoadingIndicator() {
  if (MyLoadingIndicator* li = loadingIndicator.get()) li->hide();
}

void MyScene::autoHideLoading(float delay, MyCallback callback) {
  delayProcess(delay, [self = engine::Ref<MyScene>(this), callback] {
    if (!self) return;
    self->hideMask();
    self->hideLoadingIndicator();
    if (callback) callback();
  });
}

// --- Flying feedback ---

void MyScene::showFlyingTextMesh(GameObject* layer, const std::string& text, engine::Vec2 pos, int fontSize,
                                 engine::Color color, float distance, float duration, bool bAutoResize,
                                 bool bAutoFadeOut, bool bBold, bool bCreateShadow, bool bShowBG,
                                 int sortingOrder, FlyingObjectCallback callback) {
  FlyingText::createInstanceWithTextMesh(text, {pos.x, pos.y, 0.0f}, fontSize, color, distance, duration,
                                         layer, bAutoResize, bAutoFadeOut, bBold, bCreateShadow, bShowBG,
                                         sortingOrder, std::move(callback));
}

void MyScene::showFlyingText(const std::string& text, engine::Vec2 pos, int fontSize, engine::Color color,
                             FlyingTextOptions options) {
  FlyingText::createInstanceWithText(text, {pos.x, pos.y, 0.0f}, fontSize, color, options.distance,
                                     options.duration, UICanvas.get(), options.bAutoResize,
                                     options.bAutoFadeOut, options.bBold, options.bCreateShadow,
                                     options.bShowBG, std::move(options.callback));
}

void MyScene::showFlyingSprite(GameObject* layer, std::shared_ptr<engine::Sprite> sprite, engine::Vec2 pos,
                               float scale, bool bCreateShadow, float distance, float duration,
                               bool bAutoResize, bool bAutoFadeOut, int sortingOrder,
                               FlyingObjectCallback callback) {
  FlyingSprite::createInstance(std::move(sprite), {pos.x, pos.y, 0.0f}, scale, distance, duration, layer,
                               bCreateShadow, bAutoResize, bAutoFadeOut, sortingOrder, std::move(callback));
}

void MyScene::showFlyingImage(GameObject* layer, std::shared_ptr<engine::Sprite> sprite, engine::Vec2 pos,
                              engine::Vec2 size, bool bCreateShadow, float distance, float duration,
                              bool bAutoResize, bool bAutoFadeOut, FlyingObjectCallback callback) {
  FlyingImage::createInstance(std::move(sprite), {pos.x, pos.y, 0.0f}, size, distance, duration, layer,
                              bCreateShadow, bAutoResize, bAutoFadeOut, std::move(callback));
}

// --- Blockers and the debug console ---

void MyScene::showAnimatingTextMaskBlock(const std::string& text, float width, bool bAutoHide) {
  if (!animatingTextMaskBlock) {
    GameObject* block = dialog_ui::instantiateCommon("AnimatingTextMaskBlock", UICanvas.get(), false);
    if (!block) return;
    animatingTextMaskBlock = block;
  }
  GameObject* block = animatingTextMaskBlock.get();
  auto* anim = block->getComponent<MyAnimatingTextMaskBlock>();
  if (anim) anim->reset();
  if (width > 0.0f) dialog_ui::setUiWidth(block, width);
  if (anim) anim->displayText = text;
  dialog_ui::setChildText(block, "Text", text);
  // The block grows when its word's longest frame, with three dots, would not fit.
  if (GameObject* label = block->findChild("Text")) {
    auto* t = label->getComponent<engine::Text>();
    auto* rt = label->getComponent<engine::RectTransform>();
    if (t && rt) {
      t->setText(text + "...");
      const float need = t->preferredWidth() - rt->size().x;
      t->setText(text);
      if (need > 0.0f) dialog_ui::setUiWidth(block, dialog_ui::uiSize(block).x + std::ceil(need));
    }
  }
  block->setActive(true);
  block->setAsLastSibling();
  if (GameObject* icon = block->findChild("Icon")) {
    if (auto* rotater = icon->getComponent<MyRotater>()) rotater->begin();
  }
  if (bAutoHide) {
    // Keyed, so that a second blocker in a row restarts the second rather than being cut short.
    delayProcess(
        1.0f,
        [self = engine::Ref<MyScene>(this)] {
          if (self) self->hideAnimatingTextMaskBlock();
        },
        "hideAnimatingTextMaskBlock");
  } else {
    stopDelayProcess("hideAnimatingTextMaskBlock");
  }
}

void MyScene::hideAnimatingTextMaskBlock() {
  dialog_ui::setActive(animatingTextMaskBlock, false);
}

void MyScene::debug(const std::string& msg) {
  GameObject* canvas = UICanvas.get();
  if (!engine::World::find("Debug Panel", true)) {
    GameObject& panel = GameObject::create("Debug Panel", canvas);
    panel.addComponent<engine::RectTransform>().sizeDelta = {640.0f, 120.0f};
    auto& img = panel.addComponent<engine::Image>();
    img.color = engine::Color(0.0f, 0.0f, 0.0f, 0.78431374f);
    img.raycastTarget = false;
  }
  GameObject* msgObj = engine::World::find("Debug Msg", true);
  if (!msgObj) {
    GameObject& obj = GameObject::create("Debug Msg", canvas);
    obj.addComponent<engine::RectTransform>().sizeDelta = {640.0f, 120.0f};
    auto& t = obj.addComponent<engine::Text>();
    t.setFont(engine::Fonts::defaultFont());
    t.setFontSize(30);
    t.color = engine::Color::white();
    t.raycastTarget = false;
    t.setText(msg);
    return;
  }
  if (auto* t = msgObj->getComponent<engine::Text>()) {
    t->setFont(engine::Fonts::defaultFont());
    t->setText(msg + "\n" + t->text());
  }
}
