#pragma once
// The pictures of the screenshot tool in a headless world: a data folder private to the test, a fixed
// clock and seeded generators, each picture prepared in a harness of its own; and what a window is
// on the game's screens.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screenshots.h"
#include "core/localization_service.h"
#include "engine/clock.h"
#include "engine/credentials.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/flying_text.h"
#include "framework/my_dialog.h"
#include "framework/toast.h"
#include "framework/tooltip.h"
#include "scenes/base/base_scene.h"
#include "scenes/text_fit_support.h"
#include "scenes/title_test_support.h"
#include "world/game_data.h"
#include "world/map_data.h"
#include "world/persistent_data.h"

namespace screens {

class ShotsTest : public ::testing::Test {
 protected:
  ShotsTest() {
    char tmpl[] = "/tmp/wm-screens-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    home_ = dir ? dir : "/tmp/wm-screens-" + std::to_string(getpid());
    setenv("LC_ALL", "en_US.UTF-8", 1);
    engine::Credentials::resetShared();
    LocalizationService::shared().reset();
    shots::setUp(home_);
  }
  ~ShotsTest() override {
    close();
    titletest::tearDownGame(home_);
  }

  // The picture's state in `lang`, as the tool draws it (it fixes the clock and seeds the generators).
  engine::testing::Harness& prepare(const Shot& shot, const std::string& lang) {
    close();
    harness_ = shots::run(shot, lang, home_);
    return *harness_;
  }
  // One app at a time: the old one goes before the next starts.
  void close() {
    MyDialog::clearVisibleDialogs(false);
    harness_.reset();
  }
  const std::string& home() const { return home_; }

 private:
  std::string home_;
  std::unique_ptr<engine::testing::Harness> harness_;
};

// A window is the nearest object that shows and hides as one (a dialog, a popup panel, a toast, a
// tooltip), else the part of the scene's canvas the object sits in. Its panel is its own rect when
// it draws a picture there.
inline textfit::Window windowOf(const engine::GameObject& o) {
  const engine::GameObject* root = nullptr;
  for (const engine::GameObject* p = &o; p && !root; p = p->parent())
    if (p->getComponent<MySceneDialog>() || p->getComponent<MyPopupPanel>() ||
        p->getComponent<GrowlMessage>() || p->getComponent<Tooltip>())
      root = p;
  if (!root) {
    root = &o;
    while (root->parent() && root->parent()->parent()) root = root->parent();
  }
  textfit::Window w{root, {}};
  if (auto* img = root->getComponent<engine::Image>();
      img && img->isActiveAndEnabled() && img->color.a > 0.05f)
    if (auto* rt = root->getComponent<engine::RectTransform>()) w.panel = rt->worldRect();
  return w;
}

// The window the pixels are checked in: the phone layout scaled by about 0.83 to fit a small screen.
inline constexpr int kScaledWindowWidth = 530;
inline constexpr int kScaledWindowHeight = 942;

// A button's own label: a text centred on the button's object, or on a direct child that fills most
// of its height. A goods tile's caption under its picture, a list row's message and a toast are
// buttons' texts too, but no labels: they wrap.
inline bool isButtonLabel(const engine::GameObject& o) {
  for (const engine::GameObject* p = &o; p; p = p->parent())
    if (p->getComponent<GrowlMessage>()) return false;
  const auto* t = o.getComponent<engine::Text>();
  if (!t || t->alignment != engine::TextAnchor::MiddleCenter) return false;
  if (o.getComponent<engine::Button>()) return true;
  const engine::GameObject* b = o.parent();
  if (!b || !b->getComponent<engine::Button>()) return false;
  const auto* own = o.getComponent<engine::RectTransform>();
  const auto* outer = b->getComponent<engine::RectTransform>();
  return own && outer && own->size().y >= 0.6f * outer->size().y;
}

// Two flying numbers may cross: hits that land on one fighter together start from its one place.
inline bool bothFlying(const engine::GameObject& a, const engine::GameObject& b) {
  return a.getComponent<FlyingText>() && b.getComponent<FlyingText>();
}

// What shows a moment over a window, next to what it tells about: the toasts, the tooltips and the
// windows' pop info (the scene's too).
inline std::vector<const engine::GameObject*> flyovers() {
  std::vector<const engine::GameObject*> out;
  auto add = [&out](const engine::GameObject* o) {
    if (o && o->activeInHierarchy() && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  };
  for (engine::GameObject* root : engine::World::roots()) {
    for (GrowlMessage* g : root->getComponentsInChildren<GrowlMessage>()) add(&g->gameObject());
    for (Tooltip* t : root->getComponentsInChildren<Tooltip>()) add(&t->gameObject());
    for (MyDialog* d : root->getComponentsInChildren<MyDialog>()) add(d->popInfoPanel.get());
    for (BaseScene* b : root->getComponentsInChildren<BaseScene>())
      if (MyPopupPanel* p = b->popInfo.get()) add(&p->gameObject());
  }
  return out;
}

// A picture from this opacity on, drawn over a window's part, dims it: a mask.
inline constexpr float kDimAlpha = 0.3f;

namespace detail {
inline bool within(const engine::GameObject* o, const engine::GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}
inline bool covers(const engine::UiRect& a, const engine::UiRect& b) {
  const engine::UiRect c = textfit::detail::cut(a, b);
  return c.width > textfit::kTouch && c.height > textfit::kTouch;
}
}  // namespace detail

// A toast or a tip over what a window gives to read: a row of one of its lists (as far as the list
// shows it), or a labelled value, a text with its caption (or its figure) beside it in one row.
inline std::vector<std::string> flyoversOverReadParts(const textfit::Screen& screen) {
  std::vector<std::string> bad;
  const std::vector<const engine::GameObject*> tops = flyovers();
  auto rectOf = [](const engine::GameObject* o) {
    const auto* rt = o->getComponent<engine::RectTransform>();
    return rt ? rt->worldRect() : engine::UiRect{};
  };
  std::vector<std::pair<const engine::GameObject*, engine::UiRect>> rows;
  for (engine::GameObject* root : engine::World::roots())
    for (engine::ScrollRect* sr : root->getComponentsInChildren<engine::ScrollRect>()) {
      engine::RectTransform* view =
          sr->viewport ? sr->viewport.get() : sr->gameObject().getComponent<engine::RectTransform>();
      engine::RectTransform* content = sr->content.get();
      if (!view || !content) continue;
      const engine::UiRect v = view->worldRect();
      for (const engine::GameObject* row : content->gameObject().children()) {
        if (!row->activeInHierarchy()) continue;
        const engine::UiRect shown = textfit::detail::cut(rectOf(row), v);
        if (!textfit::detail::empty(shown)) rows.emplace_back(row, shown);
      }
    }
  // Dimmed where the flyover covers it: a mask or a panel of another window drawn over it there (a
  // window's pop panel is open over it, an alert's mask, the window over the scene's own lists),
  // where the player reads nothing of it until that goes.
  auto dimmed = [&screen](const engine::GameObject* top, size_t order, const engine::UiRect& r) {
    return std::any_of(screen.pictures.begin(), screen.pictures.end(), [&](const textfit::Cover& c) {
      return c.order > order && c.alpha >= kDimAlpha && !detail::within(c.object, top) &&
             textfit::detail::inside(r, c.rect, 0.0f);
    });
  };
  auto firstText = [&screen](const engine::GameObject* row) {
    size_t order = SIZE_MAX;
    for (const textfit::ShownText& st : screen.texts)
      if (detail::within(st.object, row)) order = std::min(order, st.order);
    return order;
  };
  for (const engine::GameObject* top : tops) {
    const engine::UiRect t = rectOf(top);
    for (const auto& [row, r] : rows) {
      const size_t order = firstText(row);
      if (order == SIZE_MAX || detail::within(row, top) || !detail::covers(t, r) ||
          dimmed(top, order, textfit::detail::cut(t, r)))
        continue;
      bad.push_back(textfit::pathOf(top) + " " + textfit::detail::describe(t) + " over the row " +
                    textfit::pathOf(row) + " " + textfit::detail::describe(r));
    }
    for (const textfit::ShownText& st : screen.texts) {
      const engine::GameObject* cell = st.object->parent();
      if (!cell || detail::within(st.object, top) || windowOf(*st.object).root == cell) continue;
      const bool bLabelled = std::any_of(screen.texts.begin(), screen.texts.end(), [&](const auto& o) {
        return o.object != st.object && o.object->parent() == cell;
      });
      if (!bLabelled || dimmed(top, st.order, textfit::detail::cut(t, st.bounds))) continue;
      const bool bInRow = std::any_of(rows.begin(), rows.end(), [&](const auto& r) {
        return detail::within(st.object, r.first) && detail::covers(t, r.second);
      });
      if (bInRow) continue;
      if (std::any_of(st.lines.begin(), st.lines.end(),
                      [&](const engine::UiRect& l) { return detail::covers(t, l); }))
        bad.push_back(textfit::pathOf(top) + " " + textfit::detail::describe(t) + " over the value " +
                      textfit::pathOf(st.object) + " \"" + st.text->text() + "\"");
    }
  }
  return bad;
}

}  // namespace screens
