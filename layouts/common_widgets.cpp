/*
 * Registers the small shared widgets as templates: toasts, indicators, a progress bar, tooltips
 * and simple effects. The builders put objects together from a few local helpers, then add the
 * behaviour component and hand it references to the parts it drives. Art comes from one sprite
 * sheet through WidgetArt::sprite. registerAll also registers the flying UI and the transitions,
 * so one call before the first use of a template covers them too.
 */
#include "layouts/common_widgets.h"

#include "core/common_const.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/template.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/effects_color.h"
#include "framework/effects_drawing.h"
#include "framework/effects_motion.h"
#include "framework/effects_text.h"
#include "framework/indicator.h"
#include "framework/my_button.h"
#include "framework/text_widgets.h"
#include "framework/toast.h"
#include "framework/tooltip.h"
#include "layouts/flying_ui.h"
#include "layouts/transitions.h"

// Names are plain strings looked up in the default sheet, so a renamed sprite has to be changed at
// its callers as well.
std::shared_ptr<engine::Sprite> WidgetArt::sprite(const std::string& name) {
  return engine::SpriteSheets::sprite("Images/" + CommonConst::SPRITE_SHEET_DEFAULT, name);
}

namespace {
using engine::GameObject;
using engine::Vec2;

// Call it once per object and before any getComponent for the RectTransform: the toast and the
// tooltip dereference that result without a test. It returns the rect so that a position or
// stretch can be chained on.
engine::RectTransform& rect(GameObject& obj, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  auto& rt = obj.addComponent<engine::RectTransform>();
  rt.pivot = pivot;
  rt.setSize(size);
  return rt;
}

GameObject& child(GameObject& parent, const std::string& name) {
  return GameObject::create(name, &parent);
}

engine::Image& image(GameObject& obj, const std::string& spriteName, engine::Color color) {
  auto& img = obj.addComponent<engine::Image>();
  img.sprite = WidgetArt::sprite(spriteName);
  img.color = color;
  return img;
}

// Leaves the string empty and the alignment at its default; callers set the alignment themselves.
engine::Text& uiText(GameObject& obj, int size, engine::Color color) {
  auto& t = obj.addComponent<engine::Text>();
  t.setFont(engine::Fonts::get(engine::Fonts::kPixelFont));
  t.setFontSize(size);
  t.color = color;
  return t;
}

// Starts at 0, so the image shows nothing until its indicator raises the amount towards 1.
void fill(engine::Image& img, engine::FillMethod method) {
  img.type = engine::ImageType::Filled;
  img.fillMethod = method;
  img.setFillAmount(0);
}

// The lambdas capture nothing, so they stay valid after this function returns. They add a
// RectTransform to the root themselves and so expect one without it.
void registerCommon() {
  // Its position marks its top-right corner, so toasts hang from the corner and stack downwards.
  engine::Templates::add("Common/GrowlMessage", [](GameObject& root) {
    rect(root, {260, 40}, {1, 1});
    // Its alpha applies to the background and the text together, so the toast can fade as one
    // piece.
    root.addComponent<engine::CanvasGroup>();
    auto& bg = image(root, "white_block", WidgetArt::kPanel);
    GameObject& text = child(root, "Text");
    rect(text, {240, 30}).stretch();
    // The insets replace the size given above: 10 on every side of a 260 by 40 toast leaves 240 by
    // 20. They come after stretch because they are measured from the parent's edges.
    text.getComponent<engine::RectTransform>()->setInsets(10, 10, 10, 10);
    auto& t = uiText(text, 18, WidgetArt::kPaper);
    t.alignment = engine::TextAnchor::MiddleLeft;
    text.addComponent<engine::Shadow>().setEnabled(false);
    auto& g = root.addComponent<GrowlMessage>();
    g.imgObj = engine::Ref<engine::Image>(bg);
    g.textObj = engine::Ref<engine::Text>(t);
    // A tap removes the toast.
    auto& b = root.addComponent<MyButton>();
    // The handler is named by a string, so the compiler will not notice if the method is renamed.
    b.targetMethodName = "didClick";
    b.bPlaySound = false;
    b.bPlayPressEffect = false;
  });
  engine::Templates::add("Common/PressingIndicator", [](GameObject& root) {
    rect(root, {48, 48});
    GameObject& ring = child(root, "Image");
    rect(ring, {48, 48});
    auto& img = image(ring, "circle_pixeled", WidgetArt::kPaper);
    fill(img, engine::FillMethod::Radial360);
    // The ring takes no raycasts, so it does not block a press on whatever lies under it.
    img.raycastTarget = false;
    root.addComponent<MyPressingIndicator>().imgComp = engine::Ref<engine::Image>(img);
  });
  engine::Templates::add("Common/LoadingIndicator", [](GameObject& root) {
    rect(root, {40, 40});
    GameObject& ring = child(root, "Image");
    rect(ring, {40, 40});
    auto& img = image(ring, "circle_pixeled", WidgetArt::kPaper);
    fill(img, engine::FillMethod::Radial360);
    img.raycastTarget = false;
    root.addComponent<MyLoadingIndicator>().imgComp = engine::Ref<engine::Image>(img);
  });
  engine::Templates::add("Common/AnimatingTextMaskBlock", [](GameObject& root) {
    rect(root, {200, 60});
    image(root, "white_block", WidgetArt::kShade);
    GameObject& icon = child(root, "Icon");
    // Measured from the centre of the 200 wide root, the icon covers -82 to -58 and the text -55
    // to 85, so they stay clear of each other.
    rect(icon, {24, 24}).anchoredPosition = {-70, 0};
    image(icon, "icon_coin", engine::Color::white());
    icon.addComponent<MyRotater>();
    GameObject& text = child(root, "Text");
    rect(text, {140, 40}).anchoredPosition = {15, 0};
    auto& t = uiText(text, 20, WidgetArt::kPaper);
    t.alignment = engine::TextAnchor::MiddleLeft;
    auto& m = root.addComponent<MyAnimatingTextMaskBlock>();
    m.imgobj = engine::Ref<GameObject>(icon);
    m.txtobj = engine::Ref<engine::Text>(t);
  });
}

void registerGui() {
  engine::Templates::add("GUI/ProgressBar", [](GameObject& root) {
    rect(root, {400, 28});
    image(root, "white_block", WidgetArt::kInk);
    GameObject& bar = child(root, "Bar");
    // The pivot is the left edge, placed at the left end of the 400 wide track, so a change of
    // width moves the right end alone. At half width the bar runs from -200 to 0.
    rect(bar, {400, 28}, {0, 0.5f}).anchoredPosition = {-200, 0};
    image(bar, "white_block", WidgetArt::kBar);
    GameObject& label = child(root, "Label");
    rect(label, {400, 28});
    auto& t = uiText(label, 18, WidgetArt::kPaper);
    t.alignment = engine::TextAnchor::MiddleCenter;
    GameObject& icon = child(root, "Image");
    rect(icon, {32, 32}).anchoredPosition = {-200, 24};
    image(icon, "icon_coin", engine::Color::white());
    auto& anim = icon.addComponent<MyImageAnimation>();
    auto& pb = root.addComponent<MyProgressBar>();
    pb.bar = engine::Ref<GameObject>(bar);
    pb.lblText = engine::Ref<engine::Text>(t);
    pb.animImage = engine::Ref<MyImageAnimation>(anim);
    // The same position the icon was given above; change both together, or the icon's starting
    // place and the one the bar works from will differ.
    pb.animImgPos = {-200, 24};
    pb.bShiftImage = true;
  });
  engine::Templates::add("GUI/Icon_Text_Template", [](GameObject& root) {
    rect(root, {100, 32});
    GameObject& icon = child(root, "Image");
    // Within a root reaching from -50 to 50, the icon covers -50 to -22 and the text -18 to 48.
    // Both have left pivots, so a wider text grows to the right.
    rect(icon, {28, 28}, {0, 0.5f}).anchoredPosition = {-50, 0};
    image(icon, "icon_gold", engine::Color::white());
    GameObject& text = child(root, "Text");
    rect(text, {66, 32}, {0, 0.5f}).anchoredPosition = {-18, 0};
    // Its figures stand on the light windows (the confirmations' costs).
    uiText(text, 20, WidgetArt::kInk).alignment = engine::TextAnchor::MiddleLeft;
  });
  engine::Templates::add("GUI/TooltipUI", [](GameObject& root) {
    // The pivot is the bottom left corner, so a larger tooltip extends to the right and upwards.
    rect(root, {Tooltip::UI_MIN_WIDTH, 36}, {0, 0});
    GameObject& bubble = child(root, "BG");
    rect(bubble, {Tooltip::UI_MIN_WIDTH, 36}).stretch();
    image(bubble, "white_block", engine::Color::white());
    bubble.addComponent<engine::Shadow>();
    GameObject& text = child(root, "Text");
    rect(text, {Tooltip::UI_MIN_WIDTH, 36}).stretch();
    text.getComponent<engine::RectTransform>()->setInsets(Tooltip::UI_PADDING, Tooltip::UI_PADDING, 2, 2);
    auto& t = uiText(text, Tooltip::UI_DEFAULT_MAX_FONT_SIZE, WidgetArt::kInk);
    t.alignment = engine::TextAnchor::MiddleCenter;
    // Best fit shrinks the font when the text does not fit its rect; the maximum keeps short texts
    // from growing beyond the default size.
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = Tooltip::UI_DEFAULT_MAX_FONT_SIZE;
    auto& tip = root.addComponent<Tooltip>();
    // The parts are held as GameObjects because the same Tooltip component also serves the world
    // version below, where they carry a SpriteRenderer and a TextMesh. The triangle stays unset
    // here, as this version has none.
    tip.imgobj = engine::Ref<GameObject>(bubble);
    tip.txtobj = engine::Ref<GameObject>(text);
  });
  engine::Templates::add("GUI/Tooltip", [](GameObject& root) {
    // Built from sprites and a text mesh with no RectTransform, so this tooltip stands in the
    // world and not on a canvas.
    GameObject& bubble = child(root, "BG");
    auto& bs = bubble.addComponent<engine::SpriteRenderer>();
    bs.sprite = WidgetArt::sprite("white_block");
    GameObject& tri = child(root, "Triangle");
    tri.setLocalScale({0.25f, 0.25f, 1});
    auto& ts = tri.addComponent<engine::SpriteRenderer>();
    ts.sprite = WidgetArt::sprite("check_point");
    GameObject& text = child(root, "Text");
    auto& tm = text.addComponent<engine::TextMesh>();
    tm.setFont(engine::Fonts::get(engine::Fonts::kPixelFont));
    // Scales the glyphs down to world units, so the font size can stay a large number and the
    // letters remain sharp.
    tm.setCharacterSize(0.01f);
    tm.setFontSize(Tooltip::DEFAULT_MAX_FONT_SIZE);
    tm.color = WidgetArt::kInk;
    text.addComponent<AutoWrapTextMesh>();
    auto& tip = root.addComponent<Tooltip>();
    tip.imgobj = engine::Ref<GameObject>(bubble);
    tip.triangle = engine::Ref<GameObject>(tri);
    tip.txtobj = engine::Ref<GameObject>(text);
    // The same constant as the text mesh's font size above, so the text starts out at the largest
    // size allowed.
    tip.maxFontSize = Tooltip::DEFAULT_MAX_FONT_SIZE;
  });
}

void registerRoot() {
  // The pointing arrow of tutorials: it bobs up and down unless told to keep still.
  engine::Templates::add("Indicator", [](GameObject& root) {
    rect(root, {48, 48});
    // The arrow points at things to be tapped, so it must not catch the tap itself.
    image(root, "icon_vvv", engine::Color::white()).raycastTarget = false;
    auto& shaker = root.addComponent<MyShaker>();
    shaker.direction = MyShaker::Direction::Vertical;
    shaker.speed = 8.0f;
    shaker.distance = 30.0f;
  });
  engine::Templates::add("Flash Panel", [](GameObject& root) {
    // Stretching ties the panel to its parent's edges, so it covers the parent whatever its size.
    rect(root, {640, 1136}).stretch();
    image(root, "white_block", engine::Color::white()).raycastTarget = false;
    auto& f = root.addComponent<MyFlash>();
    f.interval = 0.06f;
    // The two colours differ in alpha alone, so the flash goes between a white haze and nothing.
    // The image takes no raycasts, so input still gets through meanwhile.
    f.color1 = engine::Color(1, 1, 1, 0.6f);
    f.color2 = engine::Color(1, 1, 1, 0.0f);
  });
  engine::Templates::add("Anim/Halo", [](GameObject& root) {
    rect(root, {96, 96});
    // Partly transparent and outside hit testing, so what lies behind the halo stays visible and
    // can still be pressed.
    image(root, "circle_pixeled", engine::Color(1.0f, 0.9f, 0.45f, 0.7f)).raycastTarget = false;
    auto& r = root.addComponent<MyRotater>();
    r.speed = 2.0f;
  });
}
}  // namespace

// This just records builders; the widgets themselves are made later, when a template is used.
void CommonWidgetLayouts::registerAll() {
  registerCommon();
  registerGui();
  registerRoot();
  FlyingUILayouts::registerAll();
  TransitionLayouts::registerAll();
}
