// Goods: one small icon per key, "it_" + key. Each good names its picture (a shape letter) and its two
// colours; every tier above the first adds to a glint so a tier-4 good reads as precious at a glance.
#include <cmath>
#include <map>
#include <string>

#include "tools/spritegen/pen.h"
#include "tools/spritegen/sheets.h"

namespace tools {
namespace {

struct Good {
  int key;
  char shape, fill, shade;
};

// Shapes: O ore, I ingot or bar, H heap of sand, P glass disc or orb, F pelt, B coil of twine,
// E feather, C candles, L logs, K planks, S bolt of cloth, A fruit, T sheaf, Y fish, J jug, R loaf,
// N mushroom, Z flower, D drop, b bricks, c crate or chest, k blade, m club, p spear, w bow, h cap or
// helm, s heater shield, V body armour, G glove, o potion, x pickaxe, e net, l lantern, q saddle,
// W wheel, n needle, a compass, u bucket, # book, @ rune stone; and one picture of its own each:
// 1 salt crystals, 2 clay block, 3 dust in a jar, 4 fleece, 5 cotton boll, 6 spool, 7 leather roll,
// 8 cloak, 9 honeycomb, ! bark, " folded cloth, $ paper sheets, % sail, & draped silk, ( flax bundle,
// ) reeds, * smoked fish, + ink pot, , cheese, - wrapped rations, / pie, 0 roast on a platter,
// U chalk sticks, g sling, i crossbow, j mace, r round wicker shield, t tower shield, v prospector's
// kit, z winged saddle, X wagon, Q star atlas, M astrolabe.
const Good kGoods[] = {
    {101, 'O', 'o', 'R'}, {102, 'O', 'l', 'g'}, {103, '1', 'w', 'l'}, {104, 'H', 's', 'Y'},
    {105, '4', 'w', 'l'}, {106, 'F', 'u', 'U'}, {107, 'E', 'w', 'l'}, {108, '9', 'y', 'Y'},
    {109, 'L', 'u', 'U'}, {110, 'L', 'U', 'u'}, {111, 'L', 'G', 'n'}, {112, '!', 'w', 'l'},
    {113, 'T', 'y', 'Y'}, {114, 'A', 'r', 'R'}, {115, 'Y', 'c', 'B'}, {116, 'J', 'w', 'l'},
    {117, '(', 'G', 'n'}, {118, '2', 'u', 'U'}, {119, '5', 'w', 'l'}, {120, ')', 'n', 'N'},
    {121, 'N', 'c', 'B'}, {122, 'Z', 'C', 'c'}, {123, '3', 'm', 'p'}, {124, 'D', 'C', 'c'},
    {125, 'B', 'u', 'U'}, {126, 'k', 'u', 'U'}, {127, 'u', 'u', 'U'}, {128, 'n', 'w', 'l'},
    {129, 'g', 'U', 'u'}, {130, 'm', 'u', 'U'}, {131, 'p', 'l', 'g'}, {132, 'w', 'u', 'U'},
    {133, 'h', 'r', 'R'}, {134, 'G', 'u', 'U'}, {135, 'r', 'y', 'Y'}, {136, 'V', 'u', 'U'},
    {137, 'o', 'n', 'N'}, {138, 'o', 'G', 'n'}, {139, 'o', 'w', 'l'}, {140, 'o', 'y', 'Y'},
    {201, 'I', 'o', 'R'}, {202, 'I', 'g', 'd'}, {203, 'P', 'C', 'c'}, {204, '7', 'o', 'u'},
    {205, '"', 'r', 'R'}, {206, 'C', 'w', 'l'}, {207, 'K', 's', 'u'}, {208, 'O', 'k', 'd'},
    {209, 'c', 'G', 'n'}, {210, 'R', 'Y', 'u'}, {211, ',', 'y', 'Y'}, {212, '*', 'u', 'U'},
    {213, 'S', 'w', 'l'}, {214, 'b', 'r', 'R'}, {215, '$', 's', 'Y'}, {216, '+', 'p', 'b'},
    {217, '6', 'C', 'c'}, {218, 'U', 'w', 'l'}, {219, 'x', 'l', 'g'}, {220, 'e', 'u', 'U'},
    {221, 'l', 'y', 'Y'}, {222, 'k', 'o', 'R'}, {223, 'w', 'u', 'U'}, {224, 'j', 'l', 'g'},
    {225, 'V', 'u', 'U'}, {226, 'h', 'l', 'g'}, {227, 's', 'u', 'U'}, {228, 'o', 'r', 'R'},
    {229, 'o', 'n', 'N'}, {230, 'o', 'o', 'r'}, {301, 'I', 'l', 'g'}, {302, 'P', 'C', 'B'},
    {303, 'q', 'u', 'U'}, {304, '8', 'l', 'g'}, {305, 'W', 'u', 'U'}, {306, 'c', 'u', 'U'},
    {307, '-', 's', 'u'}, {308, '/', 'o', 'u'}, {309, '%', 'w', 'l'}, {310, '#', 'u', 'U'},
    {311, '@', 'C', 'c'}, {312, '&', 'm', 'p'}, {313, 'a', 'Y', 'u'}, {314, 'v', 'r', 'R'},
    {315, 'k', 'y', 'Y'}, {316, 'i', 'U', 'u'}, {317, 'V', 'l', 'g'}, {318, 't', 'B', 'b'},
    {319, 'o', 'r', 'R'}, {320, 'o', 'y', 'o'}, {401, 'I', 'C', 'c'}, {402, 'z', 'r', 'R'},
    {403, 'X', 'y', 'U'}, {404, '0', 'y', 'o'}, {405, 'Q', 'B', 'b'}, {406, 'P', 'm', 'p'},
    {407, 'M', 'y', 'Y'}, {408, 'k', 'C', 'c'}, {409, 'V', 'y', 'Y'}, {410, 'o', 'm', 'p'},
};

// Goods that share a picture differ by `variant` (the how-manieth good of that shape): ores, orbs,
// logs and potions come in their own silhouettes, so that they tell apart without their colours.
void drawShape(Canvas& c, char shape, char f, char s, int variant) {
  Pen p(c, 1.0f);
  switch (shape) {
    case 'O':
      if (variant % 3 == 1) {
        // Crystals growing out of a rock.
        p.poly({{2, 14}, {3, 10}, {13, 10}, {14, 14}}, 'g');
        p.poly({{4, 11}, {5, 4}, {7, 2}, {8, 11}}, f);
        p.poly({{8, 11}, {9.5f, 5}, {11, 4}, {12, 11}}, f);
        rimShade(c, f, s);
        rimShade(c, 'g', 'd');
        c.set(6, 4, 'w');
        return;
      }
      if (variant % 3 == 2) {
        // A flat slab with bands of metal.
        p.poly({{1.5f, 12}, {3, 6}, {14, 5}, {14.5f, 11}, {12, 14}}, 'g');
        rimShade(c, 'g', 'd');
        for (int y : {7, 10}) c.line(4, y, 13, y - 1, f);
        return;
      }
      p.poly({{2, 10}, {4, 5}, {9, 3}, {13, 5}, {14.5f, 11}, {11, 14}, {4, 13.5f}}, 'g');
      rimShade(c, 'g', 'd');
      for (auto [x, y] : {std::pair{5, 7}, {9, 6}, {7, 10}, {11, 9}, {10, 12}}) c.rect(x, y, 2, 1, f);
      return;
    case 'I':
      if (variant == 1) {
        // Two bars stacked crosswise.
        p.poly({{1, 14}, {2.5f, 10.5f}, {10, 10.5f}, {11.5f, 14}}, f);
        p.poly({{5, 9.5f}, {6.5f, 5}, {13.5f, 5}, {15, 9.5f}}, f);
        rimShade(c, f, s);
        p.seg(7, 5.5f, 13, 5.5f, 'w');
        return;
      }
      if (variant == 2) {
        // One long thin bar lying across, stamped.
        p.poly({{0.5f, 12}, {10, 3}, {15.5f, 5}, {6, 14}}, f);
        rimShade(c, f, s);
        c.line(2, 11, 10, 4, 'w');
        c.rect(8, 8, 2, 2, s);
        return;
      }
      p.poly({{1.5f, 13}, {4, 7}, {12, 7}, {14.5f, 13}}, f);
      rimShade(c, f, s);
      p.seg(4.5f, 7.5f, 11.5f, 7.5f, 'w');
      if (variant == 3) {
        // Starsteel: a star struck into its face.
        c.set(8, 8, 'W');
        c.line(6, 10, 10, 10, 'W');
        c.line(8, 9, 8, 12, 'W');
        c.set(7, 11, 'y');
        c.set(9, 11, 'y');
      }
      return;
    case 'H':
      // A low heap of sand, its grains glinting.
      p.ellipse(8, 15, 7.5f, 6, f);
      c.erase([](int, int y) { return y >= 15; });
      rimShade(c, f, s);
      for (auto [x, y] : {std::pair{5, 11}, {9, 10}, {11, 13}, {7, 13}, {3, 14}, {12, 11}}) c.set(x, y, 'w');
      c.set(2, 15, f);
      c.set(14, 14, f);
      return;
    case 'P':
      if (variant % 3 == 1) {
        // An orb on its stand.
        p.ellipse(8, 6.5f, 5, 5, f);
        rimShade(c, f, s);
        c.rect(5, 4, 2, 1, 'w');
        p.poly({{4, 15}, {5.5f, 11.5f}, {10.5f, 11.5f}, {12, 15}}, 'u');
        rimShade(c, 'u', 'U');
        return;
      }
      if (variant % 3 == 2) {
        // A cut gem: an eight-sided stone with its facets.
        p.poly({{5, 2}, {11, 2}, {14, 6}, {14, 10}, {11, 14}, {5, 14}, {2, 10}, {2, 6}}, f);
        rimShade(c, f, s);
        c.line(5, 6, 11, 6, 'w');
        c.line(5, 6, 8, 13, s);
        c.line(11, 6, 8, 13, s);
        return;
      }
      p.ellipse(8, 8, 6, 6, f);
      rimShade(c, f, s);
      c.rect(5, 5, 2, 1, 'w');
      c.set(5, 6, 'w');
      return;
    case 'F':
      p.poly({{3, 2},
              {6, 4},
              {10, 4},
              {13, 2},
              {12, 7},
              {14, 13},
              {10, 12},
              {8, 14.5f},
              {6, 12},
              {2, 13},
              {4, 7}},
             f);
      rimShade(c, f, s);
      return;
    case 'B':
      p.ellipse(8, 8.5f, 6, 6, f);
      p.seg(3.5f, 6, 12, 12.5f, s);
      p.seg(5, 4, 13.5f, 10, s);
      p.seg(2.5f, 10, 8, 14, s);
      return;
    case 'E':
      p.poly({{3, 14}, {5, 8}, {10, 2}, {13, 1.5f}, {12.5f, 5}, {9, 10}}, f);
      rimShade(c, f, s);
      p.seg(2.5f, 14.5f, 12, 3, s);
      return;
    case 'C':
      for (int i = 0; i < 3; ++i) {
        c.rect(3 + i * 4, 6 + (i % 2) * 2, 3, 9 - (i % 2) * 2, f);
        c.set(4 + i * 4, 4 + (i % 2) * 2, 'y');
        c.set(4 + i * 4, 5 + (i % 2) * 2, 'o');
      }
      rimShade(c, f, s);
      return;
    case 'L':
      if (variant % 3 == 1) {
        // One long log lying across, its end ringed.
        p.poly({{1.5f, 11}, {11, 3}, {14.5f, 6.5f}, {5, 14.5f}}, f);
        rimShade(c, f, s);
        p.ellipse(12.8f, 4.8f, 2.2f, 2.2f, 's');
        p.dot(12.8f, 4.8f, 'u');
        return;
      }
      if (variant % 3 == 2) {
        // Logs standing in a bundle, tied with a band.
        for (int i = 0; i < 3; ++i) p.box(2.5f + i * 4, 2 + (i == 1 ? 0 : 1.5f), 3.5f, 12.5f, f);
        rimShade(c, f, s);
        c.rect(2, 8, 12, 2, 'y');
        for (int i = 0; i < 3; ++i) c.set(4 + i * 4, 2 + (i == 1 ? 0 : 2), 's');
        return;
      }
      for (int i = 0; i < 3; ++i) {
        const float y = i == 2 ? 4.5f : 9.5f;
        const float x = i == 2 ? 5 : 1.5f + i * 6;
        p.box(x, y - 2.5f, 6.5f, 5, f);
      }
      rimShade(c, f, s);
      for (int i = 0; i < 3; ++i) {
        const float y = i == 2 ? 4.5f : 9.5f;
        const float x = i == 2 ? 5 : 1.5f + i * 6;
        p.ellipse(x + 6, y, 1.8f, 2.4f, 's');
        p.dot(x + 6, y, 'u');
      }
      return;
    case 'K':
      for (int i = 0; i < 3; ++i) c.rect(1 + i, 4 + i * 3, 14 - i, 3, f);
      rimShade(c, f, s);
      return;
    case 'S':
      c.rect(3, 3, 10, 10, f);
      rimShade(c, f, s);
      p.ellipse(3, 8, 2, 5.5f, s);
      p.ellipse(13, 8, 2, 5.5f, s);
      c.line(5, 6, 10, 6, s);
      c.line(5, 9, 10, 9, s);
      return;
    case 'A':
      p.ellipse(8, 9.5f, 5.5f, 5, f);
      rimShade(c, f, s);
      c.line(8, 5, 9, 2, 'U');
      p.poly({{9, 4}, {13, 2}, {12, 5}}, 'n');
      c.set(5, 7, 'w');
      return;
    case 'T':
      for (int i = -3; i <= 3; ++i) {
        c.line(8, 14, 8 + i * 2, 2, s);
        c.rect(7 + i * 2, 1, 2, 3, f);
      }
      c.rect(5, 9, 6, 2, 'u');
      return;
    case 'Y':
      p.ellipse(7, 8, 5.5f, 3.2f, f);
      p.poly({{11, 8}, {15, 4}, {15, 12}}, s);
      rimShade(c, f, s);
      c.set(4, 7, 'k');
      return;
    case 'J':
      p.poly({{4, 6}, {12, 6}, {13, 14}, {3, 14}}, f);
      c.rect(6, 2, 4, 4, f);
      rimShade(c, f, s);
      c.rect(6, 1, 4, 1, 'u');
      return;
    case 'R':
      p.ellipse(8, 12, 7, 6, f);
      c.erase([](int, int y) { return y >= 13; });
      c.rect(1, 12, 14, 2, s);
      rimShade(c, f, s);
      for (int i = 0; i < 3; ++i) c.line(4 + i * 3, 10, 6 + i * 3, 8, s);
      return;
    case 'N':
      c.rect(6, 8, 4, 7, 'w');
      p.ellipse(8, 8, 7, 6, f);
      c.erase([](int, int y) { return y >= 8 && y < 9; });
      c.rect(6, 8, 4, 7, 'w');
      rimShade(c, f, s);
      c.set(5, 4, 'w');
      c.set(10, 5, 'w');
      return;
    case 'Z':
      c.line(8, 9, 8, 15, 'n');
      for (int i = 0; i < 5; ++i) {
        const float a = i * 1.2566371f;
        p.ellipse(8 + 3.4f * std::sin(a), 6 - 3.4f * std::cos(a), 2.4f, 2.4f, f);
      }
      rimShade(c, f, s);
      p.ellipse(8, 6, 1.6f, 1.6f, 'y');
      return;
    case 'D':
      p.poly({{8, 1}, {12, 8}, {4, 8}}, f);
      p.ellipse(8, 10, 4.5f, 4.5f, f);
      rimShade(c, f, s);
      c.set(6, 9, 'w');
      c.set(6, 10, 'w');
      return;
    case 'b':
      c.rect(1, 4, 14, 10, f);
      for (int y = 4; y < 14; y += 3) c.line(1, y + 2, 14, y + 2, s);
      for (int y = 4, r = 0; y < 14; y += 3, ++r)
        for (int x = (r % 2) ? 3 : 6; x < 15; x += 6) c.line(x, y, x, y + 1, s);
      return;
    case 'c':
      if (variant == 0) {
        // A crate of bamboo: upright canes with their joints, bound twice.
        c.rect(1, 4, 14, 10, f);
        for (int x = 3; x < 15; x += 3) c.line(x, 4, x, 13, s);
        for (int x = 1; x < 15; x += 3) c.set(x + 1, 8, 'w');
        c.rect(1, 6, 14, 1, 'u');
        c.rect(1, 11, 14, 1, 'u');
        return;
      }
      // A carved chest: a rounded lid over a body, with its lock.
      p.ellipse(8, 7, 7, 4, f);
      c.rect(1, 7, 14, 7, f);
      rimShade(c, f, s);
      c.rect(1, 7, 14, 1, 'y');
      c.rect(7, 6, 2, 3, 'y');
      for (int x = 3; x <= 12; x += 3) c.set(x, 11, s);
      return;
    case 'k':
      if (variant == 0) {
        // A chipped stone blade bound to a short haft.
        p.poly({{7, 9}, {12, 2}, {14.5f, 3.5f}, {9, 10.5f}}, 'g');
        for (auto [x, y] : {std::pair{10, 5}, {12, 4}, {9, 7}}) c.set(x, y, 'l');
        c.line(3, 14, 8, 9, f);
        c.line(4, 14, 9, 9, f);
        c.rect(6, 10, 2, 2, 'y');
        return;
      }
      if (variant == 1) {
        // A short dagger with a wide guard and a round pommel.
        p.poly({{7, 9}, {12.5f, 3.5f}, {13.5f, 4.5f}, {8, 10}}, 'l');
        c.line(8, 9, 12, 5, 'w');
        c.line(4, 8, 8, 12, s);
        c.line(4, 12, 6, 10, f);
        p.ellipse(3.5f, 12.5f, 1.3f, 1.3f, f);
        return;
      }
      if (variant == 3) {
        // A broad blade with a gem and swept wings at the guard.
        p.poly({{4, 10}, {12, 1}, {15, 1}, {15, 4}, {6, 12}}, f);
        c.line(6, 10, 14, 2, 'w');
        rimShade(c, f, s);
        p.poly({{1.5f, 8}, {4.5f, 9}, {7, 11.5f}, {8, 14.5f}, {5, 12}}, 'y');
        c.line(1, 15, 4, 12, 'U');
        c.set(5, 11, 'r');
        return;
      }
      p.poly({{4, 11}, {13, 2}, {14, 3}, {5, 12}}, 'l');
      c.line(5, 10, 13, 2, 'w');
      c.line(2, 9, 7, 14, f);
      c.line(3, 9, 7, 13, f);
      c.line(1, 14, 4, 11, s);
      c.set(1, 15, f);
      return;
    case 'm':
      c.line(2, 14, 9, 7, 'u');
      c.line(3, 14, 10, 7, 'u');
      p.ellipse(11, 5, 3.6f, 3.6f, f);
      rimShade(c, f, s);
      c.set(10, 4, 'w');
      return;
    case 'p':
      c.line(2, 14, 11, 5, 'u');
      c.line(3, 14, 12, 5, 'u');
      p.poly({{10, 6}, {14.5f, 1.5f}, {12, 8}}, f);
      p.poly({{10, 6}, {14.5f, 1.5f}, {8, 4}}, s);
      return;
    case 'w':
      if (variant == 1) {
        // A longbow: taller than the frame's height allows upright, so it lies across.
        for (int i = 0; i < 14; ++i) {
          const float t = i / 13.0f;
          p.box(1 + 13 * t, 14 - 13 * t - 2.6f * std::sin(t * 3.14159f), 1.4f, 1.4f, f);
        }
        c.line(2, 14, 14, 2, 'w');
        rimShade(c, f, s);
        return;
      }
      // A short bow with its grip wrapped and an arrow on the string.
      for (int i = 0; i < 9; ++i) {
        const float a = -1.0f + i * 0.25f;
        p.box(6 * std::cos(a) + 1, 8 + 6 * std::sin(a) - 0.5f, 1.6f, 1.6f, f);
      }
      c.line(4, 3, 4, 13, 'w');
      c.line(2, 8, 13, 8, 'l');
      c.rect(6, 8, 1, 1, 'r');
      c.set(13, 7, 'l');
      c.set(13, 9, 'l');
      c.set(14, 8, 'l');
      rimShade(c, f, s);
      return;
    case 'h':
      if (variant == 1) {
        // An iron helm: a nose guard and eye slits.
        p.ellipse(8, 8, 6, 6.5f, f);
        c.erase([](int, int y) { return y >= 14; });
        rimShade(c, f, s);
        c.rect(3, 8, 4, 1, 'k');
        c.rect(9, 8, 4, 1, 'k');
        c.rect(7, 7, 2, 6, s);
        c.set(5, 4, 'w');
        c.line(8, 1, 8, 3, s);
        return;
      }
      // A padded cap: quilted, with flaps over the ears.
      p.ellipse(8, 10, 6, 6.5f, f);
      c.erase([](int, int y) { return y >= 11; });
      c.rect(2, 10, 3, 4, f);
      c.rect(11, 10, 3, 4, f);
      rimShade(c, f, s);
      for (int x = 4; x <= 12; x += 4) c.line(x, 5, x, 10, s);
      c.line(3, 8, 13, 8, s);
      c.set(8, 3, 'w');
      return;
    case 's':
      // A heater shield with a rim of studs and a boss.
      p.poly({{2, 2}, {14, 2}, {14, 8}, {8, 15}, {2, 8}}, f);
      rimShade(c, f, s);
      p.ellipse(8, 7, 2, 2, 'l');
      for (auto [x, y] : {std::pair{3, 3}, {7, 3}, {12, 3}, {3, 7}, {12, 7}, {5, 11}, {10, 11}})
        c.set(x, y, 'l');
      return;
    case 'V':
      if (variant == 0) {
        // A sleeveless vest of hide, open down the front, its edge furred.
        p.poly({{4, 2}, {7, 2}, {7.5f, 14}, {3, 14}, {3, 5}}, f);
        p.poly({{9, 2}, {12, 2}, {13, 5}, {13, 14}, {8.5f, 14}}, f);
        rimShade(c, f, s);
        c.line(7, 3, 7, 13, 'w');
        c.line(9, 3, 9, 13, 'w');
        return;
      }
      p.poly({{1.5f, 4}, {5, 2}, {11, 2}, {14.5f, 4}, {13, 8}, {12, 8}, {12, 14}, {4, 14}, {4, 8}, {3, 8}},
             f);
      rimShade(c, f, s);
      if (variant == 1) {
        // A jerkin laced up the front.
        for (int y = 4; y <= 12; y += 2) {
          c.set(7, y, 'y');
          c.set(9, y, 'y');
          c.set(8, y + 1, 'y');
        }
        c.rect(4, 10, 8, 1, s);
        return;
      }
      if (variant == 2) {
        // Mail: rings in rows.
        for (int y = 4; y < 14; y += 2)
          for (int x = 4 + (y / 2) % 2; x < 13; x += 2) c.set(x, y, s);
        return;
      }
      // Plate: a breastplate with shoulder pieces and a cross.
      p.ellipse(3, 4.5f, 2.4f, 2, 'l');
      p.ellipse(13, 4.5f, 2.4f, 2, 'l');
      c.line(8, 4, 8, 12, 'W');
      c.line(6, 7, 10, 7, 'W');
      c.set(6, 4, 'w');
      return;
    case 'G':
      p.poly({{4, 14}, {4, 6}, {5, 3}, {11, 3}, {12, 6}, {12, 14}}, f);
      p.poly({{12, 8}, {15, 5}, {15.5f, 7.5f}, {12, 11}}, f);
      rimShade(c, f, s);
      c.rect(4, 11, 8, 1, s);
      return;
    case 'o': {
      // Ten bottles: a round flask, a vial, a square bottle, a cone flask, a double gourd, a low
      // jar, a diamond, an egg, a hexagon and a tall bottle with a bulb.
      const int v = variant % 10;
      int neckTop = 1, neckY = 3;
      switch (v) {
        case 0:
          p.ellipse(8, 10.5f, 5, 4.5f, f);
          break;
        case 1:
          p.box(5.5f, 5, 5, 10, f);
          break;
        case 2:
          p.box(3, 6, 10, 9, f);
          break;
        case 3:
          p.poly({{2, 15}, {14, 15}, {10, 6}, {6, 6}}, f);
          break;
        case 4:
          p.ellipse(8, 12, 4.5f, 3.2f, f);
          p.ellipse(8, 7.5f, 3, 2.5f, f);
          neckTop = 2;
          neckY = 3;
          break;
        case 5:
          p.ellipse(8, 12, 6.5f, 3, f);
          neckTop = 5;
          neckY = 7;
          break;
        case 6:
          p.poly({{8, 5.5f}, {14, 10.5f}, {8, 15.5f}, {2, 10.5f}}, f);
          break;
        case 7:
          p.ellipse(8, 10, 3.5f, 5.5f, f);
          neckTop = 0;
          neckY = 2;
          break;
        case 8:
          p.poly({{5, 6}, {11, 6}, {14, 10.5f}, {11, 15}, {5, 15}, {2, 10.5f}}, f);
          break;
        default:
          p.box(5.5f, 9, 5, 6, f);
          p.ellipse(8, 7, 3.5f, 3, f);
          neckTop = 0;
          neckY = 2;
          break;
      }
      c.rect(6, neckY, 4, 3, 'l');
      c.rect(6, neckTop, 4, 2, 'u');
      rimShade(c, f, s);
      c.set(5, 10, 'w');
      c.set(5, 11, 'w');
      return;
    }
    case 'x':
      c.line(4, 14, 11, 4, 'u');
      c.line(5, 14, 12, 4, 'u');
      for (int i = 0; i < 11; ++i) {
        const float a = -2.6f + i * 0.2f;
        p.box(11.5f + 6 * std::cos(a), 10 + 6 * std::sin(a), 1.6f, 1.6f, f);
      }
      rimShade(c, f, s);
      return;
    case 'e':
      for (int i = 2; i <= 14; i += 3) {
        c.line(i, 2, i, 14, f);
        c.line(2, i, 14, i, f);
      }
      return;
    case 'l':
      c.rect(5, 5, 6, 9, f);
      c.rect(6, 7, 4, 5, 'y');
      c.rect(7, 8, 2, 3, 'w');
      c.rect(6, 2, 4, 2, s);
      c.set(8, 1, s);
      return;
    case 'q':
      p.poly({{1.5f, 8}, {4, 5}, {7, 8}, {11, 8}, {14, 4}, {14.5f, 8}, {12, 12}, {4, 12}}, f);
      rimShade(c, f, s);
      c.rect(7, 12, 2, 3, s);
      c.set(7, 14, 'y');
      return;
    case 'W':
      p.ellipse(8, 8, 6.5f, 6.5f, f);
      p.ellipse(8, 8, 4.6f, 4.6f, s);
      c.erase([](int x, int y) {
        return (x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) < 18 && x != 7 && y != 7 && x + y != 15 &&
               x != y;
      });
      p.ellipse(8, 8, 1.5f, 1.5f, f);
      return;
    case 'n':
      c.line(3, 14, 13, 2, f);
      c.line(4, 14, 13, 3, s);
      c.set(12, 3, '.');
      return;
    case 'a':
      p.ellipse(8, 8, 6.5f, 6.5f, f);
      rimShade(c, f, s);
      p.ellipse(8, 8, 4.5f, 4.5f, 'w');
      c.line(8, 4, 8, 7, 'r');
      c.line(8, 8, 8, 11, 'g');
      return;
    case 'u':
      p.poly({{3, 6}, {13, 6}, {12, 14}, {4, 14}}, f);
      rimShade(c, f, s);
      c.rect(3, 8, 10, 1, 'g');
      c.rect(4, 12, 8, 1, 'g');
      c.line(4, 5, 8, 1, 'g');
      c.line(8, 1, 12, 5, 'g');
      return;
    case '#':
      c.rect(3, 2, 10, 12, f);
      c.rect(12, 3, 2, 11, 'w');
      rimShade(c, f, s);
      c.rect(5, 5, 5, 2, 'y');
      return;
    case '1':  // salt crystals: cubes heaped
      for (auto [x, y] : {std::pair{1, 9}, {6, 10}, {10, 8}, {4, 5}, {9, 3}}) c.rect(x, y, 5, 5, f);
      rimShade(c, f, s);
      for (auto [x, y] : {std::pair{2, 10}, {7, 11}, {11, 9}, {5, 6}, {10, 4}}) c.set(x, y, 'W');
      return;
    case '2':  // a block of clay, a wire's cut and a thumb print on it
      p.poly({{2, 6}, {6, 3}, {14, 3}, {14, 11}, {10, 14}, {2, 14}}, f);
      rimShade(c, f, s);
      c.line(2, 6, 10, 6, s);
      c.line(10, 6, 14, 3, s);
      c.line(10, 6, 10, 14, s);
      p.ellipse(5.5f, 10, 1.5f, 1.8f, s);
      return;
    case '3':  // glowing dust in a stoppered jar
      p.ellipse(8, 10, 5.5f, 5, 'l');
      c.rect(5, 3, 6, 3, 'l');
      c.rect(5, 1, 6, 2, 'u');
      rimShade(c, 'l', 'g');
      p.ellipse(8, 11, 4, 3, f);
      for (auto [x, y] : {std::pair{6, 7}, {10, 8}, {8, 12}, {5, 11}}) c.set(x, y, 'W');
      c.set(11, 12, 'y');
      return;
    case '4':  // a fleece: a cloud of curls
      for (auto [x, y] : {std::pair{4.5f, 8.5f}, {8, 6.5f}, {11.5f, 8.5f}, {6, 11.5f}, {10, 11.5f}})
        p.ellipse(x, y, 3.3f, 3, f);
      rimShade(c, f, s);
      for (auto [x, y] : {std::pair{4, 8}, {8, 6}, {11, 8}, {6, 11}, {10, 11}}) c.set(x, y, s);
      return;
    case '5':  // a cotton boll on its stalk
      c.line(8, 10, 8, 15, 'n');
      p.poly({{3, 9}, {8, 13}, {13, 9}, {11, 12.5f}, {5, 12.5f}}, 'U');
      for (auto [x, y] : {std::pair{5.5f, 7}, {10.5f, 7}, {8, 4.5f}}) p.ellipse(x, y, 3, 2.8f, f);
      rimShade(c, f, s);
      return;
    case '6':  // a spool of thread
      c.rect(3, 2, 10, 2, 'u');
      c.rect(3, 12, 10, 2, 'u');
      c.rect(4, 4, 8, 8, f);
      rimShade(c, f, s);
      for (int y = 5; y < 12; y += 2) c.line(4, y, 11, y - 1, s);
      c.line(12, 8, 15, 13, f);
      return;
    case '7':  // a roll of leather tied with a strap
      p.poly({{1, 12}, {11, 3}, {15, 6}, {5, 15}}, f);
      rimShade(c, f, s);
      p.ellipse(13, 4.5f, 2.2f, 2, s);
      p.dot(13, 4.5f, f);
      c.line(5, 8, 9, 13, 'U');
      c.line(6, 8, 10, 13, 'U');
      return;
    case '8':  // a cloak with a fur collar and a clasp
      p.poly({{5, 3}, {11, 3}, {14.5f, 15}, {1.5f, 15}}, f);
      rimShade(c, f, s);
      c.line(8, 5, 8, 14, s);
      p.ellipse(8, 3.5f, 5, 2, 'w');
      c.set(8, 5, 'y');
      return;
    case '9':  // a honeycomb: cells of wax
      c.rect(1, 3, 14, 11, f);
      rimShade(c, f, s);
      for (int y = 4; y < 13; y += 3)
        for (int x = 2 + ((y / 3) % 2) * 2; x < 14; x += 4) c.rect(x, y, 2, 2, s);
      c.set(3, 13, 'y');
      c.set(3, 14, 'y');
      return;
    case '!':  // a curl of birch bark, white with black marks
      p.poly({{2, 11}, {3, 5}, {13, 3}, {14, 9}, {12, 13}}, f);
      rimShade(c, f, s);
      p.ellipse(3, 8, 1.6f, 3, 'u');
      for (auto [x, y] : {std::pair{6, 6}, {9, 5}, {11, 8}, {7, 10}}) c.rect(x, y, 2, 1, 'k');
      return;
    case '"':  // cloth folded in a stack of three
      for (int i = 0; i < 3; ++i) c.rect(2 + (i % 2), 3 + i * 4, 12, 3, f);
      rimShade(c, f, s);
      for (int i = 0; i < 3; ++i) c.set(3 + (i % 2), 4 + i * 4, 'w');
      return;
    case '$':  // sheets of paper, the top one rolled at its end
      c.rect(2, 5, 12, 9, 'w');
      c.rect(3, 4, 11, 9, f);
      rimShade(c, f, s);
      for (int y = 6; y <= 11; y += 2) c.line(5, y, 11, y, 'l');
      p.ellipse(13, 5, 1.6f, 1.6f, s);
      return;
    case '%':  // a sail on its mast
      c.line(4, 1, 4, 15, 'U');
      p.poly({{5, 2}, {14, 10}, {5, 12}}, f);
      rimShade(c, f, s);
      c.line(2, 15, 14, 15, 'U');
      c.line(5, 7, 10, 8, s);
      return;
    case '&':  // silk draped in folds, with a shimmer
      p.poly({{1, 4}, {15, 2}, {13, 8}, {15, 14}, {2, 14}, {4, 9}}, f);
      rimShade(c, f, s);
      c.line(5, 5, 6, 13, s);
      c.line(10, 4, 10, 13, s);
      for (auto [x, y] : {std::pair{3, 6}, {8, 9}, {12, 6}, {13, 12}}) c.set(x, y, 'W');
      return;
    case '(':  // flax: stalks tied in a bundle, with blue flowers
      for (int i = -2; i <= 2; ++i) c.line(8, 15, 8 + i * 2, 3, f);
      for (int i = -2; i <= 2; ++i) c.rect(7 + i * 2, 1 + (i % 2 != 0 ? 1 : 0), 2, 2, 'c');
      c.rect(6, 10, 5, 2, 'y');
      return;
    case ')':  // reeds with their brown heads
      for (int i = 0; i < 4; ++i) c.line(3 + i * 3, 15, 4 + i * 3, 3 + (i % 2) * 2, f);
      for (int i = 0; i < 4; ++i) c.rect(3 + i * 3, 3 + (i % 2) * 2, 2, 4, 'U');
      c.line(1, 14, 5, 9, s);
      c.line(14, 14, 12, 8, s);
      return;
    case '*':  // a smoked fish hung by its tail from a string, smoke curling up
      c.line(13, 0, 13, 4, 'l');
      p.ellipse(8, 9, 5.5f, 3, f);
      p.poly({{12, 9}, {15, 4.5f}, {15.5f, 10}}, s);
      rimShade(c, f, s);
      for (int x = 5; x <= 10; x += 2) c.line(x, 7, x, 11, s);
      c.set(4, 8, 'k');
      c.set(3, 3, 'l');
      c.set(4, 1, 'l');
      c.set(7, 3, 'l');
      c.set(8, 1, 'l');
      return;
    case '+':  // an ink pot with a quill in it
      p.poly({{3, 8}, {13, 8}, {14, 15}, {2, 15}}, 'k');
      c.rect(5, 6, 6, 2, 'k');
      p.ellipse(8, 7, 3, 1, f);
      c.rect(4, 11, 8, 2, f);
      p.poly({{9, 7}, {14, 0.5f}, {15.5f, 2}, {10, 7}}, 'w');
      c.line(10, 6, 14, 1, 'l');
      return;
    case ',':  // a wedge of cheese with holes
      p.poly({{1.5f, 13}, {14.5f, 13}, {14.5f, 7}, {5, 4}}, f);
      rimShade(c, f, s);
      c.line(5, 4, 14, 7, 'w');
      for (auto [x, y] : {std::pair{6, 9}, {10, 10}, {12, 8}}) c.rect(x, y, 2, 2, s);
      return;
    case '-':  // rations wrapped in cloth and tied
      p.ellipse(8, 9.5f, 6.5f, 5, f);
      rimShade(c, f, s);
      p.poly({{6, 4}, {10, 4}, {12, 1}, {4, 1}}, f);
      c.rect(6, 4, 4, 1, 'U');
      c.line(2, 10, 14, 10, 'U');
      return;
    case '/':  // a pie with a lattice crust
      p.ellipse(8, 10, 7, 4.5f, f);
      c.rect(1, 11, 14, 3, 'l');
      rimShade(c, f, s);
      for (int x = 3; x < 14; x += 3) c.line(x, 7, x + 2, 12, s);
      for (int x = 5; x < 15; x += 3) c.line(x, 7, x - 2, 12, s);
      return;
    case '0':  // a roast on a platter, a bone at its end
      p.ellipse(8, 13, 7.5f, 2, 'l');
      p.ellipse(7, 9, 5, 3.5f, f);
      rimShade(c, f, s);
      c.rect(11, 6, 4, 1, 'w');
      c.rect(14, 5, 1, 3, 'w');
      c.set(5, 7, 'y');
      c.set(3, 12, 'n');
      c.set(12, 12, 'n');
      return;
    case 'U':  // sticks of chalk in a bundle
      for (int i = 0; i < 4; ++i) p.box(2.5f + i * 3, 4 + (i % 2) * 2, 2.4f, 10, f);
      rimShade(c, f, s);
      c.rect(1, 9, 14, 2, 'b');
      for (int i = 0; i < 4; ++i) c.set(3 + i * 3, 4 + (i % 2) * 2, 'C');
      return;
    case 'g':  // a sling: a pouch on two cords, a stone in it
      c.line(1, 2, 6, 10, f);
      c.line(14, 2, 10, 10, f);
      p.ellipse(8, 11.5f, 3.5f, 2.5f, f);
      rimShade(c, f, s);
      p.ellipse(8, 10.5f, 1.4f, 1.2f, 'l');
      c.rect(0, 1, 2, 2, 'y');
      return;
    case 'i':  // a crossbow seen from above
      c.line(8, 3, 8, 15, f);
      c.line(9, 3, 9, 15, f);
      for (int i = 0; i < 8; ++i) c.set(1 + i, 6 - (i < 4 ? i / 2 : (7 - i) / 2), 'l');
      for (int i = 0; i < 8; ++i) c.set(15 - i, 6 - (i < 4 ? i / 2 : (7 - i) / 2), 'l');
      c.line(1, 6, 8, 9, 'w');
      c.line(15, 6, 9, 9, 'w');
      c.rect(7, 12, 4, 1, 'k');
      return;
    case 'j':  // a mace with a flanged head
      c.line(2, 14, 8, 8, 'u');
      c.line(3, 14, 9, 8, 'u');
      p.ellipse(11, 5, 3, 3, f);
      for (auto [x, y] : {std::pair{11, 0}, {15, 4}, {11, 9}, {7, 4}, {14, 1}, {14, 8}, {8, 1}})
        c.rect(x, y, 1, 2, f);
      rimShade(c, f, s);
      c.set(10, 4, 'w');
      return;
    case 'r':  // a round shield of woven wicker
      p.ellipse(8, 8, 6.5f, 6.5f, f);
      for (int y = 2; y < 15; y += 2) c.line(1, y, 15, y, s);
      for (int x = 3; x < 15; x += 4) c.line(x, 1, x, 15, 'U');
      c.erase([](int x, int y) { return (x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) > 42; });
      p.ellipse(8, 8, 1.5f, 1.5f, 'U');
      return;
    case 't':  // a tall tower shield with its emblem
      c.rect(3, 1, 10, 14, f);
      rimShade(c, f, s);
      c.rect(3, 1, 10, 1, 'l');
      c.rect(7, 4, 2, 8, 'y');
      c.rect(5, 6, 6, 2, 'y');
      return;
    case 'v':  // a prospector's pack: a bag with a pan and a pick
      p.ellipse(7, 10, 5.5f, 4.5f, f);
      rimShade(c, f, s);
      c.rect(4, 8, 6, 1, 'U');
      p.ellipse(12, 11, 3.5f, 3.5f, 'l');
      p.ellipse(12, 11, 2, 2, 'g');
      c.line(3, 1, 10, 6, 'u');
      c.line(9, 1, 12, 4, 'l');
      c.line(9, 1, 6, 2, 'l');
      return;
    case 'z':  // a saddle with feathered wings at its sides
      p.poly({{0.5f, 4}, {5, 8}, {3, 10}}, 'w');
      p.poly({{15.5f, 4}, {11, 8}, {13, 10}}, 'w');
      c.line(1, 6, 4, 9, 'l');
      c.line(14, 6, 12, 9, 'l');
      p.poly({{3, 9}, {5, 6.5f}, {7, 9}, {10, 9}, {12, 6}, {13, 9}, {11.5f, 13}, {4.5f, 13}}, f);
      rimShade(c, f, s);
      c.rect(7, 13, 2, 2, 'y');
      return;
    case 'X':  // a covered wagon on two wheels
      p.ellipse(8, 6.5f, 6.5f, 4.5f, 'w');
      c.erase([](int, int y) { return y > 7; });
      rimShade(c, 'w', 'l');
      c.rect(1, 7, 14, 3, f);
      rimShade(c, f, s);
      p.ellipse(4, 12, 2.5f, 2.5f, 'U');
      p.ellipse(12, 12, 2.5f, 2.5f, 'U');
      p.dot(4, 12, 'y');
      p.dot(12, 12, 'y');
      return;
    case 'Q':  // an open atlas with stars and a constellation
      p.poly({{0.5f, 4}, {7.5f, 3}, {7.5f, 14}, {0.5f, 13}}, f);
      p.poly({{8.5f, 3}, {15.5f, 4}, {15.5f, 13}, {8.5f, 14}}, f);
      rimShade(c, f, s);
      c.line(8, 3, 8, 14, 'w');
      c.set(3, 6, 'y');
      c.set(5, 9, 'y');
      c.line(3, 6, 5, 9, 'c');
      c.set(11, 6, 'y');
      c.set(13, 8, 'W');
      c.set(11, 11, 'y');
      c.line(11, 6, 13, 8, 'c');
      return;
    case 'M':  // an astrolabe: rings on a stand
      c.line(5, 15, 11, 15, s);
      c.line(8, 12, 8, 15, s);
      p.ellipse(8, 7, 6, 6, f);
      p.ellipse(8, 7, 4.5f, 4.5f, 'k');
      p.ellipse(8, 7, 4.5f, 1.6f, f);
      c.line(8, 2, 8, 12, f);
      c.line(4, 3, 12, 11, s);
      p.ellipse(8, 7, 1.2f, 1.2f, 'r');
      return;
    default:  // '@' rune stone
      p.poly({{4, 14}, {3, 6}, {6, 2}, {10, 2}, {13, 6}, {12, 14}}, 'g');
      rimShade(c, 'g', 'd');
      c.line(8, 4, 8, 12, f);
      c.line(6, 6, 10, 9, f);
      c.line(10, 6, 6, 9, f);
      return;
  }
}

Canvas drawGood(const Good& g, int variant) {
  Canvas c(16, 16);
  drawShape(c, g.shape, g.fill, g.shade, variant);
  const int tier = g.key / 100;
  if (tier == 2) c.set(14, 1, 'w');
  if (tier >= 3) {
    // A four-point glint in the top right corner.
    c.set(14, 0, 'w');
    c.set(13, 1, 'w');
    c.set(14, 1, 'W');
    c.set(15, 1, 'w');
    c.set(14, 2, 'w');
  }
  if (tier >= 4) {
    c.set(1, 1, 'y');
    c.set(2, 2, 'y');
  }
  c.outline();
  return c;
}

}  // namespace

std::vector<SpriteDef> buildItemAtlas() {
  std::vector<SpriteDef> list;
  std::map<char, int> seen;
  for (const Good& g : kGoods)
    list.push_back(
        {"it_" + std::to_string(g.key), drawGood(g, seen[g.shape]++).scaled(2), 32.0f, 0.5f, 0.5f});
  return list;
}

}  // namespace tools
