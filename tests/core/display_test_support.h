#pragma once
// A headless world for the display helpers: a canvas, UI and world objects built in code, sprites
// cut from textures made in memory, and sprite sheets written to a scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/testing/harness.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace displaytest {

inline std::shared_ptr<engine::Sprite> makeSprite(int w, int h, float ppu = 100.0f, std::string name = "s") {
  auto tex =
      std::make_shared<engine::Texture>(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255));
  auto s = std::make_shared<engine::Sprite>();
  s->name = std::move(name);
  s->texture = tex;
  s->w = w;
  s->h = h;
  s->pixelsPerUnit = ppu;
  return s;
}

class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() { engine::Random::seed(11); }
  ~DisplayTest() override {
    engine::Routines::clear();
    engine::Tweens::clear();
    engine::World::clear();
    engine::Templates::reset();
    engine::SpriteSheets::clearSearchRoots();
    engine::SpriteSheets::unloadAll();
  }

  engine::GameObject& canvas() {
    if (!canvas_) canvas_ = &engine::Canvas::create("UICanvas");
    return *canvas_;
  }
  // A UI object under the canvas (or parent) with a rect of that size, pivot and anchors.
  engine::GameObject& ui(const std::string& name, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f},
                         engine::GameObject* parent = nullptr) {
    engine::GameObject& o = engine::GameObject::create(name, parent ? parent : &canvas());
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.pivot = pivot;
    rt.sizeDelta = size;
    return o;
  }
  // A world object with a sprite renderer of a w x h unit sprite.
  engine::GameObject& spriteObj(const std::string& name, float w, float h, engine::Vec3 pos = {}) {
    engine::GameObject& o = engine::GameObject::create(name);
    o.addComponent<engine::SpriteRenderer>().sprite =
        makeSprite(static_cast<int>(w * 100), static_cast<int>(h * 100));
    o.setPosition(pos);
    return o;
  }
  engine::Camera& camera(float ortho = 5.0f) {
    engine::GameObject& o = engine::GameObject::create("MainCamera");
    auto& c = o.addComponent<engine::Camera>();
    c.orthographicSize = ortho;
    return c;
  }
  // A sprite sheet "Images/<sheet>" holding the named sprites, each w x h pixels side by side.
  void writeSheet(const std::string& sheet, const std::vector<std::string>& names, int w = 4, int h = 4) {
    const std::string dir = scratch_ + "/Images";
    std::filesystem::create_directories(dir);
    const int total = w * static_cast<int>(names.size());
    engine::Texture::savePng(dir + "/" + sheet + ".png", total, h,
                             std::vector<uint8_t>(static_cast<size_t>(total) * h * 4, 255));
    std::ofstream json(dir + "/" + sheet + ".json");
    json << "{\"sprites\":[";
    for (size_t i = 0; i < names.size(); ++i)
      json << (i ? "," : "") << "{\"name\":\"" << names[i] << "\",\"rect\":[" << i * w << ",0," << w << ","
           << h << "]}";
    json << "]}";
    json.close();
    engine::SpriteSheets::clearSearchRoots();
    engine::SpriteSheets::addSearchRoot(scratch_);
    engine::SpriteSheets::unloadAll();
  }

  std::string scratch_ = ::testing::TempDir() + "wm_display_" + std::to_string(::getpid());
  engine::testing::Harness harness;
  engine::GameObject* canvas_ = nullptr;
};

inline void expectNear(engine::Vec2 a, engine::Vec2 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace displaytest
