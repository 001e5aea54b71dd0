/*
 * A table pairs each sheet name with the function that builds its sprites, and two helpers turn a
 * drawing callback or ASCII rows into an enlarged sprite entry.
 */
#include "tools/spritegen/sheets.h"

namespace tools {

const std::vector<SheetDef>& allSheets() {
  static const std::vector<SheetDef> sheets = {
      {"main_atlas", &buildMainAtlas},       {"creature_atlas", &buildCreatureAtlas},
      {"item_atlas", &buildItemAtlas},       {"village_atlas", &buildVillageAtlas},
      {"terrain_atlas", &buildTerrainAtlas}, {"title_atlas", &buildTitleAtlas},
  };
  return sheets;
}

SpriteDef icon(const std::string& name, void (*draw)(Canvas&)) {
  Canvas c(16, 16);
  // No outline is added here; `draw` has to do it.
  draw(c);
  return {name, c.scaled(2), 32.0f, 0.5f, 0.5f};
}

SpriteDef ascii(const std::string& name, const std::vector<std::string>& rows, int scale, bool outlined,
                float ppu, float pivotX, float pivotY) {
  Canvas c = Canvas::fromAscii(rows);
  // Outlined before scaling, so the outline grows with the picture.
  if (outlined) c.outline();
  return {name, c.scaled(scale), ppu, pivotX, pivotY};
}

}  // namespace tools
