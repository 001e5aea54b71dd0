// Villages on the map (five pictures per style, growing with the village) and the buildings of a
// village's plots, each type in its looks a to c.
#include <string>
#include <vector>

#include "tools/spritegen/pen.h"
#include "tools/spritegen/sheets.h"

namespace tools {
namespace {

struct Look {
  char wall, roof, trim;
};

// Village styles follow the monster kinds: undead, jungle, sea, forest, field, cave, devil, ice.
const Look kStyles[8] = {{'d', 'p', 'l'}, {'u', 'n', 'y'}, {'s', 'c', 'w'}, {'u', 'N', 'G'},
                         {'s', 'r', 'y'}, {'l', 'g', 'C'}, {'d', 'R', 'o'}, {'w', 'C', 'B'}};

void house(Canvas& c, int x, int y, int w, int h, const Look& l) {
  c.rect(x, y, w, h, l.wall);
  rimShade(c, l.wall, l.wall == 'd' ? 'k' : (l.wall == 'w' ? 'l' : 'U'));
  const float mid = x + w / 2.0f;
  c.polygon({{x - 1.0f, static_cast<float>(y) + 0.5f}, {mid, y - w / 2.0f - 0.5f}, {x + w + 1.0f, y + 0.5f}},
            l.roof);
  c.rect(x - 1, y, w + 2, 1, l.roof);
  if (w >= 4) c.rect(x + w / 2 - 1, y + h - 2, 2, 2, 'U');
  if (h >= 4 && w >= 5) c.set(x + 1, y + 1, 'y');
}

Canvas drawVillage(int style, int level) {
  const Look& l = kStyles[style - 1];
  Canvas c(16, 16);
  if (level >= 4) {
    // A palisade round the houses.
    c.rect(0, 11, 16, 4, l.trim == 'w' ? 'l' : 'u');
    for (int x = 0; x < 16; x += 2) c.rect(x, 9, 1, 2, l.trim == 'w' ? 'l' : 'u');
    c.rect(6, 12, 4, 3, 'U');
  }
  struct Spot {
    int x, y, w, h;
  };
  const std::vector<Spot> spots = {{5, 8, 6, 6}, {1, 10, 4, 4}, {11, 10, 4, 4}, {2, 5, 3, 3}, {11, 5, 3, 3}};
  const int houses = level >= 5 ? 4 : level;
  for (int i = houses - 1; i >= 0; --i) house(c, spots[i].x, spots[i].y, spots[i].w, spots[i].h, l);
  if (level >= 5) {
    // The keep and its banner.
    c.rect(6, 3, 4, 11, l.wall);
    rimShade(c, l.wall, l.wall == 'd' ? 'k' : (l.wall == 'w' ? 'l' : 'U'));
    for (int x = 6; x < 10; x += 2) c.set(x, 2, l.wall);
    c.rect(7, 6, 2, 2, 'y');
    c.rect(7, 11, 2, 3, 'U');
    c.line(9, 2, 9, 0, 'U');
    c.rect(10, 0, 3, 2, l.trim);
  }
  c.outline();
  return c;
}

// Looks a to c of a building; style 0 is the plain look.
const Look kLooks[4] = {{'s', 'u', 'y'}, {'s', 'r', 'y'}, {'l', 'B', 'w'}, {'u', 'n', 'G'}};

// 5 x 5 signs that tell the factories apart.
const std::vector<std::string>& factorySign(const std::string& kind) {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> signs = {
      {"mine", {"..ll.", ".l..l", "...u.", "..u..", ".u..."}},
      {"hunting_hut", {"u...u", ".uuu.", "uuuuu", ".uuu.", "u...u"}},
      {"sawmill", {"uusuu", "uusuu", ".....", "uusuu", "uusuu"}},
      {"farm", {"y.y.y", "yyyyy", ".yyy.", "..Y..", "..Y.."}},
      {"gathering_hut", {".....", "uuuuu", "uYuYu", "uuuuu", ".uuu."}},
      {"magic_hut", {"..C..", ".CCC.", "CCwCC", ".CCC.", "..C.."}},
      {"tool_workshop", {"lllll", "lllll", "..u..", "..u..", "..u.."}},
      {"weapon_workshop", {"...ww", "..ww.", "yww..", ".y...", "u.y.."}},
      {"armor_workshop", {"BBBBB", "BBYBB", "BBBBB", ".BBB.", "..B.."}},
      {"alchemy_workshop", {".lll.", "..n..", ".nnn.", "nnGnn", ".nnn."}},
  };
  for (const auto& [name, rows] : signs)
    if (name == kind) return rows;
  return signs.front().second;
}

// The roof of each workshop kind.
char factoryRoof(const std::string& kind) {
  static const std::vector<std::pair<std::string, char>> roofs = {
      {"mine", 'd'},           {"hunting_hut", 'U'},      {"sawmill", 'u'},       {"farm", 'y'},
      {"gathering_hut", 'G'},  {"magic_hut", 'p'},        {"tool_workshop", 'l'}, {"weapon_workshop", 'r'},
      {"armor_workshop", 'B'}, {"alchemy_workshop", 'm'},
  };
  for (const auto& [name, roof] : roofs)
    if (name == kind) return roof;
  return 'u';
}

// Frames 0 to 2 loop on the plot: smoke drifts, the flag waves, the sign swings, the lights flicker.
Canvas drawBuilding(const std::string& type, int style, int frame) {
  const Look& l = kLooks[style];
  Canvas c(16, 16);
  if (type == "hall") {
    house(c, 1, 9, 14, 6, l);
    c.rect(6, 4, 4, 11, l.wall);
    c.polygon({{5, 4.5f}, {8, 1}, {11, 4.5f}}, l.roof);
    c.rect(7, 6, 2, 2, 'y');
    c.rect(7, 12, 2, 3, 'U');
    c.line(8, 1, 8, 0, 'U');
    c.rect(9, 0, 3, 1, l.trim);
    c.set(12, frame == 1 ? 1 : 0, l.trim);
    if (frame == 2) c.set(10, 1, l.trim);
  } else if (type == "association") {
    c.polygon({{1, 6.5f}, {8, 1.5f}, {15, 6.5f}}, l.roof);
    c.rect(1, 6, 14, 1, l.trim);
    for (int x = 2; x < 15; x += 3) c.rect(x, 7, 2, 7, 'w');
    c.rect(1, 14, 14, 1, 'l');
    const char glow[3] = {'y', 'o', 'w'};
    c.rect(7, 3, 2, 2, glow[frame]);
  } else if (type == "market") {
    c.rect(2, 9, 12, 5, 'u');
    for (int x = 1; x < 15; ++x) c.rect(x, 5, 1, 3, (x / 2) % 2 ? 'w' : l.roof);
    c.line(2, 8, 2, 14, 'U');
    c.line(13, 8, 13, 14, 'U');
    // Wares change hands: the stall's goods shift from frame to frame.
    const char wares[3] = {'r', 'y', 'n'};
    c.rect(4, 10, 3, 2, wares[frame]);
    c.rect(8, 10, 2, 2, wares[(frame + 1) % 3]);
    c.rect(10, 10, 3, 2, wares[(frame + 2) % 3]);
  } else if (type == "tavern") {
    house(c, 2, 7, 12, 8, l);
    c.rect(4, 9, 2, 2, 'y');
    c.rect(10, 9, 2, 2, 'y');
    c.line(13, 8, 15, 8, 'U');
    const int swing = frame == 1 ? 1 : 0;
    c.rect(14, 9 + swing, 2, 3, 'y');
    c.set(15, 9 + swing, 'w');
    if (frame == 2) c.rect(4, 9, 2, 2, 'o');
  } else if (type == "residence") {
    house(c, 3, 8, 10, 7, l);
    c.rect(4, 10, 2, 2, 'c');
    c.rect(10, 10, 2, 2, 'c');
    c.rect(10, 3, 2, 3, 'd');
    c.set(11 + frame, frame == 1 ? 0 : 1, 'l');
  } else {
    // Each workshop under its own roof colour, its sign on a light board: they tell apart at the
    // village's zoom, not only by the sign.
    Look fl = l;
    fl.roof = factoryRoof(type);
    house(c, 1, 8, 11, 7, fl);
    c.rect(12, 4, 2, 11, 'd');  // chimney
    c.set(12 + (frame % 2), 3 - frame, 'l');
    c.set(13 + (frame % 2), 2 - frame, 'w');
    const Canvas sign = Canvas::fromAscii(factorySign(type));
    c.rect(9, 9, 7, 7, 'k');
    c.rect(10, 10, 5, 5, 'w');
    c.stamp(sign, 10, 10);
  }
  c.outline();
  return c;
}

Canvas filled(int w, int h, char key) {
  Canvas c(w, h);
  c.rect(0, 0, w, h, key);
  return c;
}

// The building's name plate: a light board with a dark rim, wide enough for "Market L10".
Canvas namePlate() {
  Canvas c(40, 9);
  c.rect(1, 0, 38, 9, 'k');
  c.rect(0, 1, 40, 7, 'k');
  c.rect(1, 1, 38, 7, 'U');
  c.rect(2, 2, 36, 5, 'u');
  return c;
}

// A yellow warning triangle with its mark.
Canvas cautionMark() {
  Canvas c(11, 10);
  c.polygon({{0.0f, 9.5f}, {5.5f, 0.0f}, {11.0f, 9.5f}}, 'y');
  c.rect(5, 3, 1, 4, 'k');
  c.set(5, 8, 'k');
  c.outline();
  return c;
}

// The bang over a villager who has something to tell.
Canvas notifyMark() {
  Canvas c(7, 11);
  c.disc(3.5f, 5.5f, 3.4f, 'o');
  c.rect(3, 2, 1, 5, 'w');
  c.set(3, 8, 'w');
  c.outline();
  return c;
}

Canvas chestClosed() {
  Canvas c(14, 11);
  c.rect(1, 1, 12, 4, 'U');
  c.rect(0, 4, 14, 7, 'u');
  c.rect(0, 4, 14, 1, 'y');
  c.rect(6, 3, 2, 4, 'y');
  c.set(6, 5, 'k');
  c.rect(0, 10, 14, 1, 'U');
  c.outline();
  return c;
}

Canvas recipeScroll() {
  Canvas c(12, 13);
  c.rect(2, 1, 8, 11, 'w');
  c.rect(1, 0, 10, 2, 's');
  c.rect(1, 11, 10, 2, 's');
  for (int y = 3; y < 10; y += 2) c.rect(3, y, 6, 1, 'd');
  c.set(9, 10, 'R');
  c.outline();
  return c;
}

// The speech bubble: a white rounded board with its tail at the bottom centre.
Canvas speechBubble() {
  Canvas c(72, 26);
  c.rect(2, 0, 68, 20, 'w');
  c.rect(0, 2, 72, 16, 'w');
  c.rect(1, 1, 70, 18, 'w');
  c.polygon({{32.0f, 19.5f}, {36.0f, 25.5f}, {40.0f, 19.5f}}, 'w');
  c.outline();
  return c;
}

Canvas levelUpArrow() {
  Canvas c(11, 12);
  c.polygon({{0.0f, 6.5f}, {5.5f, 0.0f}, {11.0f, 6.5f}}, 'G');
  c.rect(3, 6, 5, 6, 'G');
  c.rect(4, 7, 3, 4, 'n');
  c.outline();
  return c;
}

Canvas failedCross() {
  Canvas c(11, 11);
  for (int i = 0; i < 11; ++i) {
    c.rect(i, i, 2, 1, 'R');
    c.rect(10 - i, i, 2, 1, 'R');
  }
  c.outline();
  return c;
}

}  // namespace

std::vector<SpriteDef> buildVillageAtlas() {
  std::vector<SpriteDef> list;
  for (int style = 1; style <= 8; ++style)
    for (int level = 1; level <= 5; ++level)
      list.push_back({"village_" + std::to_string(style) + "_l" + std::to_string(level),
                      drawVillage(style, level).scaled(2), 32.0f, 0.5f, 0.5f});
  // Looks per type as the building table counts them; factories go by what they make.
  const std::vector<std::pair<std::string, int>> types = {
      {"hall", 3},
      {"association", 2},
      {"market", 3},
      {"tavern", 3},
      {"residence", 3},
      {"mine", 3},
      {"hunting_hut", 3},
      {"sawmill", 3},
      {"farm", 3},
      {"gathering_hut", 3},
      {"magic_hut", 3},
      {"tool_workshop", 3},
      {"weapon_workshop", 3},
      {"armor_workshop", 3},
      {"alchemy_workshop", 3},
  };
  for (const auto& [type, looks] : types)
    for (int style = 0; style <= looks; ++style) {
      const std::string suffix = style == 0 ? "" : std::string("-") + static_cast<char>('a' + style - 1);
      for (int frame = 0; frame < 3; ++frame)
        list.push_back({"building_" + type + suffix + "_" + std::to_string(frame),
                        drawBuilding(type, style, frame).scaled(2), 32.0f, 0.5f, 0.5f});
    }
  // The grid's own pieces: an empty plot, a tree on wild land and a running job's marker; one
  // plot wide (1.28 units).
  list.push_back(ascii("grid_empty",
                       {"................", ".uuuuuuuuuuuuuu.", ".usssssssssssssu", ".ussssussssssssu",
                        ".usssssssssussu.", ".ussssssssssssu.", ".usssusssssssssu", ".usssssssssssssu",
                        ".usssssssussssu.", ".usssssssssssssu", ".ussussssssssssu", ".usssssssssssusu",
                        ".usssssssssssssu", ".ussssssusssssu.", ".uuuuuuuuuuuuuu.", "................"},
                       2, false, 25.0f, 0.5f, 0.5f));
  for (int frame = 0; frame < 3; ++frame) {
    std::vector<std::string> tree = {
        "......nnnn......", "....nnGGnnnn....", "...nGGnnnnnnn...", "..nGnnnnnnNnnn..",
        "..nnnnnnnnnnNn..", ".nnGnnnnnnnnnnn.", ".nnnnnnnNnnnnNn.", ".nnnnnnnnnnnnnn.",
        "..nNnnnnnnnNnn..", "..nnnnnnnnnnnn..", "...nnnNnnnnnn...", ".....nnuunn.....",
        ".......uu.......", ".......uu.......", "......uUUu......", "................"};
    // The three looks differ by a few leaves.
    if (frame > 0) tree[static_cast<size_t>(3 + frame)][static_cast<size_t>(4 + 3 * frame)] = 'G';
    list.push_back(ascii("tree_" + std::to_string(frame), tree, 2, true, 25.0f, 0.5f, 0.5f));
  }
  list.push_back(ascii("job_working",
                       {"................", "......yyyy......", "....yyYYYYyy....", "...yYY....YYy...",
                        "..yY...kk...Yy..", "..yY...kk...Yy..", ".yY....kk....Yy.", ".yY....kkkk..Yy.",
                        ".yY..........Yy.", ".yY..........Yy.", "..yY........Yy..", "..yY........Yy..",
                        "...yYY....YYy...", "....yyYYYYyy....", "......yyyy......", "................"},
                       2, true, 25.0f, 0.5f, 0.5f));
  list.push_back({"grid_mask", filled(16, 16, 'W').scaled(2), 25.0f, 0.5f, 0.5f});
  list.push_back({"spot_dot", filled(4, 4, 'W'), 25.0f, 0.5f, 0.5f});
  list.push_back({"name_plate", namePlate().scaled(2), 32.0f, 0.5f, 0.5f});
  list.push_back({"caution", cautionMark().scaled(2), 40.0f, 0.5f, 0.5f});
  list.push_back({"villager_notify", notifyMark().scaled(2), 48.0f, 0.5f, 0.5f});
  list.push_back({"chest_closed", chestClosed().scaled(2), 40.0f, 0.5f, 0.5f});
  list.push_back({"recipe_scroll", recipeScroll().scaled(2), 40.0f, 0.5f, 0.5f});
  list.push_back({"speech_bubble", speechBubble(), 32.0f, 0.5f, 0.5f});
  list.push_back({"anim_level_up", levelUpArrow().scaled(2), 32.0f, 0.5f, 0.5f});
  list.push_back({"anim_job_failed", failedCross().scaled(2), 32.0f, 0.5f, 0.5f});
  // A worker's head and shoulders for the info panels, drawn white so the panel can tint it.
  list.push_back(ascii("icon_person",
                       {"...www...", "..wwwww..", "..wwwww..", "..wwwww..", "...www...", ".wwwwwww.",
                        "wwwwwwwww", "wwwwwwwww", "wwwwwwwww"},
                       2, true, 32.0f, 0.5f, 0.5f));
  list.push_back({"item_frame", filled(14, 14, 'w').scaled(2), 40.0f, 0.5f, 0.5f});
  return list;
}

}  // namespace tools
