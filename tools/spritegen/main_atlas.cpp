// The default sheet: blocks, markers and the icons of money, goods and controls.
#include <cmath>

#include "tools/spritegen/sheets.h"

namespace tools {
namespace {

void pause(Canvas& c) {
  c.rect(4, 3, 3, 10, 'w');
  c.rect(9, 3, 3, 10, 'w');
  c.shade('l', [](int, int y) { return y >= 11; });
  c.outline();
}

void play(Canvas& c) {
  c.polygon({{4, 2}, {13, 8}, {4, 14}}, 'w');
  c.shade('l', [](int x, int y) { return y > 10 && x < 9; });
  c.outline();
}

void gold(Canvas& c) {
  // Three ingots, two below and one on top.
  c.polygon({{1, 10}, {3, 8}, {7, 8}, {8, 10}, {8, 14}, {1, 14}}, 'y');
  c.polygon({{8, 10}, {9, 8}, {13, 8}, {15, 10}, {15, 14}, {8, 14}}, 'y');
  c.polygon({{4.5f, 6}, {6.5f, 3}, {10, 3}, {11.5f, 6}, {11.5f, 9}, {4.5f, 9}}, 'y');
  c.shade('Y', [](int, int y) { return y == 13 || y == 8; });
  c.set(3, 9, 'w');
  c.set(10, 9, 'w');
  c.set(7, 4, 'w');
  c.line(8, 10, 8, 13, 'Y');
  c.outline();
}

void coin(Canvas& c) {
  c.disc(8, 8, 6.5f, 'y');
  c.shade('Y', [](int x, int y) { return (x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) > 20 && (x + y > 15); });
  c.rect(7, 5, 2, 6, 'Y');
  c.set(5, 4, 'w');
  c.set(4, 5, 'w');
  c.outline();
}

void crystal(Canvas& c) {
  c.polygon({{8, 1}, {13.5f, 6}, {8, 15}, {2.5f, 6}}, 'C');
  c.shade('c', [](int x, int) { return x >= 8; });
  c.shade('B', [](int x, int y) { return x >= 9 && y >= 9; });
  c.line(3, 6, 13, 6, 'c');
  c.set(6, 4, 'w');
  c.set(5, 5, 'w');
  c.outline();
}

void coupon(Canvas& c) {
  c.rect(1, 4, 14, 8, 'o');
  c.erase([](int x, int y) {
    const float l = (x + 0.5f - 1) * (x + 0.5f - 1) + (y + 0.5f - 8) * (y + 0.5f - 8);
    const float r = (x + 0.5f - 15) * (x + 0.5f - 15) + (y + 0.5f - 8) * (y + 0.5f - 8);
    return l < 4.5f || r < 4.5f;
  });
  for (int y = 5; y <= 10; y += 2) c.set(10, y, 'y');
  c.rect(4, 6, 4, 1, 'y');
  c.rect(4, 8, 3, 1, 'y');
  c.shade('r', [](int, int y) { return y == 11; });
  c.outline();
}

void exp(Canvas& c) {
  std::vector<Pt> star;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + i * 0.62831853f;
    const float r = (i % 2 == 0) ? 7.5f : 3.2f;
    star.push_back({8 + r * std::cos(a), 8.6f + r * std::sin(a)});
  }
  c.polygon(star, 'G');
  c.shade('n', [](int x, int y) { return x + y > 17; });
  c.set(7, 5, 'w');
  c.outline();
}

void badge(Canvas& c, char fill, char shadeKey) {
  c.disc(8, 8, 7, fill);
  c.shade(shadeKey, [](int x, int y) { return (x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) > 26 && x + y > 15; });
}

void info(Canvas& c) {
  badge(c, 'B', 'b');
  c.rect(7, 4, 2, 2, 'w');
  c.rect(7, 7, 2, 5, 'w');
  c.rect(6, 7, 1, 1, 'w');
  c.rect(6, 11, 4, 1, 'w');
  c.outline();
}

void cross(Canvas& c) {
  badge(c, 'r', 'R');
  for (int i = 0; i < 6; ++i) {
    c.rect(5 + i, 5 + i, 1, 1, 'w');
    c.rect(6 + i, 5 + i, 1, 1, 'w');
    c.rect(10 - i, 5 + i, 1, 1, 'w');
    c.rect(11 - i, 5 + i, 1, 1, 'w');
  }
  c.outline();
}

void check(Canvas& c) {
  badge(c, 'n', 'N');
  c.line(4, 8, 7, 11, 'w');
  c.line(4, 7, 7, 10, 'w');
  c.line(7, 11, 12, 5, 'w');
  c.line(7, 10, 11, 5, 'w');
  c.outline();
}

}  // namespace

std::vector<SpriteDef> buildMainAtlas() {
  std::vector<SpriteDef> list;

  // One world unit square, tinted by whoever draws it.
  Canvas block(16, 16);
  block.rect(0, 0, 16, 16, 'W');
  list.push_back({"white_block", block, 16.0f, 0.5f, 0.5f});

  // A pennant on a pole, standing on its foot.
  list.push_back(ascii("check_point",
                       {
                           "..kkk.......",
                           ".kUuk.kk....",
                           ".kuukkrrkk..",
                           ".kuukrrrrrkk",
                           ".kuukrrrwrrk",
                           ".kuukrRrrrkk",
                           ".kuukRRkk...",
                           ".kuukkk.....",
                           ".kuuk.......",
                           ".kuuk.......",
                           ".kuuk.......",
                           ".kuuk.......",
                           "kkuukk......",
                           "kgggggk.....",
                           "kkkkkkk.....",
                       },
                       2, false, 32.0f, 0.25f, 0.0f));

  list.push_back(icon("icon_pause", &pause));
  list.push_back(icon("icon_play", &play));
  list.push_back(icon("icon_gold", &gold));
  list.push_back(icon("icon_coin", &coin));
  list.push_back(icon("icon_crystal", &crystal));
  list.push_back(icon("icon_coupon", &coupon));
  list.push_back(icon("icon_exp", &exp));
  list.push_back(icon("icon_info", &info));
  list.push_back(icon("icon_xxx", &cross));
  list.push_back(icon("icon_vvv", &check));

  // A stepped disc two units across: masks and spotlights.
  Canvas circle(32, 32);
  circle.disc(16, 16, 16, 'W');
  list.push_back({"circle_pixeled", circle.scaled(2), 32.0f, 0.5f, 0.5f});
  return list;
}

}  // namespace tools
