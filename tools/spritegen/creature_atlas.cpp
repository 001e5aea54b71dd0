// Monsters and hired humans: one body plan per creature, the kind's colours, and a ladder by type
// (1 to 12): bigger, then patterned, then crowned or horned with glowing eyes.
#include <cmath>
#include <string>

#include "tools/spritegen/pen.h"
#include "tools/spritegen/sheets.h"

namespace tools {
namespace {

// Palette letters. fill is the main body colour, and drawCreature() later looks for that exact
// colour to place the accent spots; eye is used for the two dots drawn just before the outline.
struct Colors {
  char fill, shade, accent, eye;
};

// One row of the table. plans needs twelve letters, since a type reads plans[type - 1], and a
// letter without a case of its own is drawn as a tree.
struct Kind {
  const char* name;  // lower-case kind name, the sprite prefix
  int base;          // key of type 0
  // Body plan per type: q quadruped, h humanoid, a armoured humanoid, g ghost, s serpent, b blob,
  // f flyer, d dragon, G golem, c crab or spider, j jelly, o octopus, p carnivorous plant, t tree.
  const char* plans;
  Colors tiers[3];  // types 1-4, 5-8, 9-12
};

// The order here is the order of the sprites in the atlas. Changing a base or moving a 'q' to
// another type also means changing beastOf(), which works on base plus type.
const Kind kKinds[] = {
    {"undead", 100, "qhahghgahagd", {{'w', 'l', 'g', 'k'}, {'l', 'g', 'p', 'r'}, {'p', 'b', 'l', 'C'}}},
    {"jungle", 200, "sbhsfqphshGd", {{'n', 'N', 'G', 'k'}, {'o', 'u', 'U', 'k'}, {'N', 'b', 'y', 'y'}}},
    {"sea", 300, "cjshqhaGosos", {{'o', 'r', 's', 'k'}, {'c', 'B', 'C', 'k'}, {'N', 'b', 'C', 'y'}}},
    {"forest", 400, "fqqbhqtqqtqq", {{'u', 'U', 'G', 'k'}, {'n', 'N', 'u', 'k'}, {'w', 'l', 'C', 'B'}}},
    {"field", 500, "bqhhafhhqaff", {{'G', 'n', 's', 'k'}, {'s', 'u', 'r', 'k'}, {'u', 'U', 'y', 'y'}}},
    {"cave", 600, "fhcchcGhqshd", {{'g', 'd', 'l', 'r'}, {'u', 'U', 'C', 'y'}, {'d', 'b', 'C', 'C'}}},
    {"devil", 700, "hbqhfqhhsahd", {{'o', 'r', 'y', 'k'}, {'r', 'R', 'y', 'y'}, {'R', 'p', 'o', 'y'}}},
    {"ice", 800, "qbhqghGaqhdG", {{'w', 'c', 'B', 'k'}, {'C', 'c', 'w', 'b'}, {'l', 'B', 'C', 'b'}}},
    // Drawn one by one (kPeople below).
    {"human", 9000, "hhhhaahahaaa", {{'u', 'U', 's', 'k'}, {'B', 'b', 'l', 'k'}, {'d', 'k', 'r', 'r'}}},
};

// Centre and radius of the face as a plan returns it. drawCreature() places eyes and horns by it,
// so it need not match the drawn head: the tree's lies on the trunk.
struct Head {
  float x, y, r;
};

// Shapes are laid over each other in order: legs, body, arms, head, then the gear. Armour brings a
// helmet, shield and sword and ignores the step; without it an odd step gets a staff and an even
// one a belt.
Head humanoid(Pen& p, const Colors& c, bool armour, int step) {
  p.box(5.6f, 12, 1.8f, 3.5f, c.shade);
  p.box(8.6f, 12, 1.8f, 3.5f, c.shade);
  p.poly({{5, 7}, {11, 7}, {10.6f, 12.5f}, {5.4f, 12.5f}}, c.fill);
  p.box(3.6f, 7.4f, 1.5f, 4.4f, c.fill);
  p.box(10.9f, 7.4f, 1.5f, 4.4f, c.fill);
  // Fills u, B and d count as clothes and get a skin-coloured head. With other fills head and body
  // match, so the undead of type 2 has a white head on a white body.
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

// What sets one four-legged creature apart from the others of its kind.
enum class Beast { Plain, Tusks, Wolf, Bear, Antlers, Horn, Beak, Shell, Hare, Bull, Mammoth, Steed, Lizard };

// The key is the kind's base plus the type, so 402 is the forest's second. Each key listed here
// has the plan 'q'; the winged 'd' types pass through too, but none is listed and they stay Plain.
Beast beastOf(int key) {
  switch (key) {
    case 402:
      return Beast::Tusks;
    case 403:
    case 703:
    case 804:
      return Beast::Wolf;
    case 206:
      return Beast::Wolf;
    case 406:
      return Beast::Bear;
    case 408:
    case 412:
      return Beast::Antlers;
    case 411:
      return Beast::Horn;
    case 409:
      return Beast::Beak;
    case 305:
      return Beast::Shell;
    case 502:
    case 801:
      return Beast::Hare;
    case 509:
      return Beast::Bull;
    case 809:
      return Beast::Mammoth;
    case 706:
      return Beast::Steed;
    case 609:
      return Beast::Lizard;
    default:
      return Beast::Plain;
  }
}

// The animal faces left, with the tail at the right. Parts drawn later cover earlier ones, which
// is why the wing comes first, behind the body. Shell and Mammoth return early with heads of their
// own; the rest share the head code further down.
Head quadruped(Pen& p, const Colors& c, bool wings, Beast b = Beast::Plain) {
  if (wings) p.poly({{7, 8}, {12, 1.5f}, {14.5f, 4}, {11, 8.5f}}, c.shade);
  const bool tall = b == Beast::Antlers || b == Beast::Horn || b == Beast::Steed;
  const bool low = b == Beast::Shell || b == Beast::Lizard || b == Beast::Hare;
  // Leg tops and lengths go together so that the feet stay on the same ground: 9.5 + 6, 11 + 4.5
  // and, with the 2 added below for low beasts, 13 + 2.5 all end at 15.5.
  const float legTop = tall ? 9.5f : 11;
  const float legLen = low ? 2.5f : (tall ? 6 : 4.5f);
  if (b != Beast::Shell)
    for (float x : {4.4f, 6.4f, 9.6f, 11.6f}) p.box(x, legTop + (low ? 2 : 0), 1.5f, legLen, c.shade);
  const float bodyY = tall ? 8.4f : (low ? 11.5f : 9.8f);
  switch (b) {
    case Beast::Wolf:
      p.poly({{12.5f, 9}, {15.4f, 5}, {15, 8.5f}}, c.fill);  // raised tail
      break;
    case Beast::Lizard:
      p.poly({{12.5f, 11}, {15.8f, 14.5f}, {12, 13}}, c.fill);  // long tail on the ground
      break;
    case Beast::Steed:
      p.seg(12.5f, 8, 15, 11, c.shade);  // a flowing tail
      p.seg(12.8f, 8.5f, 15.2f, 12, c.shade);
      break;
    case Beast::Bear:
    case Beast::Shell:
    case Beast::Hare:
    case Beast::Mammoth:
      break;
    default:
      p.seg(12.5f, 9, 15, 6.5f, c.fill);
      break;
  }
  if (b == Beast::Shell) {
    p.box(3.6f, 12.5f, 1.6f, 2.8f, c.shade);
    p.box(10.6f, 12.5f, 1.6f, 2.8f, c.shade);
    p.ellipse(8.4f, 11.6f, 5.6f, 3.6f, c.accent);  // the shell
    p.seg(5, 11, 12, 11, c.shade);
    p.seg(8.4f, 8.5f, 8.4f, 14, c.shade);
    p.ellipse(2.6f, 12.2f, 1.8f, 1.6f, c.fill);
    return {2.6f, 12.2f, 1.6f};
  }
  const float bodyRx = b == Beast::Bear || b == Beast::Mammoth || b == Beast::Bull ? 6 : 5.2f;
  const float bodyRy = b == Beast::Bear || b == Beast::Mammoth ? 4 : 3;
  p.ellipse(8, bodyY, bodyRx, bodyRy, c.fill);
  if (b == Beast::Steed) p.poly({{2.5f, 4}, {6.2f, 8}, {4.6f, 9}}, c.shade);  // mane
  if (b == Beast::Mammoth) {
    p.ellipse(3.2f, 7, 3, 2.8f, c.fill);
    p.box(1.2f, 8, 1.4f, 6.5f, c.fill);                      // trunk
    p.poly({{3.4f, 9}, {5.6f, 12.5f}, {3.6f, 11.8f}}, 'w');  // tusk
    return {3.2f, 6.4f, 2};
  }
  const Head h = b == Beast::Hare ? Head{4, 9.6f, 2} : (tall ? Head{3.4f, 5, 2} : Head{3.4f, 7.6f, 2.2f});
  if (b == Beast::Bear) {
    p.ellipse(h.x - 1.2f, h.y - 2, 1, 1, c.fill);
    p.ellipse(h.x + 1.2f, h.y - 2, 1, 1, c.fill);
  } else if (b == Beast::Hare) {
    p.box(h.x - 1.2f, h.y - 6, 1.1f, 4.5f, c.fill);
    p.box(h.x + 0.4f, h.y - 6.5f, 1.1f, 5, c.fill);
  } else if (b == Beast::Wolf) {
    p.poly({{h.x - 1.8f, h.y - 1}, {h.x - 1.4f, h.y - 3.8f}, {h.x - 0.2f, h.y - 1.4f}}, c.fill);
    p.poly({{h.x + 0.2f, h.y - 1.4f}, {h.x + 1.4f, h.y - 3.8f}, {h.x + 1.8f, h.y - 1}}, c.fill);
  } else if (b != Beast::Lizard) {
    p.poly({{2.2f, h.y - 2}, {3, h.y - 4.2f}, {4.4f, h.y - 2.2f}}, c.fill);  // ear
  }
  // Comes after the mane and before the head, so it covers part of the one and is partly covered
  // by the other.
  if (tall) p.poly({{3.4f, 5}, {5.8f, 7}, {7, 9}, {4.6f, 9}}, c.fill);  // a long neck
  p.ellipse(h.x, h.y, h.r + (b == Beast::Lizard ? 0.4f : 0.2f), h.r, c.fill);
  if (b == Beast::Wolf || b == Beast::Lizard) p.box(h.x - h.r - 1.6f, h.y, 2, 1.3f, c.fill);  // snout
  if (b == Beast::Beak) p.poly({{h.x - h.r, h.y}, {h.x - h.r - 2, h.y + 0.6f}, {h.x - h.r, h.y + 1.6f}}, 'y');
  if (b == Beast::Tusks)
    p.poly({{h.x - 1.6f, h.y + 1}, {h.x - 2.8f, h.y - 0.6f}, {h.x - 1, h.y + 1.8f}}, 'w');
  if (b == Beast::Bull) {
    p.poly({{h.x - 1.4f, h.y - 1.4f}, {h.x - 3, h.y - 3.6f}, {h.x - 0.6f, h.y - 2}}, 'w');
    p.poly({{h.x + 0.6f, h.y - 2}, {h.x + 2.6f, h.y - 3.8f}, {h.x + 1.4f, h.y - 1.2f}}, 'w');
  }
  if (b == Beast::Horn)
    p.poly({{h.x - 0.6f, h.y - 1.6f}, {h.x - 1.8f, h.y - 5.5f}, {h.x + 0.4f, h.y - 1.8f}}, 'y');
  if (b == Beast::Antlers) {
    // Cyan antlers go with a cyan accent: the forest's type 12 has it, while type 8, with accent
    // 'u', gets yellow ones.
    p.seg(h.x - 0.6f, h.y - 1.6f, h.x - 2.4f, h.y - 4.8f, c.accent == 'C' ? 'C' : 'y');
    p.seg(h.x + 0.6f, h.y - 1.6f, h.x + 2.6f, h.y - 4.8f, c.accent == 'C' ? 'C' : 'y');
    p.seg(h.x - 1.6f, h.y - 3.2f, h.x - 3.4f, h.y - 3.6f, c.accent == 'C' ? 'C' : 'y');
    p.seg(h.x + 1.8f, h.y - 3.2f, h.x + 3.8f, h.y - 3.6f, c.accent == 'C' ? 'C' : 'y');
  }
  return h;
}

Head ghost(Pen& p, const Colors& c) {
  p.poly({{4.4f, 6}, {11.6f, 6}, {12.4f, 15}, {10.2f, 13.3f}, {8, 15.3f}, {5.8f, 13.3f}, {3.6f, 15}}, c.fill);
  p.ellipse(8, 5.6f, 3.6f, 3.6f, c.fill);
  p.box(2.6f, 8, 2, 1.2f, c.fill);
  p.box(11.4f, 8, 2, 1.2f, c.fill);
  return {8, 5.6f, 3.6f};
}

// Nine overlapping discs follow a sine wave and grow from 1.2 to 2.16 in radius towards the head.
// Every third one is darker; adding the step moves the bands, so step 0 shades discs 0, 3 and 6
// and step 1 shades 2, 5 and 8.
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
  // Thirteen points over half a turn trace the dome, from 1.8 on the left to 14.2 on the right,
  // with its top at 15.5 - 8.5 = 7.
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
  // The two wings mirror each other around x = 8: 0.6 here is 15.4 in the next line, so change
  // them together.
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
  // drawCreature() asks for claws on even steps. The sea's type 1 gets them; the cave's type 4,
  // with step 3, is left as a spider.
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
  // x % 4 is 1 or 3 for these four, so the arms lean left and right in turn: 5 ends at 4.5, 7 at
  // 7.5.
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

// Stalk and leaves stay green whatever the kind; the bloom takes the fill. The eyes belong above
// the maw, so the returned face is higher than the bloom's centre.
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

// Hired humans and the robbers of the road: twelve people of their own, each told by what stands out
// at a glance (head wear, weapon, cloak, stance) rather than by a colour.
enum class Hat { None, Bandana, Hood, Brim, Pointed, Helm, HornedHelm, Crown, Tricorn };
enum class Gear {
  Club,
  Dagger,
  Bow,
  Greatsword,
  SwordShield,
  Staff,
  Sabre,
  TwinDaggers,
  Halberd,
  TowerShield,
  Greataxe
};

// type must match the position in kPeople, because drawCreature() picks by type - 1 while the
// drawing code tests type for single details, such as the eyepatch of 8. hatColor also colours the
// hair of a bare head and the shoulder plates. cape doubles as the shield's colour, so people with
// SwordShield or TowerShield need a letter other than '.' there.
struct Person {
  int type;
  Hat hat;
  Gear gear;
  char cloth, shade, hatColor, cape;  // '.' for no cape
  bool bRobe, bBareArms, bCrouch, bBeard;
};

const Person kPeople[] = {
    {1, Hat::Bandana, Gear::Club, 'u', 'U', 'r', '.', false, true, false, true},
    {2, Hat::Hood, Gear::Dagger, 'g', 'd', 'g', '.', false, false, true, false},
    {3, Hat::Brim, Gear::Sabre, 'R', 'k', 'U', 'k', false, false, false, false},
    {4, Hat::Hood, Gear::Bow, 'n', 'N', 'n', '.', false, false, false, false},
    {5, Hat::None, Gear::Greatsword, 'u', 'U', 'y', '.', false, true, false, false},
    {6, Hat::Helm, Gear::SwordShield, 'l', 'g', 'l', 'B', false, false, false, false},
    {7, Hat::Pointed, Gear::Staff, 'p', 'b', 'p', '.', true, false, false, true},
    {8, Hat::Tricorn, Gear::Sabre, 'B', 'b', 'k', 'R', false, false, false, false},
    {9, Hat::Hood, Gear::TwinDaggers, 'd', 'k', 'd', 'd', false, false, true, false},
    {10, Hat::HornedHelm, Gear::Halberd, 'g', 'd', 'g', 'R', false, false, false, false},
    {11, Hat::Helm, Gear::TowerShield, 'd', 'k', 'p', 'p', false, false, false, false},
    {12, Hat::Crown, Gear::Greataxe, 'R', 'k', 'y', 'R', false, false, false, true},
};

// Runs after the face, so a hat may cover it. The hood paints a new face patch over its own cloth,
// black for type 9, and drawPerson() then adds that one's red eyes.
void drawHat(Pen& p, const Person& m) {
  const char c = m.hatColor;
  switch (m.hat) {
    case Hat::Bandana:
      p.box(5.3f, 1.7f, 5.4f, 1.6f, c);
      p.poly({{5.3f, 2.4f}, {3.2f, 2.2f}, {3.6f, 4.2f}}, c);  // the knot's tails
      break;
    case Hat::Hood:
      p.ellipse(8, 4.2f, 3.3f, 3.4f, c);
      p.poly({{4.7f, 4.6f}, {11.3f, 4.6f}, {12, 7.8f}, {4, 7.8f}}, c);
      p.ellipse(8, 5.1f, 1.8f, 1.7f, m.type == 9 ? 'k' : 's');
      break;
    case Hat::Brim:
      p.box(5.6f, 0.4f, 4.8f, 2.4f, c);
      p.box(2.8f, 2.6f, 10.4f, 1.0f, c);
      break;
    case Hat::Pointed:
      p.poly({{3.2f, 3.2f}, {12.8f, 3.2f}, {9, 0.8f}, {12.5f, -0.5f}, {7.5f, -0.2f}}, c);
      p.box(4.6f, 2.6f, 6.8f, 0.8f, 'y');
      break;
    // Both helmets share the bowl and visor; after that one gets two horns and the other a plume.
    // The red dots in the slit are for type 11 alone.
    case Hat::Helm:
    case Hat::HornedHelm:
      p.ellipse(8, 4.2f, 3, 3.1f, c);
      p.box(5, 4.2f, 6, 2.2f, c);
      p.box(5.6f, 3.9f, 4.8f, 0.8f, 'k');  // the visor's slit
      if (m.type == 11) {
        p.dot(6.6f, 4.1f, 'r');
        p.dot(9.4f, 4.1f, 'r');
      }
      if (m.hat == Hat::HornedHelm) {
        p.poly({{5.8f, 2.4f}, {1.6f, -0.2f}, {3.2f, 3.6f}, {5.4f, 4.2f}}, 'w');
        p.poly({{10.2f, 2.4f}, {14.4f, -0.2f}, {12.8f, 3.6f}, {10.6f, 4.2f}}, 'w');
      } else {
        p.box(7.6f, 0.4f, 0.8f, 1.6f, m.type == 11 ? 'p' : 'r');  // a plume
      }
      break;
    case Hat::Crown:
      p.poly({{5, 3}, {5, 0.3f}, {6.6f, 1.8f}, {8, 0.1f}, {9.4f, 1.8f}, {11, 0.3f}, {11, 3}}, c);
      p.dot(8, 2.1f, 'r');
      break;
    case Hat::Tricorn:
      p.poly({{2.6f, 3.3f}, {13.4f, 3.3f}, {11, 1.2f}, {8, 0.2f}, {5, 1.2f}}, c);
      p.seg(4, 3, 12, 3, 'y');
      break;
    case Hat::None:
      p.box(5.4f, 1.7f, 5.2f, 1.4f, m.hatColor);  // hair
      p.box(5.2f, 2.4f, 0.9f, 2.2f, m.hatColor);
      break;
  }
}

void drawGear(Pen& p, const Person& m) {
  switch (m.gear) {
    case Gear::Club:
      p.seg(12, 12, 13.6f, 4.5f, 'U');
      p.ellipse(13.9f, 3.6f, 1.7f, 2.2f, 'u');
      p.dot(13.2f, 2.8f, 's');
      break;
    case Gear::Dagger:
      p.seg(12, 11, 13.8f, 8.8f, 'w');
      p.ellipse(3.2f, 12, 1.5f, 1.4f, 'y');  // a stolen purse
      break;
    case Gear::Bow:
      // Nine dots on an arc from -1.15 to 1.17 radians form the bow. The middle one lies furthest
      // out, at x = 4.6 - 3.2 = 1.4, and the string runs down at x = 4 between the ends.
      for (int i = 0; i < 9; ++i) {
        const float a = -1.15f + i * 0.29f;
        p.dot(4.6f - 3.2f * std::cos(a), 8.6f + 6.2f * std::sin(a), 'u');
      }
      p.seg(4, 3, 4, 14, 'w');
      p.box(11.4f, 3.5f, 1.6f, 4.5f, 'U');  // quiver
      p.seg(11.8f, 2.5f, 12.8f, 2.5f, 'w');
      break;
    case Gear::Greatsword:
      p.seg(2, 15, 13.5f, 1.2f, 'l');
      p.seg(2.8f, 15.4f, 14.2f, 1.6f, 'w');
      p.seg(9.3f, 8.5f, 11.5f, 10.5f, 'Y');
      break;
    case Gear::SwordShield:
      p.seg(12.8f, 11.5f, 12.8f, 2.5f, 'w');
      p.seg(11.6f, 9.6f, 14, 9.6f, 'Y');
      p.ellipse(3.6f, 10, 2.5f, 2.9f, m.cape);
      p.dot(3.6f, 10, 'y');
      break;
    case Gear::Staff:
      p.seg(13.2f, 15.5f, 13.2f, 3, 'u');
      p.ellipse(13.2f, 2.2f, 1.6f, 1.6f, 'C');
      p.dot(12.8f, 1.8f, 'w');
      break;
    case Gear::Sabre:
      p.seg(12.2f, 11, 14, 7.5f, 'w');
      p.seg(14, 7.5f, 14, 4.5f, 'w');
      p.seg(11.4f, 11.4f, 13, 11.4f, 'Y');
      break;
    case Gear::TwinDaggers:
      p.seg(12.2f, 11.5f, 14.4f, 9.8f, 'w');
      p.seg(3.8f, 11.5f, 1.6f, 9.8f, 'w');
      break;
    case Gear::Halberd:
      p.seg(13.4f, 15.5f, 13.4f, 0.3f, 'u');
      p.poly({{13.6f, 1.8f}, {15.8f, 1.2f}, {15.8f, 4.6f}, {13.6f, 4}}, 'l');
      p.poly({{13.2f, 2.4f}, {11.4f, 3.2f}, {13.2f, 3.8f}}, 'l');
      break;
    case Gear::TowerShield:
      p.seg(13, 12, 13, 2.6f, 'l');
      p.box(0.8f, 6, 5.2f, 9, m.cape);
      p.box(2.9f, 7.2f, 1, 6.4f, 'y');
      p.box(1.6f, 9, 3.6f, 1, 'y');
      break;
    case Gear::Greataxe:
      p.seg(12.8f, 15.5f, 12.8f, 1.5f, 'U');
      p.poly({{13, 2}, {15.8f, 0.6f}, {15.8f, 7}, {13, 5.4f}}, 'l');
      p.poly({{12.6f, 2.4f}, {10.4f, 1.6f}, {10.4f, 5.6f}, {12.6f, 4.8f}}, 'l');
      break;
  }
}

// Builds a person from back to front, and the order decides what shows: the cape must stay behind
// the body, the belt must follow the cloth, and the hat must come after the head.
Canvas drawPerson(const Person& m) {
  Canvas cv(16, 16);
  // Size grows with type, from 0.84 for type 1 to about 1.0 for type 12. Crouching takes 0.06 off,
  // so type 9 gets 0.896 instead of 0.956.
  Pen p(cv, (m.bCrouch ? 0.78f : 0.84f) + 0.0145f * (m.type - 1));
  // Shield bearers take the second branch, with a slightly narrower cape. For type 11 it turns
  // black, as the letter p already colours the shield.
  if (m.cape != '.' && m.gear != Gear::SwordShield && m.gear != Gear::TowerShield)
    p.poly({{4.6f, 6.4f}, {11.4f, 6.4f}, {13.4f, 15.5f}, {2.6f, 15.5f}}, m.cape);
  else if (m.cape != '.')
    p.poly({{4.6f, 6.4f}, {11.4f, 6.4f}, {12.6f, 15}, {3.4f, 15}}, m.type == 11 ? 'k' : m.cape);
  const float legY = m.bCrouch ? 11.4f : 12;
  if (m.bRobe) {
    p.poly({{5, 7}, {11, 7}, {12.6f, 15.5f}, {3.4f, 15.5f}}, m.cloth);
    p.box(4.4f, 14.6f, 7.2f, 0.9f, m.shade);
  } else {
    p.box(5.4f, legY, 2, 15.5f - legY, m.shade);
    p.box(8.6f, legY, 2, 15.5f - legY, m.shade);
    if (m.bCrouch) {
      p.box(4.2f, 14.4f, 2.6f, 1.1f, 'k');
      p.box(9.2f, 14.4f, 2.6f, 1.1f, 'k');
    }
    p.poly({{5, 7}, {11, 7}, {10.8f, legY + 0.6f}, {5.2f, legY + 0.6f}}, m.cloth);
  }
  const char arm = m.bBareArms ? 's' : m.cloth;
  p.box(3.5f, 7.3f, 1.6f, 4.4f, arm);
  p.box(10.9f, 7.3f, 1.6f, 4.4f, arm);
  if (m.hat == Hat::HornedHelm || m.type == 11) {
    p.ellipse(4.2f, 7.4f, 1.8f, 1.2f, m.hatColor);  // pauldrons
    p.ellipse(11.8f, 7.4f, 1.8f, 1.2f, m.hatColor);
  }
  if (m.type == 12) p.ellipse(8, 6.9f, 4.2f, 1.5f, 'w');                   // a fur collar
  p.box(5.1f, 10.2f, 5.8f, 0.9f, m.type == 8 || m.type == 3 ? 'y' : 'U');  // belt
  p.ellipse(8, 4.4f, 2.5f, 2.5f, 's');
  if (m.bBeard)
    p.poly({{5.6f, 5}, {10.4f, 5}, {9.4f, 7.8f}, {8, 8.4f}, {6.6f, 7.8f}}, m.type == 7 ? 'l' : 'U');
  p.dot(6.9f, 4.3f, 'k');
  p.dot(9.1f, 4.3f, 'k');
  if (m.type == 8) p.box(8.4f, 3.6f, 1.4f, 1.2f, 'k');  // eyepatch
  if (m.type == 3) p.box(5.4f, 5.2f, 5.2f, 1.6f, 'r');  // a scarf over the mouth
  drawHat(p, m);
  if (m.type == 9) {
    p.dot(7.2f, 4.9f, 'r');
    p.dot(8.8f, 4.9f, 'r');
  }
  // Done before the gear is drawn, so the shading works on the figure alone and weapons keep their
  // own colours.
  rimShade(cv, m.cloth, m.shade);
  drawGear(p, m);
  // Last, so that hat and weapon get the dark edge as well.
  cv.outline();
  return cv;
}

// People go their own way at once, without tiers, spots or horns. For the rest the plan draws the
// body and returns the face, and everything after the switch is common: shading, spots, horns,
// eyes and outline, in that order.
Canvas drawCreature(const Kind& k, int type) {
  if (k.base == 9000) return drawPerson(kPeople[type - 1]);
  Canvas cv(16, 16);
  // tier picks the colours and step is the place within a tier: type 8 gives tier 1 and step 3.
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
      h = quadruped(p, c, false, beastOf(k.base + type));
      break;
    case 'd':
      h = quadruped(p, c, true, beastOf(k.base + type));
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
    // Spots go on types 3, 4, 7 and 8 and on all from 9 up. The exact colour match limits them to
    // fill pixels, so limbs in the shade colour and clear pixels stay as they are. The hash is fed
    // with kind, type and position, so each creature gets a pattern of its own.
    const Rgba f = paletteColor(c.fill);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (cv.get(x, y) == f &&
            (artHash(static_cast<uint32_t>(k.base * 37 + type * 131 + y * 16 + x)) % 9 == 0))
          cv.set(x, y, c.accent);
  }
  // Horns from the third step of each tier, a crown on the top tier's last types.
  if (step == 3 || type >= 11) {
    // Types 4 and 8 get white horns, 11 and 12 yellow ones. The points scale with the face's
    // radius: for a humanoid at 8, 4.4 with radius 2.6, the left tip is at 5.14, -0.54.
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
  // The eyes come after spots and horns, so neither can cover them. They sit 0.4 of the radius to
  // each side: 6.96 and 9.04 for a humanoid.
  p.dot(h.x - h.r * 0.4f, h.y, c.eye);
  p.dot(h.x + h.r * 0.4f, h.y, c.eye);
  cv.outline();
  return cv;
}

}  // namespace

// Nine kinds of twelve types give 108 sprites, named like undead_101. Each picture is finished at
// 16 x 16, outline included, and then doubled, so the outline is two pixels wide in the 32 x 32
// result.
std::vector<SpriteDef> buildCreatureAtlas() {
  std::vector<SpriteDef> list;
  for (const Kind& k : kKinds)
    for (int type = 1; type <= 12; ++type)
      list.push_back({std::string(k.name) + "_" + std::to_string(k.base + type),
                      drawCreature(k, type).scaled(2), 32.0f, 0.5f, 0.5f});
  return list;
}

}  // namespace tools
