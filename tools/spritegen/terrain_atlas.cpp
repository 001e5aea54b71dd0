// Terrain tiles of the world map: ground textures that tile seamlessly and overlays (grass, trees,
// hills, mountains, rocks, shores) drawn over them with clear pixels between.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/spritegen/pen.h"
#include "tools/spritegen/sheets.h"

namespace tools {
namespace {

constexpr int kSide = 16;
// A tile covers 0.32 world units; drawn at twice its size it is 32 pixels.
constexpr float kTilePpu = 32.0f / 0.32f;

// Gives each cell a fixed number, so a tile comes out the same on every run. The cell part is at
// most 255 * 31 = 7905, less than 7919, so the small seeds used here never share an input.
uint32_t cellHash(uint32_t seed, int x, int y) {
  return artHash(seed * 7919u + static_cast<uint32_t>(y * kSide + x) * 31u + 17u);
}

// Scattered single pixels of one colour, `percent` of the pixels that `where` allows.
void speckle(Canvas& c, char key, uint32_t seed, int percent, bool onlyOpaque = false) {
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Keeps the clear pixels of an overlay clear.
      if (onlyOpaque && !c.opaque(x, y)) continue;
      // The percentage is tested pixel by pixel, so the count is only near it: 5 percent of 256
      // gives about 13 pixels.
      if (static_cast<int>(cellHash(seed, x, y) % 100) < percent) c.set(x, y, key);
    }
}

// Short horizontal strokes (waves, ripples, cracks), wrapping at the edges so tiles join.
void strokes(Canvas& c, char key, uint32_t seed, int count, int length) {
  for (int i = 0; i < count; ++i) {
    // The factor 131 keeps neighbouring seeds apart as long as a layer has fewer than 131 strokes.
    const uint32_t h = artHash(seed * 131u + static_cast<uint32_t>(i));
    const int x = static_cast<int>(h % kSide), y = static_cast<int>((h >> 8) % kSide);
    // With x = 14 and length 3 the stroke covers columns 14, 15 and 0.
    for (int k = 0; k < length; ++k) c.set((x + k) % kSide, y, key);
  }
}

Canvas flat(char key) {
  Canvas c(kSide, kSide);
  c.rect(0, 0, kSide, kSide, key);
  return c;
}

// The scale of 2 and `kTilePpu` belong together: 32 pixels at 100 a unit give 0.32 units. Change
// one alone and neighbouring tiles overlap or leave gaps.
SpriteDef tile(const std::string& name, const Canvas& c) {
  return {"tile_" + name, c.scaled(2), kTilePpu, 0.5f, 0.5f};
}

// --- ground ---------------------------------------------------------------------------------------

// The "_b" look of each ground carries a feature of its own (a whitecap, flowers, a pebble, a
// crust), so that the two looks read apart where they lie side by side.
Canvas water(uint32_t v) {
  Canvas c = flat('B');
  // Each layer has its own seed; with a shared one, the strokes of both colours would start on the
  // same pixels. `v` shifts the seeds so the looks differ.
  strokes(c, 'c', 11 + v, 5, 3);
  strokes(c, 'b', 23 + v, 3, 2);
  if (v == 1) {
    c.rect(6, 8, 4, 1, 'w');
    c.set(5, 9, 'c');
    c.set(10, 9, 'c');
    c.set(9, 7, 'w');
  }
  return c;
}

Canvas plain(uint32_t v) {
  Canvas c = flat('n');
  speckle(c, 'G', 31 + v, 5);
  speckle(c, 'N', 37 + v, 3);
  if (v == 1) {
    // Each flower is a plus of five pixels. The centres lie well inside the tile, so no petal is
    // cut at an edge.
    for (auto [x, y, k] : {std::tuple{4, 11, 'y'}, {11, 5, 'w'}, {9, 12, 'r'}})
      for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) c.set(x + dx, y + dy, k);
  }
  return c;
}

Canvas wasteland(uint32_t v) {
  Canvas c = flat('u');
  speckle(c, 'Y', 41 + v, 4);
  speckle(c, 'U', 43 + v, 4);
  // A crack.
  const int x0 = v == 0 ? 3 : 9;
  // The crack bends once, for look 0 from (3, 4) over (6, 7) to (5, 10). It follows the speckles
  // so that none of them breaks it.
  c.line(x0, 4, x0 + 3, 7, 'U');
  c.line(x0 + 3, 7, x0 + 2, 10, 'U');
  return c;
}

Canvas stone() {
  Canvas c = flat('l');
  speckle(c, 'g', 47, 10);
  speckle(c, 'w', 53, 6);
  return c;
}

Canvas desert(uint32_t v) {
  Canvas c = flat('s');
  speckle(c, 'y', 59 + v, 6);
  strokes(c, 'Y', 61 + v, 3, 3);
  if (v == 1) {
    c.rect(9, 9, 3, 2, 'g');
    c.rect(10, 8, 1, 1, 'l');
    c.rect(9, 11, 3, 1, 'Y');
  }
  return c;
}

Canvas wetland(uint32_t v) {
  Canvas c = flat('N');
  speckle(c, 'n', 67 + v, 12);
  // Two puddles and a few reeds.
  c.disc(v == 0 ? 5.0f : 10.0f, 5.0f, 2.2f, 'c');
  c.disc(v == 0 ? 11.0f : 4.0f, 11.0f, 1.8f, 'c');
  for (int i = 0; i < 4; ++i) {
    // `v * 5` exceeds the largest `i`, so the looks draw on separate inputs: 71 to 74 and 76 to
    // 79.
    const uint32_t h = artHash(71 + v * 5 + static_cast<uint32_t>(i));
    // x runs from 1 to 14 and y from 2 to 13, which leaves room for the stem pixel at y + 1.
    const int x = 1 + static_cast<int>(h % 14), y = 2 + static_cast<int>((h >> 8) % 12);
    c.set(x, y, 'G');
    c.set(x, y + 1, 'n');
  }
  return c;
}

Canvas swamp(uint32_t v) {
  Canvas c = flat('d');
  speckle(c, 'N', 73 + v, 30);
  speckle(c, 'p', 79 + v, 6);
  c.disc(v == 0 ? 9.0f : 6.0f, v == 0 ? 9.0f : 5.0f, 2.6f, 'b');
  // Set after the puddle, which would otherwise paint over it.
  c.set(v == 0 ? 8 : 5, v == 0 ? 8 : 4, 'g');  // a bubble
  if (v == 1) {
    // A dead stump.
    c.rect(10, 9, 2, 4, 'U');
    c.set(9, 12, 'U');
    c.set(12, 12, 'U');
  }
  return c;
}

Canvas lava(uint32_t v) {
  Canvas c = flat('r');
  strokes(c, 'o', 83 + v, 7, 4);
  speckle(c, 'y', 89 + v, 4);
  speckle(c, 'R', 97 + v, 8);
  // Comes last so the crust covers strokes and speckles, and stays clear of the edges so tiles
  // still join.
  if (v == 1) c.disc(7.5f, 7.5f, 2.6f, 'd');
  return c;
}

// --- overlays -------------------------------------------------------------------------------------

Canvas grass(uint32_t v) {
  Canvas c(kSide, kSide);
  for (int i = 0; i < 9; ++i) {
    // `v * 13` is more than the nine tufts of a look, so the two looks share no hash input.
    const uint32_t h = artHash(101 + v * 13 + static_cast<uint32_t>(i));
    // The ranges leave room for the whole tuft: x from 1 to 14 for a blade on either side, y from
    // 2 to 14 for the tip two rows up.
    const int x = 1 + static_cast<int>(h % 14), y = 2 + static_cast<int>((h >> 8) % 13);
    c.set(x, y, 'N');
    c.set(x - 1, y - 1, 'G');
    c.set(x + 1, y - 1, 'G');
    c.set(x, y - 2, 'G');
  }
  return c;
}

void crown(Canvas& c, float x, float y, float r, char leaf, char shadow, char light) {
  // The trunk goes first so the leaves cover its top.
  c.rect(static_cast<int>(x) - 1, static_cast<int>(y + r) - 2, 2, 3, 'U');
  c.disc(x, y, r, leaf);
  // The test is a diagonal half-plane, not bounded by this crown: with centre (8, 10.5) and r = 4
  // it holds where px + py > 20.9. Crowns drawn earlier can fall into it too, so the order of
  // `crown` calls affects the picture.
  c.shade(shadow, [=](int px, int py) { return (px - x) + (py - y) > r * 0.6f; });
  c.set(static_cast<int>(x - r * 0.4f), static_cast<int>(y - r * 0.4f), light);
}

Canvas broadleafForest(uint32_t v) {
  Canvas c(kSide, kSide);
  if (v == 0) {
    // Upper crowns are drawn before lower ones, so the nearer trees overlap those behind.
    crown(c, 4.5f, 5.0f, 3.6f, 'n', 'N', 'G');
    crown(c, 11.5f, 4.5f, 3.4f, 'n', 'N', 'G');
    crown(c, 8.0f, 10.5f, 4.0f, 'n', 'N', 'G');
  } else {
    crown(c, 8.0f, 4.5f, 3.6f, 'n', 'N', 'G');
    crown(c, 4.0f, 10.5f, 3.6f, 'n', 'N', 'G');
    crown(c, 12.0f, 11.0f, 3.4f, 'n', 'N', 'G');
  }
  // One outline after all crowns rims the group as a whole; outlining after each crown would put
  // dark lines between them.
  c.outline();
  return c;
}

Canvas jungleForest(uint32_t v) {
  Canvas c(kSide, kSide);
  // Dense dark crowns with bright fronds.
  const float s = v == 0 ? 0.0f : 1.0f;
  // Look 1 swaps the sides of the two upper crowns: 4 becomes 11 and 12 becomes 5.
  crown(c, 4.0f + s * 7, 4.5f, 3.8f, 'N', 'b', 'n');
  crown(c, 12.0f - s * 7, 6.0f + s, 3.8f, 'N', 'b', 'n');
  crown(c, 6.5f + s * 3, 11.5f, 3.6f, 'N', 'b', 'n');
  c.line(2, 4, 6, 3, 'G');
  c.line(10, 6, 14, 5, 'G');
  // Moves three pixels with `v`, as the lowest crown does; the two fronds above stay in place for
  // both looks.
  c.line(4 + v * 3, 11, 8 + v * 3, 10, 'G');
  c.outline();
  return c;
}

Canvas dryForest() {
  Canvas c(kSide, kSide);
  // Grows a tree upward from its foot (x, y), reaching three pixels to each side and nine up. A
  // foot needs y >= 9 to stay in the tile; the two used here span columns 1 to 7 and 8 to 14.
  auto bare = [&](int x, int y) {
    c.line(x, y, x, y - 7, 'U');
    c.line(x, y - 4, x - 3, y - 7, 'U');
    c.line(x, y - 5, x + 3, y - 8, 'U');
    c.set(x - 3, y - 8, 'Y');
    c.set(x + 3, y - 9, 'o');
    c.set(x + 1, y - 7, 'Y');
  };
  bare(4, 14);
  bare(11, 11);
  c.outline();
  return c;
}

Canvas hill(char body, char shadow, char light, uint32_t v) {
  Canvas c(kSide, kSide);
  if (v == 0) {
    c.polygon({{0.5f, 14.5f}, {3, 8}, {7, 5}, {11, 6}, {14, 9}, {15.5f, 14.5f}}, body);
  } else {
    // Two smaller knolls.
    c.polygon({{0.5f, 11.5f}, {2.5f, 6}, {5, 4}, {8, 6.5f}, {9.5f, 11.5f}}, body);
    c.polygon({{6.5f, 15.5f}, {8.5f, 11}, {11.5f, 9}, {14.5f, 11}, {15.5f, 15.5f}}, body);
  }
  // Needs the slopes still in `body`, as it finds its rim by that colour; the broader shading and
  // the highlights are laid over it.
  rimShade(c, body, shadow);
  c.shade(shadow, [v](int x, int y) {
    // For look 0 the pixel (11, 9) is in shadow and (10, 9) is not. Look 1 has one region for each
    // knoll.
    return v == 0 ? (x + y > 19 && y > 8) : ((x > 5 && x < 9 && y > 6) || (x > 11 && y > 11));
  });
  // The highlights follow the shading so they keep their colour. In look 1 this line marks the
  // left knoll and the next one the right.
  c.line(v == 0 ? 5 : 3, v == 0 ? 7 : 5, v == 0 ? 7 : 5, v == 0 ? 6 : 4, light);
  c.line(v == 0 ? 3 : 9, v == 0 ? 10 : 11, v == 0 ? 4 : 11, v == 0 ? 9 : 10, light);
  c.outline();
  return c;
}

Canvas mountain(char face, char shadow, char cap, uint32_t v) {
  Canvas c(kSide, kSide);
  if (v == 0) {
    c.polygon({{0.5f, 15.5f}, {8, 1}, {15.5f, 15.5f}}, face);
    c.shade(shadow, [](int x, int) { return x >= 8; });
    // The cap is painted after the shading, which would otherwise darken its right half.
    c.polygon({{5.2f, 6.5f}, {8, 1}, {10.8f, 6.5f}, {9, 5.5f}, {8, 7}, {6.8f, 5.5f}}, cap);
    c.line(8, 8, 6, 12, shadow);
  } else {
    // A twin peak, the far one lower.
    c.polygon({{5.5f, 15.5f}, {11.5f, 4}, {15.5f, 12}, {15.5f, 15.5f}}, face);
    // The near peak is painted over the far one in the same colour, so the shading below has to
    // separate them.
    c.polygon({{0.5f, 15.5f}, {5.5f, 3}, {11, 15.5f}}, face);
    // The first region steps down the near peak's right flank, from row 6 at x = 6 to row 14 at x
    // = 10; the second is the far peak's right side.
    c.shade(shadow, [](int x, int y) { return (x >= 6 && x < 11 && y > 3 + (x - 5) * 2) || x >= 12; });
    c.polygon({{3.5f, 7.5f}, {5.5f, 3}, {7.6f, 7.5f}, {5.5f, 6.5f}}, cap);
    c.polygon({{10, 7}, {11.5f, 4}, {13, 7}, {11.5f, 6}}, cap);
  }
  c.outline();
  return c;
}

Canvas wastePatch() {
  Canvas c(kSide, kSide);
  c.disc(8, 8, 6.2f, 'u');
  // A ragged rim so patches never look stamped.
  c.erase([](int x, int y) {
    const float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
    // Measured from pixel centres, everything within 5 of the middle stays, and beyond that about
    // one pixel in three is dropped.
    return dx * dx + dy * dy > 25.0f && cellHash(107, x, y) % 3 == 0;
  });
  // Runs after the erasing and on opaque pixels only, so the holes in the rim are not filled
  // again.
  speckle(c, 'U', 109, 10, true);
  speckle(c, 'Y', 113, 5, true);
  return c;
}

Canvas dunes() {
  Canvas c(kSide, kSide);
  for (int row : {3, 9, 14}) {
    for (int x = 0; x < kSide; ++x) {
      // Columns 0 to 3 lie on the row, 4 to 7 one higher, and so on. The pattern repeats every 8
      // columns, which divides 16, so the crests meet across tiles.
      const int y = row + ((x / 4) % 2 == 0 ? 0 : -1);
      c.set(x, y, 'Y');
      if (x % 4 == 1) c.set(x, y - 1, 'y');
    }
  }
  return c;
}

Canvas lavaPool() {
  Canvas c(kSide, kSide);
  // A flat pool seen from above, wider than it is deep.
  Pen pen(c, 1.0f);
  // At scale 1 the frame equals the canvas. The ellipses go from largest to smallest, since each
  // is painted over the one before.
  pen.ellipse(8, 9, 6.5f, 4.5f, 'r');
  pen.ellipse(7.5f, 8.5f, 4.5f, 2.8f, 'o');
  pen.ellipse(6.5f, 8, 1.8f, 1.0f, 'y');
  c.outline('R');
  return c;
}

Canvas rocks(char body, char light, uint32_t v) {
  Canvas c(kSide, kSide);
  struct Stone {
    float x, y, r;
  };
  const Stone layouts[2][3] = {{{4.5f, 5.0f, 2.6f}, {11.0f, 8.0f, 3.2f}, {5.5f, 12.0f, 2.2f}},
                               {{10.5f, 4.0f, 2.4f}, {4.5f, 9.0f, 3.0f}, {11.5f, 12.5f, 2.4f}}};
  // `v` indexes the table directly, so it must be 0 or 1.
  for (const Stone& st : layouts[v]) {
    c.disc(st.x, st.y, st.r, body);
    c.set(static_cast<int>(st.x - st.r * 0.5f), static_cast<int>(st.y - st.r * 0.5f), light);
  }
  // Both conditions together pick about one pixel in twelve. The seed does not depend on `v`, so
  // both looks are tested against the same pattern.
  c.shade('d', [](int x, int y) { return cellHash(127, x, y) % 4 == 0 && (x + y) % 3 == 0; });
  c.outline();
  return c;
}

// Sand and foam along the sides of a water tile that face land: bit 1 north, 2 east, 4 south, 8 west.
Canvas shore(int mask) {
  Canvas c(kSide, kSide);
  auto band = [&](bool horizontal, bool far) {
    for (int i = 0; i < kSide; ++i)
      for (int d = 0; d < 3; ++d) {
        // `d` counts inward from the edge: on the far side 0, 1, 2 become 15, 14, 13.
        const int depth = far ? kSide - 1 - d : d;
        const int x = horizontal ? i : depth, y = horizontal ? depth : i;
        char key = d < 2 ? 's' : 'C';
        // Picks i = 0, 5, 10, 15 on the near sides and 1, 6, 11 on the far ones, so opposite
        // shores do not match.
        if (d == 1 && (i * 7 + (far ? 3 : 0)) % 5 == 0) key = 'y';
        // Foam breaks now and then so the line is not ruled.
        if (d == 2 && (i + (horizontal ? 1 : 2)) % 4 == 0) continue;
        // Where two bands cross, sand replaces what is there, while foam and 'y' fill only clear
        // pixels. With mask 3 the east band's sand takes (14, 2) from the north band's foam.
        if (!c.opaque(x, y) || key == 's') c.set(x, y, key);
      }
  };
  if (mask & 1) band(true, false);
  if (mask & 2) band(false, true);
  if (mask & 4) band(true, true);
  if (mask & 8) band(false, false);
  return c;
}

// The sand where land touches a water tile only at a corner: bit 1 north-east, 2 south-east, 4 south-west,
// 8 north-west. Drawn over a shore overlay, it closes the gap a stepped coast leaves at each corner.
Canvas shoreCorner(int mask) {
  Canvas c(kSide, kSide);
  auto corner = [&](bool right, bool bottom) {
    for (int d = 0; d < 4; ++d)
      for (int e = 0; e < 4; ++e) {
        // Cuts the 4 x 4 square along a diagonal. From the corner outward the rows read s s s C, s
        // y C C, s C C and C C.
        if (d + e > 4) continue;
        const int x = right ? kSide - 1 - d : d, y = bottom ? kSide - 1 - e : e;
        c.set(x, y, d + e >= 3 ? 'C' : (d + e == 2 && d == 1 ? 'y' : 's'));
      }
  };
  if (mask & 1) corner(true, false);
  if (mask & 2) corner(true, true);
  if (mask & 4) corner(false, true);
  if (mask & 8) corner(false, false);
  return c;
}

}  // namespace

std::vector<SpriteDef> buildTerrainAtlas() {
  std::vector<SpriteDef> out;
  for (uint32_t v = 0; v < 2; ++v) {
    // 0 gives "a" and 1 gives "b".
    const std::string s(1, static_cast<char>('a' + v));
    out.push_back(tile("water_" + s, water(v)));
    out.push_back(tile("plain_" + s, plain(v)));
    out.push_back(tile("wasteland_" + s, wasteland(v)));
    out.push_back(tile("desert_" + s, desert(v)));
    out.push_back(tile("wetland_" + s, wetland(v)));
    out.push_back(tile("swamp_" + s, swamp(v)));
    out.push_back(tile("lava_" + s, lava(v)));
    out.push_back(tile("grass_" + s, grass(v)));
  }
  out.push_back(tile("stone", stone()));
  out.push_back(tile("dry_forest", dryForest()));
  out.push_back(tile("waste_patch", wastePatch()));
  out.push_back(tile("dunes", dunes()));
  out.push_back(tile("lava_pool", lavaPool()));
  for (uint32_t v = 0; v < 2; ++v) {
    // Here the first look keeps the bare name, as in "tile_forest" and "tile_forest_b", unlike the
    // "_a" and "_b" pairs above.
    const std::string s = v == 0 ? "" : "_b";
    out.push_back(tile("forest" + s, broadleafForest(v)));
    out.push_back(tile("jungle" + s, jungleForest(v)));
    out.push_back(tile("hill" + s, hill('n', 'N', 'G', v)));
    out.push_back(tile("hill_rock" + s, hill('g', 'd', 'l', v)));
    out.push_back(tile("mountain" + s, mountain('u', 'U', 'l', v)));
    out.push_back(tile("mountain_snow" + s, mountain('g', 'd', 'w', v)));
    out.push_back(tile("rocks" + s, rocks('g', 'l', v)));
    out.push_back(tile("rocks_snow" + s, rocks('l', 'w', v)));
  }
  // Masks 1 to 15 cover every combination of sides but the empty one. The number in the name is
  // the mask itself: "tile_shore_3" has land to the north and east.
  for (int mask = 1; mask < 16; ++mask) out.push_back(tile("shore_" + std::to_string(mask), shore(mask)));
  for (int mask = 1; mask < 16; ++mask)
    out.push_back(tile("shore_corner_" + std::to_string(mask), shoreCorner(mask)));
  return out;
}

}  // namespace tools
