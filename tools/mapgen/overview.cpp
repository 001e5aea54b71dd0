/*
 * Paints the chosen cells of a tile map into one canvas, marks the villages on top and saves the
 * result as a PNG. Art is found by the sprite name each tile carries. A tile whose name is not in
 * the atlas is skipped, which leaves the layers below it visible.
 */
#include "tools/mapgen/overview.h"

#include <algorithm>
#include <map>

#include "tools/common/image_file.h"
#include "tools/spritegen/sheets.h"

namespace mapgen {

bool writeOverview(const engine::TileMap& tm, const std::vector<VillageSite>& villages,
                   const std::string& pngPath, int cellPixels, CellRect area) {
  std::map<std::string, tools::Canvas> art;
  for (tools::SpriteDef& d : tools::buildTerrainAtlas()) art.emplace(d.name, std::move(d.image));
  // The upper limits depend on x0 and y0, so those are clamped first; at least one cell always
  // remains.
  area.x0 = std::clamp(area.x0, 0, tm.width() - 1);
  area.y0 = std::clamp(area.y0, 0, tm.height() - 1);
  area.x1 = std::clamp(area.x1, area.x0 + 1, tm.width());
  area.y1 = std::clamp(area.y1, area.y0 + 1, tm.height());
  const int w = (area.x1 - area.x0) * cellPixels, h = (area.y1 - area.y0) * cellPixels;
  tools::Canvas out(w, h);
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x)
      for (int l = 0; l < tm.layerCount(); ++l) {
        const engine::Tile* t = tm.tileAt(l, {x, y});
        if (!t) continue;
        auto it = art.find(t->sprite);
        if (it == art.end()) continue;
        const tools::Canvas& c = it->second;
        for (int py = 0; py < cellPixels; ++py)
          for (int px = 0; px < cellPixels; ++px) {
            // Nearest sampling: at 8 pixels per cell, px 3 reads column 3 * 32 / 8 = 12 of a
            // 32-pixel tile.
            const tools::Rgba p = c.get(px * c.width() / cellPixels, py * c.height() / cellPixels);
            if (p.a) out.set((x - area.x0) * cellPixels + px, (y - area.y0) * cellPixels + py, p);
          }
      }
  // A white square with a dark rim on every village cell.
  for (const VillageSite& v : villages) {
    const int x0 = (v.x - area.x0) * cellPixels, y0 = (v.y - area.y0) * cellPixels;
    // At 8 pixels per cell this is a 10-pixel square with a 6-pixel white one inside, leaving a
    // rim of 2.
    out.rect(x0 - 1, y0 - 1, cellPixels + 2, cellPixels + 2, 'k');
    out.rect(x0 + 1, y0 + 1, cellPixels - 2, cellPixels - 2, 'W');
  }
  tools::makeParentDirs(pngPath);
  return tools::writePng(pngPath, w, h, out.rgba());
}

}  // namespace mapgen
