/*
 * Checks particles, sprite animation, line bounds, lights, scene transitions and colour tweens by
 * driving time by hand and then reading state or pixels. Each test makes a Harness first, then
 * builds its objects through the engine's global calls. Time moves through the component itself
 * (simulate, advance) or through the harness, which runs transitions and tweens. What is drawn is
 * judged from captured frames, so those checks need a camera in the scene, and tests that register
 * scenes also hold a guard that resets the scene registry.
 */
#include <gtest/gtest.h>

#include "engine/callable.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/transition.h"
#include "engine/scene.h"
#include "engine/testing/harness.h"
#include "engine/tween_color.h"
#include "engine/ui/canvas.h"
#include "render_fixture.h"

using namespace engine;

namespace {
// Target for animation events: the call table maps the name "hit" to the method, which is how an
// event that carries only a name and a number reaches it. The table is static, so all counters
// share one, built on the first call.
struct Counter : Component {
  std::vector<int> hits;
  void hit(int n) { hits.push_back(n); }
  const CallTableBase* callTable() const override {
    static const CallTable<Counter> table{{"hit", &Counter::hit}};
    return &table;
  }
};

// Scenes registered by a test are gone after it.
struct SceneScope {
  // Declared before the Harness in a test, this is destroyed after it, so the reset runs once the
  // harness is gone.
  ~SceneScope() { SceneManager::reset(); }
};

// Captures the whole frame anew on each call, so it shows changes made since the last one. Pixels
// are rows of four bytes: in a frame 640 wide, (320, 10) starts at byte (10 * 640 + 320) * 4 =
// 26880. The point must lie inside the frame.
Color32 pixelAt(int x, int y) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!Screenshot::captureFrame(px, w, h)) return {};
  const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(ParticleSystem, BurstsFlyFallAndDieOnTime) {
  engine::testing::Harness h;
  Random::seed(7);
  GameObject& o = GameObject::create("Sparks");
  o.setPosition({1, 2, 0});
  auto& ps = o.addComponent<ParticleSystem>();
  ps.main.playOnAwake = false;
  ps.main.looping = false;
  ps.main.duration = 0.5f;
  ps.main.startLifetime = 1.0f;
  ps.main.startSpeed = 3.0f;
  ps.main.gravityModifier = 1.0f;
  ps.main.maxParticles = 12;
  ps.rateOverTime = 0;
  ps.burstCount = 20;
  ps.coneAngle = 0;  // straight up
  // The burst is born inside play(), since the count is read before any simulate(). The settings
  // above must therefore be in place by now.
  ps.play();
  EXPECT_EQ(ps.particleCount(), 12);  // capped
  ps.simulate(0.1f);
  for (const auto& p : ps.particles()) {
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4);
    EXPECT_GT(p.position.y, 2.0f);
    EXPECT_LT(p.velocity.y, 3.0f);  // gravity takes speed away
  }
  // 0.6 s in all: past the 0.5 s duration, so emission is over, but short of the 1 s lifetime, so
  // the particles live on. The next 0.5 s brings them to 1.1 s and ends them.
  ps.simulate(0.5f);
  EXPECT_FALSE(ps.isPlaying());  // one cycle, not looping
  EXPECT_TRUE(ps.isAlive());
  ps.simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isAlive());

  // A steady rate births that many a second, the same for the same seed.
  auto run = [&] {
    Random::seed(11);
    ps.clear();
    ps.burstCount = 0;
    ps.rateOverTime = 10;
    ps.main.looping = true;
    ps.main.maxParticles = 100;
    ps.coneAngle = 90;
    // The first run leaves the system looping, so it is stopped before being played again;
    // otherwise the second run would not begin from the same state.
    ps.stop();
    ps.play();
    for (int i = 0; i < 5; ++i) ps.simulate(0.1f);
    // The lambda returns by value, so the second run cannot alter the first one's particles. Ten a
    // second over 0.5 s gives five, and none reaches its 1 s lifetime.
    return ps.particles();
  };
  auto a = run(), b = run();
  ASSERT_EQ(a.size(), 5u);
  ASSERT_EQ(b.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
}

TEST(Animator, PlaysFramesReportsTimeAndCallsEventsOncePerPass) {
  engine::testing::Harness h;
  render_fixture::useSheet();
  auto ctrl = std::make_shared<AnimatorController>();
  // Three frames at 10 a second last 0.3 s; the event sits on frame 1, the second one, and passes
  // 5.
  AnimationState walk{
      "walk",
      {render_fixture::sprite("red"), render_fixture::sprite("blue"), render_fixture::sprite("split")},
      10.0f,
      true,
      {{1, "hit", 5}}};
  AnimationState die{"die", {render_fixture::sprite("blue"), render_fixture::sprite("red")}, 4.0f, false, {}};
  ctrl->states = {walk, die};
  AnimatorControllers::registerController("Animations/test", ctrl);
  GameObject& o = GameObject::create("Walker");
  auto& sr = o.addComponent<SpriteRenderer>();
  auto& counter = o.addComponent<Counter>();
  auto& anim = o.addComponent<Animator>();
  // Setting the controller already starts its first state and shows that state's first sprite,
  // before any advance().
  anim.setController(AnimatorControllers::get("Animations/test"));
  EXPECT_EQ(anim.currentStateName(), "walk");
  EXPECT_EQ(sr.sprite->name, "red");
  EXPECT_FLOAT_EQ(anim.currentStateLength(), 0.3f);

  struct Step {
    float dt;
    const char* sprite;
    size_t hits;
  };
  // The time adds up to 0.05, 0.11, 0.16, 0.26, 0.36 and 0.46 s. At 0.16 the event's frame is
  // still showing and must not fire again; 0.36 wraps to 0.06, back on red; 0.46 wraps to 0.16,
  // where the second pass fires its own hit.
  const Step steps[] = {{0.05f, "red", 0},  {0.06f, "blue", 1}, {0.05f, "blue", 1},
                        {0.1f, "split", 1}, {0.1f, "red", 1},   {0.1f, "blue", 2}};
  for (const Step& s : steps) {
    anim.advance(s.dt);
    EXPECT_EQ(sr.sprite->name, s.sprite);
    EXPECT_EQ(counter.hits.size(), s.hits);
  }
  EXPECT_EQ(counter.hits.back(), 5);
  // Normalized time keeps counting through loops: about 1.53 here, not 0.53.
  EXPECT_NEAR(anim.currentStateNormalizedTime(), 0.46f / 0.3f, 1e-4);

  // A state that does not loop stops on its last frame at a normalized time of 1.
  ASSERT_TRUE(anim.play("die"));
  anim.advance(2.0f);
  EXPECT_EQ(sr.sprite->name, "red");
  EXPECT_FLOAT_EQ(anim.currentStateNormalizedTime(), 1.0f);
  EXPECT_FALSE(anim.currentStateLength() > anim.currentStateNormalizedTime() * anim.currentStateLength());
  EXPECT_FALSE(anim.play("fly"));
  EXPECT_EQ(AnimatorControllers::get("Animations/none"), nullptr);
}

TEST(LineRenderer, BoundsCoverItsPointsAndWidth) {
  engine::testing::Harness h;
  GameObject& o = GameObject::create("Path");
  o.setPosition({10, 0, 0});
  auto& line = o.addComponent<LineRenderer>();
  line.setPositions({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}});
  line.startWidth = line.endWidth = 0.2f;
  Bounds b = line.bounds();
  // Points are in world space at first, so the object's x of 10 plays no part: 0 less half the
  // width of 0.2 is -0.1. In local space below it becomes 10 - 0.1 = 9.9.
  EXPECT_NEAR(b.min().x, -0.1f, 1e-5);
  EXPECT_NEAR(b.max().y, 1.1f, 1e-5);
  line.useWorldSpace = false;  // now relative to the object
  EXPECT_NEAR(line.bounds().min().x, 9.9f, 1e-5);
}

TEST(Effects, GlobalLightDimsTheWorldAndTransitionsCoverALoad) {
  SceneScope scenes;
  engine::testing::Harness h;
  render_fixture::useSheet();
  static int builds;
  // A static outlives the test body, so it is set back in case the test is repeated in one
  // process.
  builds = 0;
  auto build = [] {
    ++builds;
    GameObject& cam = GameObject::create("MainCamera");
    cam.addComponent<Camera>().orthographicSize = 5.68f;
    cam.getComponent<Camera>()->backgroundColor = Color::white();
  };
  SceneManager::registerScene("EffectsA", build);
  SceneManager::registerScene("EffectsB", build);
  SceneManager::loadNow("EffectsA");
  h.step();
  EXPECT_EQ(pixelAt(320, 568), (Color32{255, 255, 255, 255}));
  GameObject& lightObj = GameObject::create("Night");
  auto& light = lightObj.addComponent<Light2D>();
  light.color = Color(0.5f, 0.5f, 1.0f);
  const Color32 dim = pixelAt(320, 568);
  // Half of 255 is 127.5, so the tolerance admits either rounding; full blue leaves that channel
  // untouched.
  EXPECT_NEAR(dim.r, 128, 2);
  EXPECT_EQ(dim.b, 255);
  // The light has to go at once, or the white expected between the blinds would be dimmed.
  World::destroyNow(lightObj);

  // Blinds: half closed shows stripes, fully closed covers all, and the new scene loads under it.
  GameObject& screen = GameObject::create("BlindsTransition");
  auto& t = screen.addComponent<SceneTransition>();
  t.coverDuration = 0.5f;
  t.revealDuration = 0.5f;
  t.preferredBlindsHeight = 0.1f;
  ASSERT_TRUE(SceneChanger::loadScene("EffectsB", screen));
  h.advance(0.25);
  EXPECT_NEAR(t.coverage(), 0.5f, 0.05f);
  // In a frame 1136 rows high, a blind of 0.1 is about 114 rows and half closed covers about 57 of
  // them: row 10 is under it, row 100 is not.
  EXPECT_EQ(pixelAt(320, 10), (Color32{0, 0, 0, 255}));         // top of the first blind
  EXPECT_EQ(pixelAt(320, 100), (Color32{255, 255, 255, 255}));  // its open lower part
  // 0.55 s in all, just past the 0.5 s cover: the scene has been swapped and the reveal has barely
  // begun, so coverage is still high.
  h.advance(0.3);
  EXPECT_EQ(SceneManager::currentSceneName(), "EffectsB");
  EXPECT_EQ(builds, 2);
  EXPECT_GT(t.coverage(), 0.5f);
  // The Ref turns false when its object is destroyed; the plain references screen and t must not
  // be used after that.
  Ref<GameObject> screenRef = &screen;
  h.advance(1.0);
  EXPECT_FALSE(screenRef);  // gone once the new scene shows
  EXPECT_EQ(pixelAt(320, 100), (Color32{255, 255, 255, 255}));
  EXPECT_FALSE(SceneChanger::loadScene("Nowhere",
                                       GameObject::create("T").addComponent<SceneTransition>().gameObject()));
}

TEST(Effects, PixelateTurnsTheFrameIntoBlocks) {
  SceneScope scenes;
  engine::testing::Harness h;
  render_fixture::useSheet();
  GameObject::create("MainCamera").addComponent<Camera>().orthographicSize = 5.68f;
  GameObject& s = GameObject::create("Split");
  s.addComponent<SpriteRenderer>().sprite = render_fixture::sprite("split");
  s.setLocalScale({1.05f, 1, 1});
  GameObject& screen = GameObject::create("Pixelate");
  auto& t = screen.addComponent<SceneTransition>();
  t.kind = TransitionKind::Pixelate;
  t.maxPixelBlock = 64;
  std::vector<uint8_t> px;
  int w = 0, h2 = 0;
  ASSERT_TRUE(Screenshot::captureFrame(px, w, h2));
  // Reads the red byte only, and holds px and w by reference, so after the second capture it reads
  // the new frame.
  auto at = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4]; };
  EXPECT_NE(at(300, 568), at(340, 568));  // sharp: the halves differ
  SceneManager::registerScene("PixelTarget", [] {});
  // Drive coverage to about a half by hand: the block size grows with it.
  ASSERT_TRUE(SceneChanger::loadScene("PixelTarget", screen));
  h.advance(0.2);
  ASSERT_TRUE(Screenshot::captureFrame(px, w, h2));
  // Blocks grow from 1 pixel at no coverage to 64 at full. A coverage of 0.4 gives 1 + round(25.2)
  // = 26.
  const int block = 1 + static_cast<int>(std::lround(t.coverage() * 63));
  ASSERT_GT(block, 8);
  // Within one block every pixel has the same colour.
  const int bx = (320 / block) * block, by = (568 / block) * block;
  for (int y = by; y < by + block && y < h2; ++y)
    for (int x = bx; x < bx + block && x < w; ++x) EXPECT_EQ(at(x, y), at(bx, by));
}

TEST(Effects, DrawnComponentsTakeColourAndAlphaTweens) {
  engine::testing::Harness h;
  GameObject& o = GameObject::create("Tinted");
  auto& sr = o.addComponent<SpriteRenderer>();
  auto& text = o.addComponent<TextMesh>();
  GameObject& ui = GameObject::create("Panel");
  auto& group = ui.addComponent<CanvasGroup>();
  tweenColor(sr, Color(0, 0, 0, 1), 1.0f);
  tweenAlpha(text, 0.0f, 1.0f);
  tweenAlpha(group, 0.25f, 1.0f);
  h.advance(0.5);
  // Half way, whatever the easing: between the two ends.
  EXPECT_GT(sr.color.r, 0.05f);
  EXPECT_LT(sr.color.r, 0.95f);
  EXPECT_GT(text.color.a, 0.05f);
  EXPECT_LT(text.color.a, 0.95f);
  EXPECT_FLOAT_EQ(text.color.r, 1.0f);
  // 1.1 s in all, past the tweens' 1 s, so the end values must be met exactly and not overshot.
  h.advance(0.6);
  EXPECT_FLOAT_EQ(sr.color.g, 0.0f);
  EXPECT_FLOAT_EQ(group.alpha, 0.25f);
}
