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

// Shapes: O ore, I ingot or bar, H heap, P glass disc or orb, F pelt, B ball of yarn, E feather,
// C candles, L logs, K planks, S roll of cloth or paper, A fruit, T sheaf, Y fish, J jug, R loaf,
// N mushroom, Z flower, D drop, b bricks, c crate, k blade, m club, p spear, w bow, h helm, s shield,
// V body armour, G glove, o potion, x pickaxe, e net, l lantern, q saddle, W wheel, n needle,
// a compass, u bucket, # book, @ rune stone.
const Good kGoods[] = {
    {101, 'O', 'o', 'R'}, {102, 'O', 'l', 'g'}, {103, 'H', 'w', 'l'}, {104, 'H', 's', 'Y'},
    {105, 'B', 'w', 'l'}, {106, 'F', 'u', 'U'}, {107, 'E', 'w', 'l'}, {108, 'C', 'y', 'Y'},
    {109, 'L', 'u', 'U'}, {110, 'L', 'U', 'u'}, {111, 'L', 'G', 'n'}, {112, 'S', 'w', 'l'},
    {113, 'T', 'y', 'Y'}, {114, 'A', 'r', 'R'}, {115, 'Y', 'c', 'B'}, {116, 'J', 'w', 'l'},
    {117, 'T', 'G', 'n'}, {118, 'H', 'u', 'U'}, {119, 'B', 's', 'Y'}, {120, 'T', 'n', 'N'},
    {121, 'N', 'c', 'B'}, {122, 'Z', 'C', 'c'}, {123, 'H', 'm', 'p'}, {124, 'D', 'C', 'c'},
    {125, 'B', 'u', 'U'}, {126, 'k', 'u', 'U'}, {127, 'u', 'u', 'U'}, {128, 'n', 'w', 'l'},
    {129, 'w', 'U', 'u'}, {130, 'm', 'u', 'U'}, {131, 'p', 'l', 'g'}, {132, 'w', 'u', 'U'},
    {133, 'h', 'r', 'R'}, {134, 'G', 'u', 'U'}, {135, 's', 'y', 'Y'}, {136, 'V', 'u', 'U'},
    {137, 'o', 'n', 'N'}, {138, 'o', 'G', 'n'}, {139, 'o', 'w', 'l'}, {140, 'o', 'y', 'Y'},
    {201, 'I', 'o', 'R'}, {202, 'I', 'g', 'd'}, {203, 'P', 'C', 'c'}, {204, 'F', 'o', 'u'},
    {205, 'S', 'r', 'R'}, {206, 'C', 'w', 'l'}, {207, 'K', 's', 'u'}, {208, 'O', 'k', 'd'},
    {209, 'c', 'G', 'n'}, {210, 'R', 'Y', 'u'}, {211, 'R', 'y', 'Y'}, {212, 'Y', 'u', 'U'},
    {213, 'S', 'w', 'l'}, {214, 'b', 'r', 'R'}, {215, 'S', 's', 'Y'}, {216, 'J', 'p', 'b'},
    {217, 'B', 'C', 'c'}, {218, 'I', 'w', 'l'}, {219, 'x', 'l', 'g'}, {220, 'e', 'u', 'U'},
    {221, 'l', 'y', 'Y'}, {222, 'k', 'o', 'R'}, {223, 'w', 'u', 'U'}, {224, 'm', 'l', 'g'},
    {225, 'V', 'u', 'U'}, {226, 'h', 'l', 'g'}, {227, 's', 'u', 'U'}, {228, 'o', 'r', 'R'},
    {229, 'o', 'n', 'N'}, {230, 'o', 'o', 'r'}, {301, 'I', 'l', 'g'}, {302, 'P', 'C', 'B'},
    {303, 'q', 'u', 'U'}, {304, 'F', 'l', 'g'}, {305, 'W', 'u', 'U'}, {306, 'c', 'u', 'U'},
    {307, 'R', 's', 'u'}, {308, 'R', 'o', 'u'}, {309, 'S', 'l', 'g'}, {310, '#', 'u', 'U'},
    {311, '@', 'C', 'c'}, {312, 'S', 'm', 'p'}, {313, 'a', 'Y', 'u'}, {314, 'c', 'r', 'R'},
    {315, 'k', 'y', 'Y'}, {316, 'w', 'U', 'u'}, {317, 'V', 'l', 'g'}, {318, 's', 'B', 'b'},
    {319, 'o', 'r', 'R'}, {320, 'o', 'y', 'o'}, {401, 'I', 'C', 'c'}, {402, 'q', 'r', 'R'},
    {403, 'W', 'y', 'U'}, {404, 'R', 'y', 'o'}, {405, '#', 'B', 'b'}, {406, 'P', 'm', 'p'},
    {407, 'a', 'y', 'Y'}, {408, 'k', 'C', 'c'}, {409, 'V', 'y', 'Y'}, {410, 'o', 'm', 'p'},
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
      p.poly({{1.5f, 13}, {4, 7}, {12, 7}, {14.5f, 13}}, f);
      rimShade(c, f, s);
      p.seg(4.5f, 7.5f, 11.5f, 7.5f, 'w');
      return;
    case 'H':
      p.ellipse(8, 14, 7, 7.5f, f);
      c.erase([](int, int y) { return y >= 14; });
      rimShade(c, f, s);
      c.set(6, 9, 'w');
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
      c.rect(1, 4, 14, 10, f);
      rimShade(c, f, s);
      c.rect(1, 7, 14, 1, s);
      c.rect(3, 4, 1, 10, s);
      c.rect(12, 4, 1, 10, s);
      c.rect(7, 6, 2, 3, 'y');
      return;
    case 'k':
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
      for (int i = 0; i < 12; ++i) {
        const float a = -1.2f + i * 0.218f;
        p.box(4 + 7 * std::cos(a) - 4, 8 + 7 * std::sin(a) - 0.5f, 1.6f, 1.6f, f);
      }
      c.line(5, 1, 5, 14, 'w');
      rimShade(c, f, s);
      return;
    case 'h':
      p.ellipse(8, 10, 6, 6.5f, f);
      c.erase([](int, int y) { return y >= 11; });
      c.rect(1, 11, 14, 2, s);
      rimShade(c, f, s);
      c.set(5, 6, 'w');
      return;
    case 's':
      p.poly({{2, 2}, {14, 2}, {14, 8}, {8, 15}, {2, 8}}, f);
      rimShade(c, f, s);
      p.ellipse(8, 7, 2, 2, s);
      c.set(4, 4, 'w');
      return;
    case 'V':
      p.poly({{1.5f, 4}, {5, 2}, {11, 2}, {14.5f, 4}, {13, 8}, {12, 8}, {12, 14}, {4, 14}, {4, 8}, {3, 8}},
             f);
      rimShade(c, f, s);
      c.line(8, 3, 8, 13, s);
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
