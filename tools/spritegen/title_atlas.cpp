// The title sheet: the drifting landscape behind the title and the icons of the title menu and the
// status bar.
#include <cmath>
#include <string>

#include "tools/spritegen/sheets.h"

namespace tools {
namespace {

// Rolling hills, a road winding up to a walled market town, fields and trees; wider and taller than
// the screen so that it can drift.
Canvas landscape() {
  const int W = 200, H = 270;
  Canvas c(W, H);
  // Sky in bands, light at the horizon (rows count from the top).
  for (int y = 0; y < H; ++y) {
    const char key = y < 40 ? 'c' : (y < 80 ? 'C' : 'l');
    c.rect(0, y, W, 1, key);
  }
  // Clouds.
  const float clouds[][3] = {{30, 30, 9},   {42, 27, 11},  {55, 31, 8},
                             {140, 52, 10}, {154, 48, 12}, {168, 53, 8}};
  for (const auto& d : clouds) c.disc(d[0], d[1], d[2], 'w');
  // Far hills, then near hills, each a sum of waves.
  for (int x = 0; x < W; ++x) {
    const int far = static_cast<int>(104 + 10 * std::sin(x * 0.045f) + 6 * std::sin(x * 0.11f + 1.3f));
    c.rect(x, far, 1, H - far, 'N');
    const int nearTop = static_cast<int>(132 + 12 * std::sin(x * 0.03f + 2.0f) + 5 * std::sin(x * 0.09f));
    c.rect(x, nearTop, 1, H - nearTop, 'n');
    const int meadow = static_cast<int>(170 + 8 * std::sin(x * 0.05f + 0.5f));
    c.rect(x, meadow, 1, H - meadow, 'G');
  }
  // Fields in stripes on the meadow.
  for (int y = 190; y < H; y += 6)
    c.shade('y', [y](int x, int yy) { return yy >= y && yy < y + 2 && x > 120 && x < 190; });
  c.shade('n', [](int x, int y) { return y > 215 && (x + y) % 9 == 0; });
  // The road: a band that winds from the bottom to the town.
  for (int y = 140; y < H; ++y) {
    const float t = static_cast<float>(y - 140) / static_cast<float>(H - 140);
    const int cx = static_cast<int>(100 + 40 * std::sin(t * 4.0f));
    const int half = static_cast<int>(2 + 12 * t);
    c.rect(cx - half, y, half * 2, 1, 's');
  }
  // The town on the hill: wall, houses, a tower with a red flag.
  c.rect(78, 118, 46, 16, 'g');
  c.rect(78, 116, 46, 2, 'd');
  for (int x = 78; x < 124; x += 4) c.rect(x, 113, 2, 3, 'g');
  const int houses[][3] = {{82, 106, 10}, {95, 102, 12}, {109, 107, 10}};
  for (const auto& h : houses) {
    c.rect(h[0], h[1], h[2], 12, 'w');
    c.polygon({{static_cast<float>(h[0] - 2), static_cast<float>(h[1])},
               {static_cast<float>(h[0] + h[2] / 2), static_cast<float>(h[1] - 7)},
               {static_cast<float>(h[0] + h[2] + 2), static_cast<float>(h[1])}},
              'r');
    c.rect(h[0] + h[2] / 2 - 1, h[1] + 7, 3, 5, 'U');
  }
  c.rect(120, 92, 8, 26, 'l');
  c.rect(119, 90, 10, 3, 'g');
  c.line(124, 80, 124, 90, 'U');
  c.polygon({{124, 80}, {132, 83}, {124, 86}}, 'r');
  // Trees along the hills.
  const int trees[][2] = {{20, 150}, {34, 156},  {160, 148}, {176, 152},
                          {12, 196}, {186, 200}, {60, 176},  {150, 182}};
  for (const auto& t : trees) {
    c.rect(t[0], t[1], 2, 6, 'U');
    c.disc(t[0] + 1.0f, t[1] - 3.0f, 5.0f, 'N');
    c.disc(t[0] - 0.5f, t[1] - 4.5f, 2.5f, 'n');
  }
  // A small carriage on the road.
  c.rect(88, 226, 18, 10, 'u');
  c.rect(88, 224, 18, 2, 'U');
  c.rect(91, 228, 5, 4, 'y');
  c.disc(92, 238, 3, 'k');
  c.disc(102, 238, 3, 'k');
  c.rect(108, 230, 8, 6, 'U');
  c.rect(114, 226, 4, 5, 'U');
  return c;
}

void music(Canvas& c) {
  c.rect(5, 10, 4, 3, 'w');
  c.rect(11, 8, 4, 3, 'w');
  c.rect(8, 2, 1, 9, 'w');
  c.rect(14, 1, 1, 8, 'w');
  c.rect(8, 1, 7, 2, 'w');
  c.shade('l', [](int, int y) { return y >= 11; });
  c.outline();
}

void speaker(Canvas& c) {
  c.rect(2, 6, 3, 5, 'w');
  c.polygon({{5, 6}, {9, 2}, {9, 14}, {5, 11}}, 'w');
  c.line(11, 6, 11, 10, 'w');
  c.line(13, 4, 13, 12, 'w');
  c.shade('l', [](int x, int) { return x >= 8 && x <= 9; });
  c.outline();
}

void note(Canvas& c) {
  c.rect(3, 2, 9, 12, 'w');
  for (int y = 5; y < 13; y += 3) c.line(5, y, 10, y, 'l');
  c.polygon({{10, 11}, {14, 5}, {15, 6}, {11, 12}}, 'y');
  c.set(10, 12, 'k');
  c.outline();
}

void home(Canvas& c) {
  c.polygon({{1, 8}, {8, 1}, {15, 8}}, 'r');
  c.rect(3, 8, 10, 6, 'w');
  c.rect(7, 10, 2, 4, 'U');
  c.shade('R', [](int, int y) { return y == 7; });
  c.outline();
}

void stamina(Canvas& c) {
  c.polygon({{9, 1}, {3, 9}, {8, 9}, {6, 15}, {13, 6}, {8, 6}, {11, 1}}, 'y');
  c.shade('Y', [](int x, int) { return x >= 9; });
  c.outline();
}

void forbidden(Canvas& c) {
  c.disc(8, 8, 7, 'r');
  c.disc(8, 8, 4.5f, 'w');
  c.line(4, 4, 12, 12, 'r');
  c.line(4, 5, 11, 12, 'r');
  c.outline();
}

void globe(Canvas& c) {
  c.disc(8, 8, 6.5f, 'c');
  c.shade('n', [](int x, int y) { return (x < 7 && y > 4 && y < 10) || (x > 9 && y > 8); });
  c.line(2, 8, 14, 8, 'B');
  c.line(8, 2, 8, 14, 'B');
  c.outline();
}

void gear(Canvas& c) {
  for (int i = 0; i < 8; ++i) {
    const float a = i * 3.14159265f / 4.0f;
    c.disc(8 + 5.5f * std::cos(a), 8 + 5.5f * std::sin(a), 1.8f, 'l');
  }
  c.disc(8, 8, 5, 'l');
  c.disc(8, 8, 2, '.');
  c.erase([](int x, int y) { return (x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) < 3.5f; });
  c.outline();
}

void console(Canvas& c) {
  c.rect(1, 2, 14, 12, 'd');
  c.line(3, 5, 5, 7, 'G');
  c.line(5, 7, 3, 9, 'G');
  c.rect(7, 10, 5, 1, 'G');
  c.outline();
}

void user(Canvas& c) {
  c.disc(8, 5, 3.5f, 's');
  c.polygon({{2, 15}, {3, 10}, {8, 9}, {13, 10}, {14, 15}}, 'B');
  c.outline();
}

}  // namespace

std::vector<SpriteDef> buildTitleAtlas() {
  std::vector<SpriteDef> list;
  list.push_back({"title_bg", landscape(), 32.0f, 0.5f, 0.5f});
  list.push_back(icon("icon_music", &music));
  list.push_back(icon("icon_sfx", &speaker));
  list.push_back(icon("icon_note", &note));
  list.push_back(icon("icon_home", &home));
  list.push_back(icon("icon_stamina", &stamina));
  list.push_back(icon("icon_forbidden", &forbidden));
  list.push_back(icon("icon_language", &globe));
  list.push_back(icon("icon_setting", &gear));
  list.push_back(icon("icon_console", &console));
  list.push_back(icon("icon_user", &user));
  return list;
}

}  // namespace tools
