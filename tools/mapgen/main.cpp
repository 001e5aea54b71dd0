// Writes the world map and the village grounds into the source tree's assets (they are committed),
// or checks that the committed files are what the generator makes, or draws a picture of one map.
//
//   wm_mapgen <assets folder>                     writes <assets>/Maps/*.xml
//   wm_mapgen <assets folder> --check             exit 1 when a committed map differs
//   wm_mapgen <assets folder> --overview <map> <png> [cell pixels [x0 y0 x1 y1]]
//                                                 <map> is "world" or a village style 1 to 8
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/image_file.h"
#include "tools/mapgen/overview.h"
#include "tools/mapgen/village_ground.h"
#include "tools/mapgen/world_map.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// One generated map and its path under the assets folder, without the .xml ending that the check
// and write steps add.
struct Output {
  std::string resource;
  engine::TileMap map;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(
        stderr,
        "usage: %s <assets folder> [--check | --overview <world|1..8> <png> [cell pixels [x0 y0 x1 y1]]]\n",
        argv[0]);
    return 2;
  }
  const std::string assets = argv[1];
  const std::string mode = argc > 2 ? argv[2] : "";
  // Village generation and folder creation can throw; the catch at the end turns that into a
  // message and exit code 1, while wrong usage exits with 2.
  try {
    std::string table;
    if (!readFile(assets + "/Data/villages_data.json", table)) {
      std::fprintf(stderr, "mapgen: cannot read %s/Data/villages_data.json\n", assets.c_str());
      return 1;
    }
    const auto villages = mapgen::readVillageSites(table);
    std::vector<Output> outputs;
    // The world map must stay first: the loop below then puts village style n at outputs[n], which
    // --overview relies on for its index.
    outputs.push_back(
        {mapgen::kWorldMapResource, mapgen::generateWorldMap(villages, mapgen::kWorldSeed).tiles});
    for (int style = 1; style <= mapgen::kVillageStyles; ++style)
      outputs.push_back(
          {mapgen::villageGroundResource(style), mapgen::generateVillageGround(style, mapgen::kWorldSeed)});

    if (mode == "--overview") {
      if (argc < 5) {
        std::fprintf(stderr, "mapgen: --overview needs a map and a file name\n");
        return 2;
      }
      const std::string which = argv[3];
      // atoi gives 0 for text that is not a number, so the clamp turns it into style 1, and a
      // number past the end into the last style. The index therefore stays inside outputs.
      const size_t index =
          which == "world"
              ? 0
              : static_cast<size_t>(std::clamp(std::atoi(which.c_str()), 1, mapgen::kVillageStyles));
      const int cell = argc > 5 ? std::max(1, std::atoi(argv[5])) : 8;
      mapgen::CellRect area;
      // The crop applies only when all four numbers are given; otherwise area keeps its default
      // square, which writeOverview cuts to the map.
      if (argc > 9) area = {std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9])};
      // The sites are cells of the world map, so a village ground gets no marks.
      const std::vector<mapgen::VillageSite> marks =
          index == 0 ? villages : std::vector<mapgen::VillageSite>{};
      return mapgen::writeOverview(outputs[index].map, marks, argv[4], cell, area) ? 0 : 1;
    }
    // Writes no file. A missing map counts as stale just like a differing one, and the loop
    // carries on so that one run names every stale file.
    if (mode == "--check") {
      int stale = 0;
      for (const Output& o : outputs) {
        const std::string path = assets + "/" + o.resource + ".xml";
        std::string committed;
        if (!readFile(path, committed) || committed != o.map.toXml()) {
          std::fprintf(stderr, "mapgen: %s is not what the generator makes\n", path.c_str());
          ++stale;
        }
      }
      if (stale) std::fprintf(stderr, "mapgen: run wm_mapgen %s and commit the maps\n", assets.c_str());
      return stale ? 1 : 0;
    }
    // Tested before the write loop, so a mistyped option cannot overwrite the committed maps.
    if (!mode.empty()) {
      std::fprintf(stderr, "mapgen: unknown option %s\n", mode.c_str());
      return 2;
    }
    for (const Output& o : outputs) {
      const std::string path = assets + "/" + o.resource + ".xml";
      tools::makeParentDirs(path);
      // Binary mode keeps the line ends as toXml gives them, to match the binary read in --check.
      std::ofstream out(path, std::ios::binary);
      out << o.map.toXml();
      if (!out) {
        std::fprintf(stderr, "mapgen: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mapgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
