/*
 * Simulates particles in world space and draws them as one batch of quads. Each frame simulate()
 * ages and moves the living, removes the expired, then births new ones through emit(), which
 * play() also uses for the opening burst. Stopping ends births by rate and cycle, while living
 * particles go on until their lifetime ends.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/time.h"

namespace engine {

std::unique_ptr<Component> ParticleSystem::clone() const {
  auto c = std::make_unique<ParticleSystem>(*this);
  c->particles_.clear();
  // A copied true would make play() return early on the clone, skipping its opening burst and the
  // reset of the cycle time and debt.
  c->playing_ = false;
  return c;
}

void ParticleSystem::onStarted() {
  if (main.playOnAwake) play();
}

void ParticleSystem::play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  if (burstCount > 0) emit(burstCount);
}

void ParticleSystem::stop(bool clearAll) {
  playing_ = false;
  if (clearAll) particles_.clear();
}

void ParticleSystem::emit(int count) {
  const Vec3 origin = gameObject().position();
  const Vec3 scale = gameObject().lossyScale();
  // At the cap the rest of the request is dropped: with 198 alive and a maximum of 200, emit(5)
  // adds 2.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
    Particle p;
    // The square root spreads births evenly over the circle's area: a random 0.25 lands at half
    // the radius, which encloses a quarter of the area.
    const float a = Random::range(0.0f, 6.2831853f), r = shapeRadius * std::sqrt(Random::value());
    p.position = {origin.x + std::cos(a) * r * scale.x, origin.y + std::sin(a) * r * scale.y};
    const float half = std::clamp(coneAngle, 0.0f, 360.0f) * 0.5f * 0.017453293f;
    // The cone is centred on straight up, 90 degrees: a coneAngle of 60 gives directions from 60
    // to 120 degrees.
    const float dir = 1.5707963f + Random::range(-half, half);
    p.velocity = Vec2{std::cos(dir), std::sin(dir)} * main.startSpeed;
    // Kept above zero because draw() divides age by lifetime.
    p.lifetime = std::max(0.001f, main.startLifetime);
    p.size = main.startSize;
    p.color = main.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= 9.81f * main.gravityModifier * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  cycleTime_ += dt;
  if (cycleTime_ >= main.duration) {
    if (!main.looping) {
      playing_ = false;
      return;
    }
    // The overrun carries into the next cycle: 1.05 seconds into a duration of 1 continues at
    // 0.05.
    cycleTime_ = std::fmod(cycleTime_, std::max(main.duration, 0.001f));
    if (burstCount > 0) emit(burstCount);
  }
  emitDebt_ += rateOverTime * dt;
  // Whole particles are born and the fraction waits: a rate of 10 over 0.25 seconds owes 2.5, so 2
  // are born and 0.5 stays.
  const int n = static_cast<int>(emitDebt_);
  emitDebt_ -= n;
  emit(n);
}

void ParticleSystem::onFrame() {
  simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {gameObject().position(), {}};
  std::vector<Vec3> pts;
  for (const Particle& p : particles_) pts.push_back({p.position.x, p.position.y, 0});
  Bounds b = Bounds::around(pts.data(), static_cast<int>(pts.size()));
  // The points are particle centres, so the box needs a margin for the quads around them.
  b.extents.x += main.startSize;
  b.extents.y += main.startSize;
  return b;
}

void ParticleSystem::draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (tex) {
    u0 = static_cast<float>(sprite->x) / tex->width();
    u1 = static_cast<float>(sprite->x + sprite->w) / tex->width();
    v0 = static_cast<float>(sprite->y) / tex->height();
    v1 = static_cast<float>(sprite->y + sprite->h) / tex->height();
  }
  std::vector<DrawVertex> verts;
  std::vector<int> idx;
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    // Size runs linearly to endSizeFactor: size 0.2 with factor 0 has a half side of 0.05 at
    // mid-life.
    const float half = p.size * (1 + (endSizeFactor - 1) * t) * 0.5f;
    const Color c = Color::lerp(p.color, endColor, t);
    const int base = static_cast<int>(verts.size());
    const float xs[4] = {-half, half, half, -half}, ys[4] = {half, half, -half, -half};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int k = 0; k < 4; ++k) {
      DrawVertex v;
      ctx.worldToFrame.apply(p.position.x + xs[k], p.position.y + ys[k], v.x, v.y);
      v.u = us[k];
      v.v = vs[k];
      v.color = c;
      verts.push_back(v);
    }
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  drawWithMaterial(ctx.device, material.get(), tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                   static_cast<int>(idx.size()));
}

}  // namespace engine
