// Writes every sprite sheet as Images/<sheet>.png plus Images/<sheet>.json under the output folder.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "tools/common/image_file.h"
#include "tools/spritegen/sheets.h"

namespace {
// It is added before the first sprite on each axis, between neighbours, and after the last shelf.
constexpr int kPadding = 2;  // keeps neighbours from bleeding when scaled

// def points into the vector handed to pack, so that vector must outlive every Placed and must not
// be resized meanwhile. writeSheet also relies on the address to find a sprite's place.
struct Placed {
  const tools::SpriteDef* def;
  int x, y;
};

// Shelf packing, tallest first, into a sheet of fixed width; the height grows to fit.
std::vector<Placed> pack(const std::vector<tools::SpriteDef>& defs, int width, int& height) {
  std::vector<const tools::SpriteDef*> order;
  for (const auto& d : defs) order.push_back(&d);
  // The sort is stable so that sprites of equal height keep their list order and the same input
  // gives the same layout.
  std::stable_sort(order.begin(), order.end(),
                   [](auto* a, auto* b) { return a->image.height() > b->image.height(); });
  std::vector<Placed> out;
  int x = kPadding, y = kPadding, shelf = 0;
  for (auto* d : order) {
    // Padding is needed on both sides, so a sheet 512 wide takes sprites up to 508. Without this
    // check a wider sprite would open a new shelf and still run past the edge.
    if (d->image.width() + 2 * kPadding > width)
      throw std::runtime_error("sprite " + d->name + " is wider than its sheet");
    // Sprites 32 wide advance x by 34, so the fifteenth starts at 478 and just fits (478 + 32 + 2
    // = 512); the sixteenth opens a new shelf.
    if (x + d->image.width() + kPadding > width) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    out.push_back({d, x, y});
    x += d->image.width() + kPadding;
    shelf = std::max(shelf, d->image.height());
  }
  // The last shelf is still open here, so its height is added now. An empty list gives 2 + 0 + 2 =
  // 4.
  height = y + shelf + kPadding;
  return out;
}

bool writeSheet(const tools::SheetDef& sheet, const std::string& outDir) {
  const std::vector<tools::SpriteDef> defs = sheet.build();
  std::set<std::string> names;
  for (const auto& d : defs)
    if (!names.insert(d.name).second)
      throw std::runtime_error("sprite " + d.name + " appears twice in " + sheet.name);
  const int width = 512;
  int height = 0;
  const std::vector<Placed> placed = pack(defs, width, height);
  tools::Canvas atlas(width, height);
  nlohmann::ordered_json doc;
  doc["image"] = sheet.name + ".png";
  doc["pixelsPerUnit"] = 32;
  doc["sprites"] = nlohmann::ordered_json::array();
  // Entries keep the list's order so the file reads like the source.
  for (const auto& d : defs) {
    // Packing reordered the sprites, so each is looked up by address. The search cannot miss,
    // because pack emits one entry per definition or throws.
    auto it = std::find_if(placed.begin(), placed.end(), [&](const Placed& p) { return p.def == &d; });
    atlas.stamp(d.image, it->x, it->y);
    nlohmann::ordered_json e;
    e["name"] = d.name;
    e["rect"] = {it->x, it->y, d.image.width(), d.image.height()};
    e["pivot"] = {d.pivotX, d.pivotY};
    e["pixelsPerUnit"] = d.pixelsPerUnit;
    doc["sprites"].push_back(e);
  }
  const std::string base = outDir + "/Images/" + sheet.name;
  if (!tools::writePng(base + ".png", width, height, atlas.rgba())) return false;
  std::ofstream json(base + ".json");
  json << doc.dump(1) << "\n";
  return static_cast<bool>(json);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  try {
    // The first failure ends the run with code 1, and files of sheets already written stay on
    // disk. A missing argument returns 2 instead.
    for (const auto& sheet : tools::allSheets()) {
      if (!writeSheet(sheet, argv[1])) {
        std::fprintf(stderr, "cannot write sheet %s\n", sheet.name.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spritegen: %s\n", e.what());
    return 1;
  }
  return 0;
}
