#include "layouts/village_object_layouts.h"

#include "core/my_utils.h"
#include "engine/collider.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/effects_drawing.h"
#include "scenes/village/village_scene.h"

using engine::GameObject;
using engine::Vec2;

namespace {
// An empty plot's mask (212, 55, 29 at alpha 150).
constexpr engine::Color kGridMaskColor{212.0f / 255.0f, 55.0f / 255.0f, 29.0f / 255.0f, 150.0f / 255.0f};
// The person icon drawn a little narrower than the row's step, so that every icon of a long row
// stands apart from the next and can be counted.
std::shared_ptr<engine::Sprite> personIconSprite() {
  std::shared_ptr<engine::Sprite> art = MyUtils::getSpriteFromSheet("icon_person", "village_atlas");
  if (!art || art->w <= 0) return art;
  auto sp = std::make_shared<engine::Sprite>(*art);
  // Icons are made at half scale, a row step of 0.1 apart.
  sp->pixelsPerUnit = static_cast<float>(art->w) * 0.5f / VillageScene::PERSON_ICON_WIDTH;
  return sp;
}
}  // namespace

GameObject& VillageObjectLayouts::build(VillageObject::Kind kind, const std::string& name, engine::Vec2 pos,
                                        GameObject* parent, int depth, const std::string& spriteName) {
  GameObject& obj = GameObject::create(name, parent);
  obj.setPosition({pos.x, pos.y, static_cast<float>(depth)});
  auto& sr = obj.addComponent<engine::SpriteRenderer>();
  if (!spriteName.empty()) sr.sprite = MyUtils::getSpriteFromSheet(spriteName, "village_atlas");
  sr.sortingOrder = -depth;
  // Click areas a little inside their plot: neighbours never touch, which keeps the contact pairs
  // (and the cost of a rebuild) down to one per plot.
  const float side =
      kind == VillageObject::Kind::Grid ? VillageScene::GRID_PITCH - 0.02f : VillageScene::GRID_PITCH - 0.08f;
  obj.addComponent<engine::BoxCollider>(Vec2{side, side});
  if (kind == VillageObject::Kind::Grid) {
    GameObject& mask = GameObject::create("Mask", &obj);
    mask.setLocalPosition({0.0f, 0.0f, -0.01f});
    auto& m = mask.addComponent<engine::SpriteRenderer>();
    m.sprite = MyUtils::getSpriteFromSheet("grid_mask", "village_atlas");
    m.color = kGridMaskColor;
    m.sortingOrder = 1;
    mask.setActive(false);
  } else if (kind == VillageObject::Kind::Building) {
    GameObject& plate = GameObject::create("Name Panel", &obj);
    plate.setLocalPosition({0.0f, -0.5f, -0.05f});
    auto& bg = plate.addComponent<engine::SpriteRenderer>();
    bg.sprite = MyUtils::getSpriteFromSheet("name_plate", "village_atlas");
    bg.sortingOrder = 40;
    GameObject& label = GameObject::create("Name", &plate);
    auto& tm = label.addComponent<engine::TextMesh>();
    // Sized so that a long name with its level stays on its own plot.
    tm.setFontSize(32);
    tm.setCharacterSize(0.045f);
    tm.setAnchor(engine::TextAnchor::MiddleCenter);
    tm.setAlignment(engine::TextAlignment::Center);
    tm.sortingOrder = 41;
    plate.setActive(false);
    GameObject& caution = GameObject::create("Caution Panel", &obj);
    caution.setLocalPosition({0.0f, 0.45f, -0.05f});
    auto& icon = caution.addComponent<engine::SpriteRenderer>();
    icon.sprite = MyUtils::getSpriteFromSheet("caution", "village_atlas");
    icon.sortingOrder = 42;
    GameObject& clabel = GameObject::create("Caution", &caution);
    clabel.setLocalPosition({0.0f, 0.2f, 0.0f});
    auto& ctm = clabel.addComponent<engine::TextMesh>();
    ctm.setFontSize(28);
    ctm.setCharacterSize(0.042f);
    ctm.setAnchor(engine::TextAnchor::LowerCenter);
    ctm.setAlignment(engine::TextAlignment::Center);
    ctm.color = engine::Color(1.0f, 0.85f, 0.3f, 1.0f);
    ctm.sortingOrder = 43;
    caution.setActive(false);
    // The info panel: the product of a workshop and a row of person icons under the plate.
    GameObject& info = GameObject::create("Info Panel", &obj);
    info.setLocalPosition({0.0f, -0.3f, -0.06f});
    GameObject& item = GameObject::create("Item Panel", &info);
    item.setLocalPosition({0.42f, 0.42f, 0.0f});
    // A corner badge: the building stays in sight under it.
    item.setLocalScale({0.55f, 0.55f, 1.0f});
    auto& ibg = item.addComponent<engine::SpriteRenderer>();
    ibg.sprite = MyUtils::getSpriteFromSheet("item_frame", "village_atlas");
    ibg.sortingOrder = 44;
    GameObject& itemImage = GameObject::create("Image", &item);
    itemImage.setLocalScale({0.45f, 0.45f, 1.0f});
    itemImage.addComponent<engine::SpriteRenderer>().sortingOrder = 45;
    item.setActive(false);
    GameObject& person = GameObject::create("Icon Person Template", &info);
    auto& psr = person.addComponent<engine::SpriteRenderer>();
    psr.sprite = personIconSprite();
    psr.sortingOrder = 46;
    person.setActive(false);
    GameObject& icons = GameObject::create("Info Container", &info);
    icons.setLocalScale({VillageScene::PERSON_ROW_SCALE, VillageScene::PERSON_ROW_SCALE, 1.0f});
    info.setActive(false);
  }
  if (kind == VillageObject::Kind::Building || kind == VillageObject::Kind::Wild) {
    // Buildings loop their frames from a random start; trees shake once when clicked.
    auto& mia = obj.addComponent<MyImageAnimation>();
    mia.interval = kind == VillageObject::Kind::Building ? 0.5f : 0.15f;
    mia.bLoop = kind == VillageObject::Kind::Building;
    mia.bAutoReset = !mia.bLoop;
    mia.bStopped = !mia.bLoop;
    mia.delay = mia.bLoop ? MyUtils::random(1.0f) : 0.0f;
    if (mia.bLoop) {
      const std::string base =
          spriteName.size() > 2 ? spriteName.substr(0, spriteName.size() - 1) : spriteName;
      for (int i = 0; i < 3; ++i)
        mia.addSprite(MyUtils::getSpriteFromSheet(base + std::to_string(i), "village_atlas"));
    } else {
      for (int i : {1, 2, 0})
        mia.addSprite(MyUtils::getSpriteFromSheet("tree_" + std::to_string(i), "village_atlas"));
    }
  }
  return obj;
}
