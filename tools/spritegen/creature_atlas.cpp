// Monsters and hired humans: one body plan per creature, the kind's colours, and a ladder by type
// (1 to 12): bigger, then patterned, then crowned or horned with glowing eyes.
#include <cmath>
#include <string>

#include "tools/spritegen/pen.h"
#include "tools/spritegen/sheets.h"

namespace tools {
namespace {

struct Colors {
  char fill, shade, accent, eye;
};

struct Kind {
  const char* name;  // lower-case kind name, the sprite prefix
  int base;          // key of type 0
  // Body plan per type: q quadruped, h humanoid, a armoured humanoid, g ghost, s serpent, b blob,
  // f flyer, d dragon, G golem, c crab or spider, j jelly, o octopus, p carnivorous plant, t tree.
  const char* plans;
  Colors tiers[3];  // types 1-4, 5-8, 9-12
};

const Kind kKinds[] = {
    {"undead", 100, "qhahghgahagd", {{'w', 'l', 'g', 'k'}, {'l', 'g', 'p', 'r'}, {'p', 'b', 'l', 'C'}}},
    {"jungle", 200, "sbhsfqphshGd", {{'n', 'N', 'G', 'k'}, {'o', 'u', 'U', 'k'}, {'N', 'b', 'y', 'y'}}},
    {"sea", 300, "cjshqhaGosos", {{'o', 'r', 's', 'k'}, {'c', 'B', 'C', 'k'}, {'N', 'b', 'C', 'y'}}},
    {"forest", 400, "fqqbhqtqqtqq", {{'u', 'U', 'G', 'k'}, {'n', 'N', 'u', 'k'}, {'w', 'l', 'C', 'B'}}},
    {"field", 500, "bqhhafhhqaff", {{'G', 'n', 's', 'k'}, {'s', 'u', 'r', 'k'}, {'u', 'U', 'y', 'y'}}},
    {"cave", 600, "fhcchcGhqshd", {{'g', 'd', 'l', 'r'}, {'u', 'U', 'C', 'y'}, {'d', 'b', 'C', 'C'}}},
    {"devil", 700, "hbqhfqhhsahd", {{'o', 'r', 'y', 'k'}, {'r', 'R', 'y', 'y'}, {'R', 'p', 'o', 'y'}}},
    {"ice", 800, "qbhqghGaqhdG", {{'w', 'c', 'B', 'k'}, {'C', 'c', 'w', 'b'}, {'l', 'B', 'C', 'b'}}},
    {"human", 9000, "hhhhaahahaaa", {{'u', 'U', 's', 'k'}, {'B', 'b', 'l', 'k'}, {'d', 'k', 'r', 'r'}}},
};

struct Head {
  float x, y, r;
};

Head humanoid(Pen& p, const Colors& c, bool armour, int step) {
  p.box(5.6f, 12, 1.8f, 3.5f, c.shade);
  p.box(8.6f, 12, 1.8f, 3.5f, c.shade);
  p.poly({{5, 7}, {11, 7}, {10.6f, 12.5f}, {5.4f, 12.5f}}, c.fill);
  p.box(3.6f, 7.4f, 1.5f, 4.4f, c.fill);
  p.box(10.9f, 7.4f, 1.5f, 4.4f, c.fill);
  const char skin = (c.fill == 'u' || c.fill == 'B' || c.fill == 'd') ? 's' : c.fill;
  p.ellipse(8, 4.4f, 2.6f, 2.6f, skin);
  if (armour) {
    p.poly({{5.3f, 4.2f}, {6, 1.7f}, {10, 1.7f}, {10.7f, 4.2f}}, c.accent);
    p.ellipse(3.8f, 10, 2.2f, 2.6f, c.accent);  // shield
    p.seg(12.6f, 11.5f, 12.6f, 3.5f, 'w');      // sword
    p.seg(11.6f, 9.5f, 13.6f, 9.5f, 'Y');
  } else if (step % 2 == 1) {
    p.seg(12.8f, 13, 14.5f, 4, 'u');  // staff or bow
    p.dot(14.5f, 3.5f, c.accent);
  } else {
    p.box(4.6f, 10.5f, 6.8f, 1, c.accent);  // belt
  }
  return {8, 4.4f, 2.6f};
}

Head quadruped(Pen& p, const Colors& c, bool wings) {
  if (wings) p.poly({{7, 8}, {12, 1.5f}, {14.5f, 4}, {11, 8.5f}}, c.shade);
  for (float x : {4.4f, 6.4f, 9.6f, 11.6f}) p.box(x, 11, 1.5f, 4.5f, c.shade);
  p.seg(12.5f, 9, 15, 6.5f, c.fill);
  p.ellipse(8, 9.8f, 5.2f, 3, c.fill);
  p.poly({{2.2f, 5.6f}, {3, 3.4f}, {4.4f, 5.4f}}, c.fill);  // ear
  p.ellipse(3.4f, 7.6f, 2.4f, 2.2f, c.fill);
  return {3.4f, 7.6f, 2.2f};
}

Head ghost(Pen& p, const Colors& c) {
  p.poly({{4.4f, 6}, {11.6f, 6}, {12.4f, 15}, {10.2f, 13.3f}, {8, 15.3f}, {5.8f, 13.3f}, {3.6f, 15}}, c.fill);
  p.ellipse(8, 5.6f, 3.6f, 3.6f, c.fill);
  p.box(2.6f, 8, 2, 1.2f, c.fill);
  p.box(11.4f, 8, 2, 1.2f, c.fill);
  return {8, 5.6f, 3.6f};
}

Head serpent(Pen& p, const Colors& c, int step) {
  for (int i = 0; i < 9; ++i) {
    const float x = 2.2f + i * 1.25f;
    const float y = 12.6f + std::sin(i * 0.95f) * 1.6f;
    p.ellipse(x, y, 1.2f + i * 0.12f, 1.2f + i * 0.12f, (i + step) % 3 == 0 ? c.shade : c.fill);
  }
  p.ellipse(12.6f, 8, 1.5f, 3, c.fill);
  p.ellipse(12, 5.2f, 2.6f, 2, c.fill);
  p.poly({{9.4f, 5.6f}, {7.6f, 6.6f}, {9.8f, 6.6f}}, 'r');  // tongue
  return {12, 5.2f, 2};
}

Head blob(Pen& p, const Colors& c) {
  std::vector<Pt> dome;
  for (int i = 0; i <= 12; ++i) {
    const float a = 3.14159265f * i / 12;
    dome.push_back({8 - 6.2f * std::cos(a), 15.5f - 8.5f * std::sin(a)});
  }
  p.poly(dome, c.fill);
  p.dot(5.5f, 9.5f, 'w');
  p.dot(6.5f, 8.5f, 'w');
  return {8, 11, 3};
}

Head flyer(Pen& p, const Colors& c) {
  p.poly({{7, 8}, {0.6f, 3}, {1.6f, 8}, {3, 7.6f}, {4, 10.4f}, {7, 10}}, c.shade);
  p.poly({{9, 8}, {15.4f, 3}, {14.4f, 8}, {13, 7.6f}, {12, 10.4f}, {9, 10}}, c.shade);
  p.ellipse(8, 9, 2.8f, 3.2f, c.fill);
  p.seg(7, 12, 6.5f, 14.5f, c.shade);
  p.seg(9, 12, 9.5f, 14.5f, c.shade);
  p.ellipse(8, 6, 2.2f, 2, c.fill);
  return {8, 6, 2};
}

Head golem(Pen& p, const Colors& c) {
  p.box(4.8f, 12, 2.6f, 3.5f, c.shade);
  p.box(8.6f, 12, 2.6f, 3.5f, c.shade);
  p.box(3.8f, 5.8f, 8.4f, 6.6f, c.fill);
  p.box(1.6f, 6.2f, 2.6f, 6.4f, c.shade);
  p.box(11.8f, 6.2f, 2.6f, 6.4f, c.shade);
  p.box(5.8f, 2, 4.4f, 4, c.fill);
  p.box(5.4f, 8, 1.2f, 1.2f, c.accent);
  p.box(9.4f, 9.6f, 1.2f, 1.2f, c.accent);
  return {8, 4, 2};
}

Head crab(Pen& p, const Colors& c, bool claws) {
  for (int i = 0; i < 3; ++i) {
    p.seg(6, 11.5f, 1.5f + i * 1.2f, 13.5f + i * 0.7f, c.shade);
    p.seg(10, 11.5f, 14.5f - i * 1.2f, 13.5f + i * 0.7f, c.shade);
  }
  if (claws) {
    p.seg(5, 10, 3, 7.5f, c.shade);
    p.seg(11, 10, 13, 7.5f, c.shade);
    p.ellipse(2.8f, 6.6f, 1.8f, 1.6f, c.fill);
    p.ellipse(13.2f, 6.6f, 1.8f, 1.6f, c.fill);
  }
  p.ellipse(8, 11, 4.8f, 3, c.fill);
  return {8, 9.6f, 2};
}

Head jelly(Pen& p, const Colors& c) {
  for (float x : {5.0f, 7.0f, 9.0f, 11.0f})
    p.seg(x, 9, x + ((static_cast<int>(x) % 4) - 2) * 0.5f, 15, c.shade);
  std::vector<Pt> dome;
  for (int i = 0; i <= 12; ++i) {
    const float a = 3.14159265f * i / 12;
    dome.push_back({8 - 5.6f * std::cos(a), 9.5f - 6 * std::sin(a)});
  }
  p.poly(dome, c.fill);
  return {8, 6.5f, 2.5f};
}

Head octopus(Pen& p, const Colors& c) {
  for (int i = 0; i < 6; ++i) {
    const float x = 3.2f + i * 1.9f;
    p.box(x, 9, 1.4f, 4.5f, c.shade);
    p.box(x + (i < 3 ? -1 : 1), 12.5f, 1.4f, 2.4f, c.shade);
  }
  p.ellipse(8, 6.5f, 4.6f, 4.6f, c.fill);
  return {8, 6.5f, 3};
}

Head plant(Pen& p, const Colors& c) {
  p.box(7.4f, 8, 1.4f, 7.5f, 'n');
  p.poly({{7.6f, 12}, {2.6f, 10}, {4, 13.6f}}, 'n');
  p.poly({{8.6f, 12.6f}, {13.4f, 10.6f}, {12, 14.2f}}, 'n');
  p.ellipse(8, 5.6f, 4.6f, 4, c.fill);
  p.poly({{5, 5.6f}, {11, 5.6f}, {8, 8.4f}}, 'k');  // maw
  p.dot(6.5f, 6, 'w');
  p.dot(9.5f, 6, 'w');
  return {8, 4, 2};
}

Head tree(Pen& p, const Colors& c) {
  p.box(6, 7, 4, 8.5f, 'u');
  p.seg(6, 9, 2.4f, 6.4f, 'u');
  p.seg(10, 9, 13.6f, 6.4f, 'u');
  p.ellipse(8, 4.4f, 5.4f, 3.8f, c.fill);
  p.ellipse(3, 5.4f, 2, 2, c.fill);
  p.ellipse(13, 5.4f, 2, 2, c.fill);
  return {8, 9.4f, 1.6f};
}

Canvas drawCreature(const Kind& k, int type) {
  Canvas cv(16, 16);
  const int tier = (type - 1) / 4, step = (type - 1) % 4;
  const Colors& c = k.tiers[tier];
  Pen p(cv, 0.62f + 0.0345f * (type - 1));
  Head h{};
  switch (k.plans[type - 1]) {
    case 'h':
      h = humanoid(p, c, false, step);
      break;
    case 'a':
      h = humanoid(p, c, true, step);
      break;
    case 'q':
      h = quadruped(p, c, false);
      break;
    case 'd':
      h = quadruped(p, c, true);
      break;
    case 'g':
      h = ghost(p, c);
      break;
    case 's':
      h = serpent(p, c, step);
      break;
    case 'b':
      h = blob(p, c);
      break;
    case 'f':
      h = flyer(p, c);
      break;
    case 'G':
      h = golem(p, c);
      break;
    case 'c':
      h = crab(p, c, step % 2 == 0);
      break;
    case 'j':
      h = jelly(p, c);
      break;
    case 'o':
      h = octopus(p, c);
      break;
    case 'p':
      h = plant(p, c);
      break;
    default:
      h = tree(p, c);
      break;
  }
  rimShade(cv, c.fill, c.shade);
  // Patterned from the second step on: spots or stripes in the accent colour.
  if (step >= 2 || tier == 2) {
    const Rgba f = paletteColor(c.fill);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (cv.get(x, y) == f &&
            (artHash(static_cast<uint32_t>(k.base * 37 + type * 131 + y * 16 + x)) % 9 == 0))
          cv.set(x, y, c.accent);
  }
  // Horns from the third step of each tier, a crown on the top tier's last types.
  if (step == 3 || type >= 11) {
    const char horn = type >= 11 ? 'y' : 'w';
    p.poly({{h.x - h.r * 0.9f, h.y - h.r * 0.5f},
            {h.x - h.r * 1.1f, h.y - h.r * 1.9f},
            {h.x - h.r * 0.2f, h.y - h.r * 0.8f}},
           horn);
    p.poly({{h.x + h.r * 0.9f, h.y - h.r * 0.5f},
            {h.x + h.r * 1.1f, h.y - h.r * 1.9f},
            {h.x + h.r * 0.2f, h.y - h.r * 0.8f}},
           horn);
  }
  p.dot(h.x - h.r * 0.4f, h.y, c.eye);
  p.dot(h.x + h.r * 0.4f, h.y, c.eye);
  cv.outline();
  return cv;
}

}  // namespace

std::vector<SpriteDef> buildCreatureAtlas() {
  std::vector<SpriteDef> list;
  for (const Kind& k : kKinds)
    for (int type = 1; type <= 12; ++type)
      list.push_back({std::string(k.name) + "_" + std::to_string(k.base + type),
                      drawCreature(k, type).scaled(2), 32.0f, 0.5f, 0.5f});
  return list;
}

}  // namespace tools
