#pragma once
// A small particle system: particles born at a rate or in bursts from a circle, flying at a start
// speed in a cone, pulled by gravity, fading and shrinking over their life. Seeded from
// engine::Random, so tests see the same particles.
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

struct ParticleMain {
  float duration = 1.0f;
  bool looping = true;
  float startLifetime = 1.0f;
  float startSpeed = 2.0f;
  float startSize = 0.2f;
  Color startColor = Color::white();
  float gravityModifier = 0.0f;  // times 9.81 units a second squared, downward
  int maxParticles = 200;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
};

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vec2 position;  // world
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 0.2f;
    Color color;
  };

  ParticleMain main;
  float rateOverTime = 10.0f;  // particles a second while playing
  int burstCount = 0;          // particles at the start of each cycle
  float shapeRadius = 0.0f;    // births within this circle
  float coneAngle = 360.0f;    // degrees around "up" (0 straight up, 360 all around)
  Color endColor = Color(1, 1, 1, 0);
  float endSizeFactor = 1.0f;
  std::shared_ptr<Sprite> sprite;  // nullptr: squares

  void play();
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  // Births `count` particles now.
  void emit(int count);
  bool isPlaying() const { return playing_; }
  // Playing or with particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Moves the simulation on (the frame calls it).
  void simulate(float dt);

  void onStarted() override;
  void onFrame() override;
  Bounds bounds() const override;
  void draw(DrawContext& ctx) override;
  std::unique_ptr<Component> clone() const override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
