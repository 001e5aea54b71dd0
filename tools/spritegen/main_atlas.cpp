// The default sheet: blocks, markers and the icons of money, goods and controls.
#include <cmath>
#include <string>

#include "tools/spritegen/sheets.h"

namespace tools {
namespace {

// Rectangles are given as left, top, width and height, with y growing downwards, so the bars fill
// rows 3 to 12 and the shade takes the last two. Like every complete drawing here, it calls
// outline once, after all fills; shared helpers such as badge, wheel and crate leave that call to
// their caller.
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
  // Drawn after the lower two because it reaches down to y = 9, over their top edges at y = 8.
  c.polygon({{4.5f, 6}, {6.5f, 3}, {10, 3}, {11.5f, 6}, {11.5f, 9}, {4.5f, 9}}, 'y');
  c.shade('Y', [](int, int y) { return y == 13 || y == 8; });
  c.set(3, 9, 'w');
  c.set(10, 9, 'w');
  c.set(7, 4, 'w');
  // The lower ingots share the edge x = 8 and the same fill, so this line is what separates them.
  c.line(8, 10, 8, 13, 'Y');
  c.outline();
}

void coin(Canvas& c) {
  c.disc(8, 8, 6.5f, 'y');
  // A pixel's centre is half a pixel past its index, so x + 0.5 - 8 becomes x - 7.5. The first
  // test keeps a ring outside radius 4.5 or so, and x + y > 15 keeps its lower right half: pixel
  // (12, 10) gives 20.25 + 6.25 = 26.5 and a sum of 22, so it is shaded.
  c.shade('Y', [](int x, int y) {
    return (x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) > 20 && (x + y > 15);
  });
  c.rect(7, 5, 2, 6, 'Y');
  c.set(5, 4, 'w');
  c.set(4, 5, 'w');
  c.outline();
}

void crystal(Canvas& c) {
  c.polygon({{8, 1}, {13.5f, 6}, {8, 15}, {2.5f, 6}}, 'C');
  c.shade('c', [](int x, int) { return x >= 8; });
  // This region lies inside the one shaded just before, so it has to come second or the wider
  // shade would replace it.
  c.shade('B', [](int x, int y) { return x >= 9 && y >= 9; });
  c.line(3, 6, 13, 6, 'c');
  c.set(6, 4, 'w');
  c.set(5, 5, 'w');
  c.outline();
}

void coupon(Canvas& c) {
  c.rect(1, 4, 14, 8, 'o');
  // Bites a round notch out of each short side, centred on (1, 8) and (15, 8). On the left, pixel
  // (2, 8) gives 2.25 + 0.25 = 2.5 and goes, while (3, 8) gives 6.5 and stays. It runs before
  // outline so that the outline is made from the notched shape.
  c.erase([](int x, int y) {
    const float l = (x + 0.5f - 1) * (x + 0.5f - 1) + (y + 0.5f - 8) * (y + 0.5f - 8);
    const float r = (x + 0.5f - 15) * (x + 0.5f - 15) + (y + 0.5f - 8) * (y + 0.5f - 8);
    return l < 4.5f || r < 4.5f;
  });
  // The step of 2 puts the dots at rows 5, 7 and 9; row 10 is never reached.
  for (int y = 5; y <= 10; y += 2) c.set(10, y, 'y');
  c.rect(4, 6, 4, 1, 'y');
  c.rect(4, 8, 3, 1, 'y');
  c.shade('r', [](int, int y) { return y == 11; });
  c.outline();
}

void exp(Canvas& c) {
  std::vector<Pt> star;
  // Ten points 36 degrees apart, starting straight up at -90 degrees, alternate between the outer
  // and inner radius to give five tips. The first lands at (8, 1.1) and the lowest tips near y =
  // 14.7, which is why the centre sits at 8.6 rather than 8.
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

// Lays the round ground for a sign, shaded along the lower right rim by the same test as in coin,
// with a limit suited to the larger radius. It must be called first, since the disc would cover a
// sign drawn earlier.
void badge(Canvas& c, char fill, char shadeKey) {
  c.disc(8, 8, 7, fill);
  c.shade(shadeKey,
          [](int x, int y) { return (x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) > 26 && x + y > 15; });
}

void info(Canvas& c) {
  badge(c, 'B', 'b');
  c.rect(7, 4, 2, 2, 'w');
  // The stem starts at row 7 while the dot ends at row 5, and the empty row 6 is what keeps them
  // apart.
  c.rect(7, 7, 2, 5, 'w');
  c.rect(6, 7, 1, 1, 'w');
  c.rect(6, 11, 4, 1, 'w');
  c.outline();
}

void cross(Canvas& c) {
  badge(c, 'r', 'R');
  // Each pass paints one row, from 5 to 10, with two pixels per stroke. Row 5 gets columns 5, 6
  // and 10, 11; by row 7 the strokes meet at 7, 8 and 8, 9, then they part again.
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
  // Each stroke is drawn twice, one pixel apart, to make it thicker. The short stroke ends at (7,
  // 11) and (7, 10), exactly where the long one begins.
  c.line(4, 8, 7, 11, 'w');
  c.line(4, 7, 7, 10, 'w');
  c.line(7, 11, 12, 5, 'w');
  c.line(7, 10, 11, 5, 'w');
  c.outline();
}

// Buffs: a coloured badge with a white sign; a down arrow marks the ones that make something cheaper.
void downArrow(Canvas& c) {
  // The shaft covers columns 11 to 13 and so shares its middle, x = 12.5, with the head below.
  // Callers draw this after their sign, because it overlaps the lower right of the badge, and
  // before outline.
  c.rect(11, 9, 3, 3, 'y');
  c.polygon({{9.5f, 12}, {15.5f, 12}, {12.5f, 15.5f}}, 'y');
}

// Builds its star as exp does, but with radii 5.5 and 2.4 so that it fits inside the badge of
// radius 7. The small plus goes on last, over the upper right rim.
void buffExpMore(Canvas& c) {
  badge(c, 'N', 'b');
  std::vector<Pt> star;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + i * 0.62831853f;
    const float r = (i % 2 == 0) ? 5.5f : 2.4f;
    star.push_back({8 + r * std::cos(a), 8.4f + r * std::sin(a)});
  }
  c.polygon(star, 'G');
  c.rect(12, 2, 1, 4, 'y');
  c.rect(11, 3, 3, 1, 'y');
  c.outline();
}

void buffPopularItem(Canvas& c) {
  badge(c, 'm', 'p');
  c.disc(5.8f, 6.6f, 2.6f, 'w');
  c.disc(10.2f, 6.6f, 2.6f, 'w');
  // Completes the heart. The two discs reach from 5.8 - 2.6 = 3.2 to 10.2 + 2.6 = 12.8, the same
  // span as this polygon's upper edge, so moving or resizing a disc means moving these corners
  // too.
  c.polygon({{3.2f, 7.4f}, {12.8f, 7.4f}, {8, 13}}, 'w');
  c.set(5, 5, 'm');
  c.outline();
}

void buffBuildCheaper(Canvas& c) {
  badge(c, 'B', 'b');
  // The handle comes before the head, which then covers its upper end.
  c.line(3, 13, 9, 7, 'u');
  c.line(4, 13, 10, 7, 'u');
  c.polygon({{6, 5}, {10, 1.5f}, {13.5f, 5}, {10, 8.5f}}, 'w');
  c.line(10, 8, 13, 5, 'l');
  downArrow(c);
  c.outline();
}

void buffReclaimCheaper(Canvas& c) {
  badge(c, 'u', 'U');
  c.line(4, 4, 9, 9, 'l');
  c.line(5, 4, 10, 9, 'l');
  c.polygon({{8, 9}, {11, 7}, {13, 10}, {11, 13}}, 'w');
  c.rect(2, 3, 3, 2, 'l');
  downArrow(c);
  c.outline();
}

void buffExtraProfit(Canvas& c) {
  badge(c, 'n', 'N');
  c.disc(7, 9.5f, 4.4f, 'Y');
  // Smaller than the disc beneath and moved 0.4 up and left, so the rim left visible is uneven:
  // 0.2 wide on the left (2.6 to 2.8) and 1.0 on the right (10.4 to 11.4).
  c.disc(6.6f, 9.1f, 3.8f, 'y');
  c.rect(5, 3, 4, 2, 'Y');
  c.rect(6, 7, 2, 5, 'Y');
  c.rect(12, 2, 1, 5, 'w');
  c.rect(10, 4, 5, 1, 'w');
  c.outline();
}

void buffLuckyBless(Canvas& c) {
  badge(c, 'y', 'Y');
  c.line(8, 8, 11, 13, 'N');
  // Each leaf is centred 3.4 from the middle with radius 2.4, which leaves a gap of 1 on every
  // side of (8, 8). The 2 by 2 square drawn next fills it, and also hides the top of the stem.
  for (Pt leaf : {Pt{8, 4.6f}, Pt{11.4f, 8}, Pt{8, 11.4f}, Pt{4.6f, 8}}) c.disc(leaf.x, leaf.y, 2.4f, 'n');
  c.rect(7, 7, 2, 2, 'N');
  c.set(7, 3, 'G');
  c.set(4, 7, 'G');
  c.outline();
}

// Carriages face right; the second frame turns the wheels and moves the team's legs.
void wheel(Canvas& c, float cx, float cy, float r, int frame) {
  // The second disc is one pixel smaller in radius, so this one remains as the rim.
  c.disc(cx, cy, r, 'U');
  c.disc(cx, cy, r - 1.0f, 's');
  const int x = static_cast<int>(cx), y = static_cast<int>(cy);
  // Half the length of a spoke, cut to whole pixels: radius 3 gives 2, and radius 2.5 gives 1.
  const int s = static_cast<int>(r) - 1;
  if (frame == 1) {
    c.line(x - s, y, x + s, y, 'U');
    c.line(x, y - s, x, y + s, 'U');
  } else {
    // Frame 1 has an upright cross and the other frame a diagonal one, one pixel shorter at each
    // end. With s = 1 both diagonals shrink to the single hub pixel, so small wheels alternate
    // between a cross and a dot.
    c.line(x - s + 1, y - s + 1, x + s - 1, y + s - 1, 'U');
    c.line(x - s + 1, y + s - 1, x + s - 1, y - s + 1, 'U');
  }
}

void beast(Canvas& c, float x, char body, char shadeKey, int frame, bool horns) {
  // The disc uses x as given, while the parts below cut it to a whole pixel, so at 12.5 they are
  // placed from 12.
  c.disc(x, 9, 2.6f, body);
  c.rect(static_cast<int>(x) - 2, 7, 5, 4, body);
  c.rect(static_cast<int>(x) + 2, 5, 2, 4, body);
  c.rect(static_cast<int>(x) + 2, 5, 3, 2, body);
  // Moves both legs inwards by one on the second frame. With x at 12 they stand in columns 10 and
  // 13 on frame 1, and in 11 and 12 on frame 2.
  const int a = frame == 1 ? 0 : 1;
  c.rect(static_cast<int>(x) - 2 + a, 11, 1, 3, shadeKey);
  c.rect(static_cast<int>(x) + 1 - a, 11, 1, 3, shadeKey);
  if (horns) {
    c.set(static_cast<int>(x) + 2, 4, 'w');
    c.set(static_cast<int>(x) + 4, 4, 'w');
  }
  c.set(static_cast<int>(x) + 3, 5, 'k');
}

// The frame reaches only wheel and beast, so the body is the same in both frames and does not
// jitter. Wheels are drawn after the body because they overlap its lower edge. Any style outside 1
// to 4 falls to the caravan; buildMainAtlas passes 5 for it.
void carriage(Canvas& c, int style, int frame) {
  switch (style) {
    case 1:  // hand cart
      c.rect(3, 7, 8, 4, 'u');
      c.rect(3, 7, 8, 1, 's');
      c.line(11, 10, 15, 8, 'U');
      c.rect(4, 5, 3, 2, 'y');
      c.rect(7, 4, 3, 3, 'o');
      wheel(c, 7, 12, 3, frame);
      break;
    case 2:  // ox wagon
      c.rect(1, 6, 8, 4, 'u');
      c.rect(1, 4, 3, 2, 'y');
      c.rect(4, 4, 3, 2, 'n');
      c.line(8, 9, 10, 9, 'U');
      beast(c, 12, 'U', 'k', frame, true);
      wheel(c, 2.5f, 13, 2.5f, frame);
      wheel(c, 8, 13, 2.5f, frame);
      break;
    case 3:  // covered wagon
      c.rect(1, 7, 9, 3, 'u');
      c.disc(5.5f, 7, 4.2f, 'w');
      // Cuts the round cover off at the wagon bed. The test looks at y alone, so it clears those
      // rows across the whole canvas, bed included; that is why the bed is painted again next and
      // why the beast and wheels must come later.
      c.erase([](int, int y) { return y >= 8; });
      c.rect(1, 7, 9, 3, 'u');
      // Has to run before the beast is drawn, whose head also lies at x > 6 and partly above row
      // 7.
      c.shade('l', [](int x, int y) { return y < 7 && x > 6; });
      c.line(9, 9, 11, 9, 'U');
      beast(c, 12.5f, 'u', 'U', frame, false);
      wheel(c, 2.5f, 13, 2.5f, frame);
      wheel(c, 8, 13, 2.5f, frame);
      break;
    case 4:  // merchant coach
      c.rect(1, 3, 8, 8, 'r');
      c.rect(1, 3, 8, 1, 'y');
      c.rect(2, 5, 2, 2, 'c');
      c.rect(6, 5, 2, 2, 'c');
      // Edges the coach along its last row and column, but the test covers all of row 10 and
      // column 8, so the beast and wheels are drawn afterwards to keep their own colours.
      c.shade('R', [](int x, int y) { return y == 10 || x == 8; });
      c.line(9, 9, 11, 9, 'U');
      beast(c, 12.5f, 'w', 'l', frame, false);
      wheel(c, 2.5f, 13, 2.5f, frame);
      wheel(c, 8, 13, 2.5f, frame);
      break;
    default:  // caravan
      c.rect(0, 4, 10, 7, 'B');
      c.rect(0, 3, 10, 1, 'y');
      for (int x = 1; x < 10; x += 3) c.rect(x, 4, 1, 7, 'b');
      c.rect(4, 6, 2, 2, 'y');
      c.line(10, 9, 11, 9, 'U');
      beast(c, 12.5f, 'U', 'k', frame, false);
      wheel(c, 2.5f, 13, 2.5f, frame);
      wheel(c, 8, 13, 2.5f, frame);
      break;
  }
  c.outline();
}

// Map events, seen on the world map.
void tower(Canvas& c) {
  c.rect(5, 4, 6, 11, 'l');
  // Gives four battlements, at columns 4, 6, 8 and 10, standing on the ledge in row 3.
  for (int x = 4; x < 12; x += 2) c.rect(x, 2, 1, 2, 'l');
  c.rect(4, 3, 8, 1, 'l');
  c.shade('g', [](int x, int) { return x >= 9; });
  c.rect(7, 6, 2, 2, 'y');
  c.rect(7, 11, 2, 4, 'U');
  c.outline();
}

void hedgeMaze(Canvas& c) {
  c.rect(1, 3, 14, 12, 'n');
  c.rect(3, 5, 10, 1, 's');
  c.rect(3, 5, 1, 8, 's');
  c.rect(5, 7, 8, 1, 's');
  c.rect(12, 7, 1, 6, 's');
  c.rect(5, 9, 5, 1, 's');
  c.rect(5, 11, 7, 1, 's');
  // The way in: it joins the left edge of the hedge to the path in column 3, which ends in this
  // same row 12.
  c.rect(1, 12, 2, 1, 's');
  c.shade('N', [](int, int y) { return y == 14; });
  // Row 10 is hedge at this column, so the mark sits between the paths in rows 9 and 11.
  c.set(8, 10, 'y');
  c.outline();
}

void temple(Canvas& c) {
  c.polygon({{1, 5.5f}, {8, 1}, {15, 5.5f}}, 'y');
  c.rect(1, 5, 14, 1, 'Y');
  // Pillars fill rows 6 to 12, exactly between the beam in row 5 and the base at row 13, so a
  // change to one of these heights needs the others changed as well.
  for (int x = 2; x < 15; x += 3) c.rect(x, 6, 2, 7, 's');
  c.rect(1, 13, 14, 2, 'Y');
  c.set(8, 3, 'w');
  c.outline();
}

void dungeon(Canvas& c) {
  c.disc(8, 9, 6.5f, 'g');
  // The disc reaches down to 15.5; clearing row 15 gives it a flat foot.
  c.erase([](int, int y) { return y >= 15; });
  c.disc(8, 10, 3.6f, 'k');
  c.rect(4, 10, 8, 5, 'k');
  c.rect(5, 12, 6, 1, 'd');
  c.rect(6, 14, 4, 1, 'd');
  // Speckles the stone along diagonals, five columns apart in a row: row 5 gets columns 5 and 10.
  // Rows from 9 down are left alone.
  c.shade('d', [](int x, int y) { return (x + y) % 5 == 0 && y < 9; });
  c.outline();
}

void cave(Canvas& c) {
  c.polygon({{0.5f, 15}, {3, 6}, {7, 2}, {11, 4}, {15.5f, 15}}, 'u');
  c.shade('U', [](int x, int) { return x >= 10; });
  // Painted after the shade, because the opening reaches x = 11.4 and its right part would
  // otherwise be recoloured with the rock. It also dips below the ground line, which the erase
  // then trims.
  c.disc(8, 13, 3.4f, 'k');
  c.erase([](int, int y) { return y >= 15; });
  c.set(5, 6, 's');
  c.set(6, 5, 's');
  c.outline();
}

// Daily reward chests: a wooden one and a fine one, shut and open.
void chest(Canvas& c, char body, char band, bool open, char loot) {
  // The lower box, rows 8 to 14, is the same for both states, so a chest does not shift when it
  // opens. Only the lid differs, and loot has no effect while the chest is shut.
  c.rect(2, 8, 12, 7, body);
  c.rect(2, 10, 12, 1, band);
  c.rect(7, 9, 2, 3, band);
  if (open) {
    c.rect(2, 2, 12, 4, body);
    c.rect(2, 5, 12, 1, band);
    // Fills rows 6 and 7, the gap between the raised lid, which ends at row 5, and the box, which
    // starts at row 8.
    c.rect(3, 6, 10, 2, loot);
    c.set(5, 6, 'w');
    c.set(10, 7, 'w');
  } else {
    c.polygon({{2, 8.5f}, {3, 4.5f}, {13, 4.5f}, {14, 8.5f}}, body);
    c.rect(2, 7, 12, 1, band);
  }
  // Only body 'u' has its own shade here; every other body key gets 'b', so a new chest colour may
  // need a case of its own.
  c.shade(body == 'u' ? 'U' : 'b', [](int, int y) { return y == 14; });
  c.outline();
}
void chest1(Canvas& c) {
  chest(c, 'u', 'y', false, 'y');
}
void chest1Open(Canvas& c) {
  chest(c, 'u', 'y', true, 'y');
}
void chest3(Canvas& c) {
  chest(c, 'p', 'y', false, 'C');
}
void chest3Open(Canvas& c) {
  chest(c, 'p', 'y', true, 'C');
}

// Work in progress: the hammer raised, then struck.
void hammerUp(Canvas& c) {
  c.line(4, 14, 10, 5, 'u');
  c.line(5, 14, 11, 5, 'u');
  c.polygon({{6, 4}, {10, 1}, {14, 6}, {11, 8}}, 'l');
  c.line(11, 7, 13, 6, 'g');
  c.outline();
}
void hammerDown(Canvas& c) {
  c.rect(2, 9, 10, 2, 'u');
  // The head ends at row 13, directly on the ground line in row 14; the two single pixels above it
  // are sparks from the blow.
  c.rect(10, 5, 4, 9, 'l');
  c.rect(13, 5, 1, 9, 'g');
  c.rect(1, 14, 14, 1, 'd');
  c.set(14, 3, 'y');
  c.set(15, 2, 'y');
  c.outline();
}

void magnifier(Canvas& c, bool plus) {
  // The handle goes first so that the lens covers its inner end. The two discs then leave a ring
  // 5.5 - 4.2 = 1.3 wide.
  c.line(10, 10, 14, 14, 'U');
  c.line(11, 10, 14, 13, 'U');
  c.disc(7, 7, 5.5f, 'l');
  c.disc(7, 7, 4.2f, 'c');
  c.rect(4, 6, 6, 2, 'w');
  // Both bars are 6 by 2 and centred on (7, 7), the middle of the lens, so this one turns the
  // minus into an even plus.
  if (plus) c.rect(6, 4, 2, 6, 'w');
  c.outline();
}
void zoomIn(Canvas& c) {
  magnifier(c, true);
}
void zoomOut(Canvas& c) {
  magnifier(c, false);
}

// The map's window buttons: a lens over a coin (the goods search), a list of carriages, a list of
// houses, a speech bubble (the message log).
void search(Canvas& c) {
  c.line(10, 10, 14, 14, 'U');
  c.line(11, 10, 14, 13, 'U');
  // The discs share a centre and must go from largest to smallest, or a later one would hide those
  // before it.
  c.disc(7, 7, 5.5f, 'l');
  c.disc(7, 7, 4.2f, 'c');
  c.disc(7, 7, 2.2f, 'y');
  c.outline();
}
void listSheet(Canvas& c, char mark) {
  c.rect(1, 1, 14, 14, 'w');
  // Makes three entries, at rows 3, 7 and 11. Each mark is 3 high and its line sits one row lower,
  // level with the mark's middle.
  for (int y = 3; y <= 11; y += 4) {
    c.rect(3, y, 3, 3, mark);
    c.rect(7, y + 1, 6, 1, 'l');
  }
  c.outline();
}
void carriageList(Canvas& c) {
  listSheet(c, 'u');
}
void villageList(Canvas& c) {
  listSheet(c, 'r');
}
void message(Canvas& c) {
  c.rect(1, 2, 14, 9, 'w');
  // The tail starts at y = 10, inside the bubble's last row, so the two join without a gap.
  c.polygon({{3, 10}, {7, 10}, {3, 14}}, 'w');
  for (int x = 4; x <= 10; x += 3) c.rect(x, 6, 2, 2, 'l');
  c.outline();
}

// Cargo: a crate with an arrow leaving it (sell) or coming in (buy).
void crate(Canvas& c) {
  // Ends at column 10, leaving the right side free for the arrow that sellCargos and buyCargos
  // add. Those two also draw the outline, once the arrow is in place.
  c.rect(1, 7, 10, 8, 'u');
  c.rect(1, 10, 10, 1, 'U');
  c.rect(3, 7, 1, 8, 'U');
  c.rect(8, 7, 1, 8, 'U');
}
void sellCargos(Canvas& c) {
  crate(c);
  c.rect(12, 5, 3, 8, 'n');
  c.polygon({{10.5f, 5.5f}, {16, 5.5f}, {13.5f, 1}}, 'n');
  c.outline();
}
void buyCargos(Canvas& c) {
  crate(c);
  c.rect(12, 1, 3, 7, 'o');
  c.polygon({{10.5f, 7.5f}, {16, 7.5f}, {13.5f, 12}}, 'o');
  c.outline();
}

void clearAll(Canvas& c) {
  c.line(12, 1, 7, 9, 'u');
  c.line(13, 2, 8, 9, 'u');
  // Comes after the handle, whose lower ends lie inside this shape and are covered by it.
  c.polygon({{5, 8}, {10, 10}, {8, 15}, {1, 13}}, 'y');
  c.line(3, 13, 5, 10, 'Y');
  c.line(6, 14, 7, 11, 'Y');
  c.outline();
}

void unknownProduct(Canvas& c) {
  c.rect(2, 3, 12, 11, 'g');
  c.shade('d', [](int x, int y) { return x == 13 || y == 13; });
  c.rect(6, 5, 4, 1, 'w');
  c.rect(9, 6, 1, 2, 'w');
  c.rect(7, 8, 2, 1, 'w');
  // Row 10 stays empty below this, which separates the hook of the question mark from its dot in
  // row 11.
  c.rect(7, 9, 1, 1, 'w');
  c.rect(7, 11, 1, 1, 'w');
  c.outline();
}

// The market's price change: a white arrow the label tints green or red; a product's small works.
void priceArrow(Canvas& c) {
  c.polygon({{1.5f, 8.5f}, {14.5f, 8.5f}, {8, 1.5f}}, 'w');
  // Starts at row 8, just above the head's base at 8.5, so the shaft and head overlap and read as
  // one shape.
  c.rect(5, 8, 6, 7, 'w');
  c.outline();
}
void production(Canvas& c) {
  c.rect(1, 8, 14, 7, 'u');
  // Each roof tooth slopes up to the right and drops straight down at x = 5 or 9, with its base on
  // the wall's top at y = 8. The chimney ends at row 7 and so stands on the same line.
  c.polygon({{1, 8}, {5, 5}, {5, 8}}, 'u');
  c.polygon({{5, 8}, {9, 5}, {9, 8}}, 'u');
  c.rect(11, 2, 3, 6, 'g');
  c.rect(3, 10, 2, 2, 'y');
  c.rect(7, 10, 2, 2, 'y');
  c.rect(11, 10, 2, 2, 'y');
  c.outline();
}

}  // namespace

// Returns the list in the order it is filled, which is also the order of entries in the JSON.
// Names must be unique within the sheet, since writeSheet throws on a repeat and the whole run
// then ends with an error.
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

  // The tutorial's pointers, pointing up at what they show (flipped, they point down from above).
  list.push_back(ascii("pointer_arrow",
                       {
                           ".....kk.....",
                           "....kyyk....",
                           "...kyyyyk...",
                           "..kyyyyyyk..",
                           ".kyyyyyyyyk.",
                           "kyyyyyyyyyyk",
                           "kkkkyyyykkkk",
                           "...kyyyyk...",
                           "...kyyyyk...",
                           "...kyyyyk...",
                           "...kYYYYk...",
                           "...kkkkkk...",
                       },
                       3, false, 32.0f, 0.5f, 0.5f));
  // Every row is 12 characters wide, padded with dots; keep that when editing so the columns stay
  // aligned.
  list.push_back(ascii("pointer_finger",
                       {
                           "...kk.......",
                           "..kswk......",
                           "..kssk......",
                           "..kssk......",
                           "..ksskkk....",
                           "..ksssssk...",
                           ".kkssksksk..",
                           "ksskssssssk.",
                           "kssksssssk..",
                           ".ksssssssk..",
                           "..kkkkkkkk..",
                           "...kcccck...",
                           "...kcccck...",
                           "....kkkk....",
                       },
                       3, false, 32.0f, 0.5f, 0.5f));
  // Nine rows of nine put the single 'W' exactly in the middle, where the pivot of 0.5, 0.5 also
  // lies.
  list.push_back(ascii("sparkle",
                       {
                           "....k....",
                           "...kyk...",
                           "...kyk...",
                           ".kkkwkkk.",
                           "kyywWwyyk",
                           ".kkkwkkk.",
                           "...kyk...",
                           "...kyk...",
                           "....k....",
                       },
                       2, false, 32.0f, 0.5f, 0.5f));

  // Crossed swords over a carriage that defends a village.
  list.push_back(ascii("fight_swords",
                       {
                           "..................",
                           ".ww............ww.",
                           "..wl..........lw..",
                           "...wl........lw...",
                           "....wl......lw....",
                           ".....wl....lw.....",
                           "......wl..lw......",
                           ".......wllw.......",
                           "........lw........",
                           "....Y..lwwl..Y....",
                           ".....Ylw..wlY.....",
                           "......Y....Y......",
                           "....uu.Y..Y.uu....",
                           "...uu...YY...uu...",
                           "..uu..........uu..",
                           ".YY............YY.",
                           "..Y............Y..",
                           "..................",
                       },
                       2, true, 32.0f, 0.5f, 0.5f));

  // The village sheet's favourite mark: white, tinted by the sheet.
  list.push_back(ascii("icon_favorite",
                       {
                           ".kkk...kkk..",
                           "kWWWk.kWWWk.",
                           "kWWWWkWWWWk.",
                           "kWWWWWWWWWk.",
                           "kWWWWWWWWWk.",
                           ".kWWWWWWWk..",
                           "..kWWWWWk...",
                           "...kWWWk....",
                           "....kWk.....",
                           ".....k......",
                       },
                       3, false, 32.0f, 0.5f, 0.5f));

  // icon is given a function that takes nothing but a Canvas, so drawings with further parameters
  // go through small wrappers such as chest1 or zoomIn. The string is the name written to the JSON
  // and need not match the function: icon_xxx is drawn by cross and maze_1 by tower.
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
  list.push_back(icon("maze_1", &tower));
  list.push_back(icon("maze_2", &hedgeMaze));
  list.push_back(icon("maze_3", &temple));
  list.push_back(icon("maze_4", &dungeon));
  list.push_back(icon("maze_5", &cave));
  list.push_back(icon("chest_1", &chest1));
  list.push_back(icon("chest_1_op", &chest1Open));
  list.push_back(icon("chest_3", &chest3));
  list.push_back(icon("chest_3_op", &chest3Open));
  list.push_back(icon("icon_hammer", &hammerUp));
  list.push_back(icon("icon_hammer_2", &hammerDown));
  list.push_back(icon("icon_zoom_in", &zoomIn));
  list.push_back(icon("icon_zoom_out", &zoomOut));
  list.push_back(icon("icon_search", &search));
  list.push_back(icon("icon_carriage_list", &carriageList));
  list.push_back(icon("icon_village_list", &villageList));
  list.push_back(icon("icon_message", &message));
  list.push_back(icon("icon_sell_cargos", &sellCargos));
  list.push_back(icon("icon_buy_cargos", &buyCargos));
  list.push_back(icon("icon_clear", &clearAll));
  list.push_back(icon("icon_unknown_product", &unknownProduct));
  list.push_back(icon("icon_price_arrow", &priceArrow));
  list.push_back(icon("icon_production", &production));
  list.push_back(icon("buff_exp_more", &buffExpMore));
  list.push_back(icon("buff_popular_item", &buffPopularItem));
  list.push_back(icon("buff_build_cheaper", &buffBuildCheaper));
  list.push_back(icon("buff_reclaim_cheaper", &buffReclaimCheaper));
  list.push_back(icon("buff_extra_profit", &buffExtraProfit));
  list.push_back(icon("buff_lucky_bless", &buffLuckyBless));
  // Adds ten sprites, carriage_t1_1 to carriage_t5_2. They are drawn here directly because
  // carriage needs a style and a frame, and each gets a fresh canvas so that nothing of the
  // previous frame shows through. Scaling by 2 gives 32 pixels, one world unit at 32 pixels per
  // unit.
  for (int style = 1; style <= 5; ++style)
    for (int frame = 1; frame <= 2; ++frame) {
      Canvas c(16, 16);
      carriage(c, style, frame);
      list.push_back({"carriage_t" + std::to_string(style) + "_" + std::to_string(frame), c.scaled(2), 32.0f,
                      0.5f, 0.5f});
    }

  // A stepped disc two units across: masks and spotlights.
  Canvas circle(32, 32);
  // Radius 16 around (16, 16) touches all four edges of the canvas. It is drawn at half size and
  // then doubled to 64 pixels, which makes the steps two pixels wide and gives 64 / 32 = 2 units.
  circle.disc(16, 16, 16, 'W');
  list.push_back({"circle_pixeled", circle.scaled(2), 32.0f, 0.5f, 0.5f});
  return list;
}

}  // namespace tools
