/*
 * Builds the loading scene and the title scene entirely in code. Both builders follow one path:
 * sceneParts makes the camera and an inactive canvas and controller, the builder adds its scene
 * component and fills that component's fields with the widgets it creates, and finish attaches the
 * shared parts and activates everything. Until finish runs, the scene should not be expected to
 * react, so new widgets and fields belong before that call. Widgets call back into the scene
 * through the controller object and a method name given as a string, which the compiler does not
 * check against the scene class.
 */
#include "layouts/title_layouts.h"

#include <algorithm>

#include "core/my_utils.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/game_manager_scenes.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/my_object.h"
#include "layouts/account_layouts.h"
#include "layouts/base_scene_parts.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/title/loading_scene.h"
#include "scenes/title/main_scene.h"

using engine::GameObject;
using engine::Vec2;

namespace {

using layout::rect;

// The sheet every title picture comes from.
const std::string kSheet = "title_atlas";

// Makes a text that starts empty and shrinks to fit its rect, from `fontSize` down to 12, so
// `fontSize` should not be below 12. With a key the text comes from the translation; with an empty
// key the caller sets it, or the scene does through the field it is given.
engine::Text& label(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                    const std::string& key, int fontSize, const engine::Color& color,
                    engine::TextAnchor align) {
  GameObject& obj = rect(name, &parent, anchor, pivot, pos, size);
  engine::Text& t = layout::text(obj, "", fontSize, color, align);
  t.resizeTextForBestFit = true;
  t.resizeTextMaxSize = fontSize;
  t.resizeTextMinSize = 12;
  if (!key.empty()) layout::translated(obj, key);
  return t;
}

// Adds a shadow to the lower right of the text, deeper for large type: the game name at 80 gets
// {3, -3}, a subtitle at 24 gets {2, -2}. It reads the font size at the time of the call, so set
// the size first.
void outlined(engine::Text& t) {
  auto& sh = t.gameObject().addComponent<engine::Shadow>();
  sh.effectColor = layout::kOutline;
  // Small CJK strokes blur under a deep shadow.
  const float d = t.fontSize() > 32 ? 3.0f : 2.0f;
  sh.effectDistance = {d, -d};
}

// A plain sheet in the dialogs' look with a title, a close button and a display panel.
MyDialog& sheet(GameObject& canvas, const std::string& name, const std::string& titleKey, Vec2 size,
                GameObject* scene, const std::string& closeMethod) {
  // The inner sizes derive from `size`: 20 is left free on either side, 66 above the content and
  // 84 below it for the close button. A sheet of 600 by 640 therefore has a content area of 560 by
  // 490. A sheet less than 150 high would give the content a negative height.
  GameObject& root = rect(name, &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  layout::panel(root, layout::kPanelFill, 6.0f);
  MyDialog& dlg = root.addComponent<MyDialog>();
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  GameObject& title =
      rect("Title", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {size.x - 40.0f, 40.0f});
  engine::Text& t = layout::text(title, "", 32, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  layout::translated(title, titleKey);
  dlg.lblTitle = &t;
  // Top-left pivots: a reset puts the panel at the content's top, an alignment centres it there.
  GameObject& content =
      rect("Content", &root, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -66.0f}, {size.x - 40.0f, size.y - 150.0f});
  // The dialog keeps both rects: `content` is the fixed area, and `displayPanel`, its child of the
  // same size, is the part that gets reset or aligned. Callers put their widgets in the display
  // panel so that they move along with it.
  dlg.content = &content;
  GameObject& panel =
      rect("Display Panel", &content, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, {size.x - 40.0f, size.y - 150.0f});
  dlg.displayPanel = &panel;
  // The close button calls the scene's own hide method, not the dialog, so `closeMethod` must name
  // a method of the controller's scene.
  MyButton& close = layout::sceneButton("Btn Close", &root, {0.5f, 0.0f}, {0.0f, 44.0f}, {220.0f, 56.0f},
                                        layout::kButtonFill, scene, closeMethod, "S_CLOSE", 24);
  dlg.btnClose = &close.gameObject();
  return dlg;
}

// Carries the three root objects from sceneParts through a builder to finish. The pointers are
// null until sceneParts fills them, and finish uses the controller and the canvas without a check.
struct SceneParts {
  GameObject* camera = nullptr;
  GameObject* canvas = nullptr;
  GameObject* controller = nullptr;
};

// Camera, canvas and the controller's object, all waiting for their fields: the controller is
// activated first (the managers and the save), then the canvas (whose widgets find their scene).
SceneParts sceneParts(const engine::Color& background) {
  SceneParts p;
  p.camera = &GameObject::create("MainCamera");
  p.camera->setPosition({0.0f, 0.0f, engine::Camera::kDefaultZ});
  p.camera->addComponent<engine::Camera>().backgroundColor = background;
  p.canvas = &engine::Canvas::create("UICanvas");
  p.canvas->setActive(false);
  p.controller = &GameObject::create(CommonConst::DEFAULT_SCENE_CONTROLLER_NAME);
  p.controller->setActive(false);
  return p;
}

// Fills the whole canvas and holds the scene's ordinary widgets. The title scene's credit and
// account sheets hang on the canvas directly, beside this container, so hiding it does not hide
// them.
GameObject& container(GameObject& canvas) {
  GameObject& c = GameObject::create("Container", &canvas);
  layout::stretch(c, 0.0f, 0.0f, 0.0f, 0.0f);
  return c;
}

// Call it last, once the scene component is on the controller and its fields are set. The scene is
// looked up by its base type, so one function serves both builders; the parts are attached while
// the objects are still inactive and thus wake together with the rest.
void finish(SceneParts& p) {
  if (auto* scene = p.controller->getComponent<BaseScene>()) BaseScenePartLayouts::attach(*scene);
  p.controller->setActive(true);
  p.canvas->setActive(true);
}

}  // namespace

// The town, its darkness and the glow are world objects seen by the camera, while the name and the
// tip are widgets on the canvas. The 2D lights are there for the town sprite, not for the texts.
void TitleLayouts::buildLoadingScene() {
  SceneParts parts = sceneParts(layout::kNightSky);
  LoadingScene& scene = parts.controller->addComponent<LoadingScene>();
  scene.UICanvas = parts.canvas;
  scene.bShowStatusBar = false;
  scene.bgmName = "loading_theme";
  scene.nextSceneName = "MainScene";
  scene.lightAppearSoundName = "light_appear_sound";
  scene.beginDelay = 0.5f;
  scene.processRoutineDelay = 0.8f;

  // The town at night; the light grows over it from the middle.
  GameObject& town = GameObject::create("Night Town");
  auto& sr = town.addComponent<engine::SpriteRenderer>();
  sr.sprite = MyUtils::getSpriteFromSheet("title_bg", kSheet);
  // A negative order keeps the town behind sprites that use the default order of 0.
  sr.sortingOrder = -10;
  town.setLocalScale({1.3f, 1.3f, 1.0f});
  GameObject& night = GameObject::create("Night");
  auto& dark = night.addComponent<engine::Light2D>();
  dark.lightType = engine::LightType::Global;
  dark.color = engine::Color(0.35f, 0.4f, 0.65f, 1.0f);
  // The global light is weak and bluish, so the town starts out dark and the warm point light
  // below stands out against it.
  dark.intensity = 0.3f;
  GameObject& light = GameObject::create("Light");
  light.setPosition({0.0f, 0.6f, 0.0f});
  auto& glow = light.addComponent<engine::Light2D>();
  glow.lightType = engine::LightType::Point;
  glow.color = engine::Color(1.0f, 0.8f, 0.45f, 1.0f);
  glow.intensity = 1.0f;
  glow.outerRadius = 4.5f;
  // The scene gets the light's object, so it can scale, move or switch the glow as a whole.
  scene.lightObj = &light;

  GameObject& box = container(*parts.canvas);
  scene.container = &box;
  engine::Text& name = label(box, "Game Name", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {600.0f, 100.0f},
                             "", 80, layout::kGoldText, engine::TextAnchor::MiddleCenter);
  // Set directly, because the label was made with an empty key and no translation will fill it in.
  name.setText("WAYMARKET");
  outlined(name);
  engine::Text& tip = label(box, "Loading Tip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {640.0f, 40.0f},
                            "S_LOADING_TIP", 24, layout::kTextLight, engine::TextAnchor::MiddleCenter);
  outlined(tip);
  finish(parts);
}

// The order of creation matters on the canvas: landscape first, then the tint, the container with
// the menu and footer, and the sheets at the end, so that what comes later is drawn over what came
// before.
void TitleLayouts::buildMainScene() {
  SceneParts parts = sceneParts(layout::kNightSky);
  MainScene& scene = parts.controller->addComponent<MainScene>();
  GameObject* target = parts.controller;
  GameObject& canvas = *parts.canvas;
  scene.UICanvas = &canvas;
  scene.bShowStatusBar = false;
  scene.bgmName = "title_theme";
  // The alpha values run from 0.12 to 0.35, so the landscape stays visible under the tint. The
  // array must be filled before the tint image is made below, which starts with its first colour.
  scene.bgColorArray = {engine::Color(1.0f, 0.85f, 0.65f, 0.22f), engine::Color(0.65f, 0.85f, 1.0f, 0.12f),
                        engine::Color(0.95f, 0.55f, 0.6f, 0.25f), engine::Color(0.25f, 0.3f, 0.6f, 0.35f)};

  // The window may have changed size since the last scene: measure the screen of its class.
  GameManagerScenes::initResolution();
  // The landscape, a little larger than the screen, drifting from its centred start; the tint above
  // it. Sized by the screen's height, so that on every screen its town stays below the subtitle.
  const Vec2 screen = MyUtils::getScreenSize();
  const float bgH = screen.y + TitleLayouts::TITLE_BG_EXTRA_HEIGHT;
  // The width follows the picture's aspect but is at least 24 more than the screen's. On a screen
  // 720 wide it is 744 or more, which leaves 12 or more spare on either side for the drift; a wide
  // screen may stretch the picture.
  const Vec2 bgSize{std::max(bgH * TitleLayouts::TITLE_BG_ASPECT, screen.x + 24.0f), bgH};
  GameObject& bgObj = rect("Bg Image", &canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, bgSize);
  auto& bgImage = bgObj.addComponent<engine::Image>();
  bgImage.sprite = MyUtils::getSpriteFromSheet("title_bg", kSheet);
  // A full-screen image would otherwise take the pointer's hits; the tint gets the same setting.
  bgImage.raycastTarget = false;
  // Anchor and pivot are the bottom-left corner, so centring a larger picture needs a negative
  // offset: a width of 744 on a screen of 720 gives x = -12. Vertically it is minus half of the
  // extra height.
  bgObj.getComponent<engine::RectTransform>()->anchoredPosition = {(screen.x - bgSize.x) / 2.0f,
                                                                   (screen.y - bgSize.y) / 2.0f};
  scene.bgImg = &bgImage;
  GameObject& tint = GameObject::create("Bg Color", &canvas);
  layout::stretch(tint, 0.0f, 0.0f, 0.0f, 0.0f);
  auto& tintImage = layout::image(tint, scene.bgColorArray[0]);
  tintImage.raycastTarget = false;
  scene.bgColor = &tintImage;

  GameObject& box = container(canvas);
  scene.container = &box;

  // Name and version.
  engine::Text& name = label(box, "Game Name", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -110.0f}, {640.0f, 100.0f},
                             "", 80, layout::kGoldText, engine::TextAnchor::MiddleCenter);
  name.setText("WAYMARKET");
  outlined(name);
  engine::Text& sub = label(box, "Subtitle", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -214.0f}, {640.0f, 36.0f},
                            "S_TITLE_SUBTITLE", 24, layout::kTextLight, engine::TextAnchor::MiddleCenter);
  outlined(sub);
  engine::Text& version = label(box, "Version", {0.0f, 1.0f}, {0.0f, 1.0f}, {12.0f, -10.0f}, {200.0f, 24.0f},
                                "", 16, layout::kTextLight, engine::TextAnchor::MiddleLeft);
  outlined(version);
  // The label was created empty; the scene writes the version through this field.
  scene.lblVersion = &version;

  // The account panel at the top right: the masked id and nickname, or the login button.
  MyButton& user = layout::iconButton("User Panel", &box, {1.0f, 1.0f}, {-150.0f, -44.0f}, {280.0f, 64.0f},
                                      layout::kPanelFill, target, "doClickUserPanel", "icon_user");
  GameObject& userObj = user.gameObject();
  scene.userPanel = &userObj;
  // The figure on the left, the texts beside it.
  if (auto* r = userObj.findChild("Image")->getComponent<engine::RectTransform>()) {
    // Both anchors get the same point, the middle of the left edge, so the figure keeps its own
    // size instead of stretching with the panel. This relies on iconButton making a child called
    // "Image"; the texts start at x = 60 to leave it room.
    r->anchorMin = r->anchorMax = {0.0f, 0.5f};
    r->anchoredPosition = {32.0f, 0.0f};
  }
  engine::Text& uid = label(userObj, "User", {0.0f, 1.0f}, {0.0f, 1.0f}, {60.0f, -6.0f}, {170.0f, 26.0f}, "",
                            24, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  // For the id and the nickname the scene receives the objects, not the Text components as with
  // the version, so it can switch them on and off directly. In the panel's 64 units the id takes
  // 32 to 58 from the bottom and the nickname 6 to 30, so they do not overlap.
  scene.lblUser = &uid.gameObject();
  engine::Text& nick = label(userObj, "Nickname", {0.0f, 0.0f}, {0.0f, 0.0f}, {60.0f, 6.0f}, {170.0f, 24.0f},
                             "", 16, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  scene.lblNickname = &nick.gameObject();
  GameObject& forbidden = layout::icon("Icon Forbidden", &userObj, "icon_forbidden", kSheet, {1.0f, 0.5f},
                                       {-22.0f, 0.0f}, {32.0f, 32.0f});
  scene.iconForbidden = &forbidden;
  // A child of the user panel that covers the same area as the id and nickname, so the scene has
  // to show one or the other.
  MyButton& login = layout::sceneButton("Btn Login", &userObj, {0.0f, 0.5f}, {150.0f, 0.0f}, {170.0f, 48.0f},
                                        layout::kAccentFill, target, "showLoginDialog", "S_LOGIN", 24);
  scene.btnLogin = &login;
  MyButton& reconnect =
      layout::sceneButton("Btn Reconnect", &box, {1.0f, 1.0f}, {-150.0f, -110.0f}, {280.0f, 48.0f},
                          layout::kAccentFill, target, "doReconnect", "S_RECONNECT", 24);
  scene.btnReconnect = &reconnect;

  // The main menu: enter, then two columns of buttons.
  GameObject& menu =
      rect("Main Menu Panel", &box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -30.0f}, {560.0f, 420.0f});
  scene.mainMenuPanel = &menu;
  MyButton& enter =
      layout::sceneButton("Btn Enter", &menu, {0.5f, 1.0f}, {0.0f, -44.0f}, {420.0f, 80.0f},
                          layout::kAccentFill, target, "processEnterRoutine", "S_ENTER_SHOP", 40);
  scene.btnEnter = &enter;
  // One table row per button, used for the menu and for the footer links. `sprite` may be "" for a
  // button without an icon but must not be null, because the menu loop reads its first character
  // to choose the builder.
  struct Entry {
    const char* name;
    const char* method;
    const char* sprite;
    const char* key;
    engine::Color color;
  };
  const Entry entries[] = {
      {"Btn Setting", "showSettingDialog", "icon_setting", "S_MENU_SETTING", layout::kButtonFill},
      {"Btn Language", "doShowLanguageDlg", "icon_language", "S_MENU_LANGUAGE", layout::kButtonFill},
      {"Btn Music", "doSwitchMusicVolume", "icon_music", "S_MENU_MUSIC", layout::kButtonFill},
      {"Btn SFX", "doSwitchSoundEffectVolume", "icon_sfx", "S_MENU_SOUND", layout::kButtonFill},
      {"Btn Credit", "doCredit", "", "S_MENU_CREDIT", layout::kButtonFill},
      {"Btn Story", "doViewStory", "", "S_MENU_STORY", layout::kButtonFill},
      {"Btn Restart", "doRestart", "", "S_MENU_RESTART", layout::kDangerFill},
      {"Btn Exit", "doExit", "", "S_MENU_EXIT", layout::kDangerFill},
  };
  // The count and the indices 2, 3 and 4 used below are tied to the order of the table. Inserting
  // or moving a row means adjusting them, or the scene's music, sound and credit fields will point
  // at the wrong buttons.
  for (int i = 0; i < 8; ++i) {
    const Entry& e = entries[i];
    // Even indices go left and odd ones right, and i / 2 is the row. Entry 3 lands at {140, -210}
    // and entry 7 at {140, -350}. Buttons of 260 by 56 at these steps leave gaps of 20 across and
    // 14 down.
    const Vec2 pos{i % 2 == 0 ? -140.0f : 140.0f, -140.0f - 70.0f * static_cast<float>(i / 2)};
    const Vec2 size{260.0f, 56.0f};
    MyButton& b = *e.sprite ? layout::iconButton(e.name, &menu, {0.5f, 1.0f}, pos, size, e.color, target,
                                                 e.method, e.sprite, e.key, 24)
                            : layout::sceneButton(e.name, &menu, {0.5f, 1.0f}, pos, size, e.color, target,
                                                  e.method, e.key, 24);
    if (i == 2) scene.btnMusic = &b;
    if (i == 3) scene.btnSFX = &b;
    // Just the two switches get a state badge. Their name is squeezed between the icon, for which
    // 56 + 4 = 60 units are kept free on the left, and the badge on the right.
    if (i == 2 || i == 3) {
      // The switch's state in words beside its name, so on and off read at a glance.
      GameObject& state =
          rect("State", &b.gameObject(), {1.0f, 0.5f}, {1.0f, 0.5f},
               {-TitleLayouts::SWITCH_STATE_INSET, 0.0f}, {TitleLayouts::SWITCH_STATE_WIDTH, 36.0f});
      layout::panel(state, layout::kTextDark, 2.0f);
      GameObject& stateText = GameObject::create("Text", &state);
      layout::stretch(stateText, 2.0f, 2.0f, 2.0f, 2.0f);
      engine::Text& st =
          layout::text(stateText, "", 18, layout::kTextLight, engine::TextAnchor::MiddleCenter);
      // The word is empty here and its length depends on the language, so it may shrink from 18 to
      // 10 to stay inside the small badge.
      st.resizeTextForBestFit = true;
      st.resizeTextMaxSize = 18;
      st.resizeTextMinSize = 10;
      // The name ends a gap short of the badge, so that no language's word touches it.
      if (GameObject* name = b.gameObject().findChild("Text"))
        layout::stretch(*name, size.y + 4.0f,
                        TitleLayouts::SWITCH_STATE_INSET + TitleLayouts::SWITCH_STATE_WIDTH +
                            TitleLayouts::SWITCH_LABEL_GAP,
                        2.0f, 2.0f);
    }
    if (i == 4) scene.btnCredit = &b;
  }
  engine::Text& lang = label(box, "Lang", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -228.0f}, {400.0f, 28.0f}, "",
                             16, layout::kTextLight, engine::TextAnchor::MiddleCenter);
  outlined(lang);
  scene.lblLang = &lang;

  // The footer: the links to the web pages and the players' pages, the licence and privacy pages and
  // the console, in one row; the scene spaces the ones it shows evenly (MainScene::layoutFooter).
  constexpr float kFooterY = TitleLayouts::FOOTER_Y;
  // The pivot is the panel's centre, so kFooterY is the middle line of the row, and the link
  // buttons are placed relative to that centre.
  GameObject& social =
      rect("Social Media Panel", &box, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, kFooterY}, {600.0f, 52.0f});
  scene.socialMediaPanel = &social;
  const Entry links[] = {
      {"Btn Website", "doWebsite", "", "S_WEBSITE", layout::kPanelFill},
      {"Btn Contact", "doContact", "", "S_CONTACT", layout::kPanelFill},
      {"Btn Facebook", "doFacebook", "", "S_SOCIAL_PAGE", layout::kPanelFill},
      {"Btn Twitter", "doTwitter", "", "S_SOCIAL_NEWS", layout::kPanelFill},
      {"Btn Discord", "doDiscord", "", "S_SOCIAL_CHAT", layout::kPanelFill},
  };
  for (int i = 0; i < 5; ++i) {
    // Five buttons 122 apart, from -244 to 244, centred on the panel with gaps of 8. The last
    // argument is 1 for the contact button and 0 for the others; the contact button in the account
    // sheet uses the same method with 2.
    MyButton& b = layout::sceneButton(links[i].name, &social, {0.5f, 0.5f}, {-244.0f + 122.0f * i, 0.0f},
                                      {114.0f, 48.0f}, links[i].color, target, links[i].method, links[i].key,
                                      16, i == 1 ? 1 : 0);
    if (i == 2) scene.btnFacebook = &b;
    if (i == 3) scene.btnTwitter = &b;
  }
  // This button and the two after it all start at x = 0, on top of one another; their final x
  // comes from the scene's footer layout, and just the height and size given here are meant to
  // last.
  MyButton& eula = layout::sceneButton("Btn EULA", &box, {0.5f, 0.0f}, {0.0f, kFooterY}, {114.0f, 48.0f},
                                       layout::kPanelFill, target, "doEULA", "S_EULA", 16);
  scene.btnEULA = &eula;
  MyButton& privacy =
      layout::sceneButton("Btn Privacy", &box, {0.5f, 0.0f}, {0.0f, kFooterY}, {114.0f, 48.0f},
                          layout::kPanelFill, target, "doPrivacyPolicy", "S_PRIVACY", 16);
  scene.btnPrivacy = &privacy;
  MyButton& console =
      layout::iconButton("Btn Console", &box, {0.5f, 0.0f}, {0.0f, kFooterY}, {114.0f, 48.0f},
                         layout::kPanelFill, target, "doShowConsole", "icon_console", "S_MENU_CONSOLE", 16);
  scene.btnConsole = &console;

  // The small print; seven taps in a row open the console.
  GameObject& copyright = rect("Copyright", &box, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {500.0f, 24.0f});
  engine::Text& small =
      layout::text(copyright, "(c) 2026 Waymarket", 16, layout::kTextLight, engine::TextAnchor::MiddleCenter);
  // The button below has no image of its own, so the text itself must catch the taps. Without this
  // the tap counter would not be reached.
  small.raycastTarget = true;
  outlined(small);
  auto& tap = copyright.addComponent<MyButton>();
  tap.targetObject = target;
  tap.targetMethodName = "doTriggerConsole";
  // Sound and press effect are off, so a tap on the small print gives no sign that it is a button.
  tap.bPlaySound = false;
  tap.bPlayPressEffect = false;
  copyright.addComponent<MyObject>();
  scene.lblCopyright = &small;

  GameObject& notifier =
      rect("Share Reward Notifier", &box, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f});
  // Carries no graphic and starts inactive; the scene just gets a handle to it.
  notifier.setActive(false);
  scene.shareRewardNotifier = &notifier;

  // The credits sheet and the account sheet.
  MyDialog& credit =
      sheet(canvas, "Credit Dialog", "S_CREDIT_TITLE", {600.0f, 640.0f}, target, "hideCreditDialog");
  // Parented to the display panel, not the dialog, so the text follows when the panel is moved. It
  // fills the panel's width, with 50 units kept free above and below.
  GameObject& creditText = GameObject::create("Credit", credit.displayPanel.get());
  layout::stretch(creditText, 0.0f, 0.0f, 50.0f, 50.0f);
  engine::Text& ct = layout::text(creditText, "", 16, layout::kTextDark, engine::TextAnchor::UpperCenter);
  ct.lineSpacing = 1.1f;
  scene.lblCredit = &ct;
  scene.creditDlg = &credit;

  MyDialog& info =
      sheet(canvas, "User Info Dialog", "S_ACCOUNT", {560.0f, 460.0f}, target, "hideUserInfoDialog");
  // For this sheet the panel measures 520 by 310. The four buttons hang from its top edge in steps
  // of 70, and the serial panel takes the lowest 32 units.
  GameObject* infoPanel = info.displayPanel.get();
  MyButton& nickBtn =
      layout::sceneButton("Btn Change Nickname", infoPanel, {0.5f, 1.0f}, {0.0f, -40.0f}, {360.0f, 56.0f},
                          layout::kButtonFill, target, "doChangeNickname", "S_CHANGE_NICKNAME", 24);
  // The nickname button is the one of these four that the scene keeps a field for; the other three
  // are reached just through the methods they call.
  scene.btnChangeNickname = &nickBtn;
  layout::sceneButton("Btn Contact", infoPanel, {0.5f, 1.0f}, {0.0f, -110.0f}, {360.0f, 56.0f},
                      layout::kButtonFill, target, "doContact", "S_CONTACT", 24, 2);
  layout::sceneButton("Btn Delete Account", infoPanel, {0.5f, 1.0f}, {0.0f, -180.0f}, {360.0f, 56.0f},
                      layout::kDangerFill, target, "doDeleteAccount", "S_DELETE_ACCOUNT", 24);
  layout::sceneButton("Btn Logout", infoPanel, {0.5f, 1.0f}, {0.0f, -250.0f}, {360.0f, 56.0f},
                      layout::kButtonFill, target, "doLogout", "S_LOGOUT", 24);
  GameObject& serial =
      rect("Serial Panel", infoPanel, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {360.0f, 32.0f});
  engine::Text& remain = layout::text(serial, "", 16, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  // Hidden at first; the scene gets both the panel, to show it, and the text inside, to fill in
  // the remaining time.
  serial.setActive(false);
  scene.serialPanel = &serial;
  scene.lblSerialRemainTime = &remain;
  scene.userInfoDlg = &info;
  // Adds the login and register sheets to the same canvas while it is still inactive, so they have
  // to come before finish like the rest.
  AccountLayouts::buildLoginAndRegister(canvas, scene);
  finish(parts);
}
