// Writes the world map into the source tree's assets (it is committed), or checks that the committed
// file is what the generator makes, or draws an overview picture of it.
//
//   wm_mapgen <assets folder>                      writes <assets>/Maps/MapScene.xml
//   wm_mapgen <assets folder> --check              exit 1 when the committed map differs
//   wm_mapgen <assets folder> --overview <png> [cell pixels [x0 y0 x1 y1]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/common/image_file.h"
#include "tools/mapgen/overview.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <assets folder> [--check | --overview <png> [cell pixels]]\n", argv[0]);
    return 2;
  }
  const std::string assets = argv[1];
  const std::string mode = argc > 2 ? argv[2] : "";
  try {
    std::string table;
    if (!readFile(assets + "/Data/villages_data.json", table)) {
      std::fprintf(stderr, "mapgen: cannot read %s/Data/villages_data.json\n", assets.c_str());
      return 1;
    }
    const auto villages = mapgen::readVillageSites(table);
    const mapgen::WorldMap map = mapgen::generateWorldMap(villages);
    const std::string xml = map.tiles.toXml();
    const std::string target = assets + "/" + mapgen::kWorldMapResource + ".xml";
    if (mode == "--overview") {
      if (argc < 4) {
        std::fprintf(stderr, "mapgen: --overview needs a file name\n");
        return 2;
      }
      const int cell = argc > 4 ? std::max(1, std::atoi(argv[4])) : 8;
      mapgen::CellRect area;
      if (argc > 8) area = {std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8])};
      return mapgen::writeOverview(map, villages, argv[3], cell, area) ? 0 : 1;
    }
    if (mode == "--check") {
      std::string committed;
      if (!readFile(target, committed) || committed != xml) {
        std::fprintf(stderr, "mapgen: %s is not what the generator makes; run wm_mapgen %s\n", target.c_str(),
                     assets.c_str());
        return 1;
      }
      return 0;
    }
    if (!mode.empty()) {
      std::fprintf(stderr, "mapgen: unknown option %s\n", mode.c_str());
      return 2;
    }
    tools::makeParentDirs(target);
    std::ofstream out(target, std::ios::binary);
    out << xml;
    if (!out) {
      std::fprintf(stderr, "mapgen: cannot write %s\n", target.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mapgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
