#pragma once
// Sprite sheets by name. To add a sprite, add one entry to its sheet's list (see main_atlas.cpp);
// to add a sheet, write its list and register it in sheets.cpp.
#include <string>
#include <vector>

#include "tools/spritegen/canvas.h"

namespace tools {

struct SpriteDef {
  std::string name;
  Canvas image;
  float pixelsPerUnit = 32.0f;
  float pivotX = 0.5f, pivotY = 0.5f;  // from the bottom left, 0..1
};

struct SheetDef {
  std::string name;  // written as Images/<name>.png and Images/<name>.json
  std::vector<SpriteDef> (*build)();
};

const std::vector<SheetDef>& allSheets();

std::vector<SpriteDef> buildMainAtlas();
std::vector<SpriteDef> buildCreatureAtlas();
std::vector<SpriteDef> buildItemAtlas();
std::vector<SpriteDef> buildVillageAtlas();
std::vector<SpriteDef> buildTerrainAtlas();
std::vector<SpriteDef> buildTitleAtlas();

// Shared helpers for sprite lists.
// A 16 x 16 icon drawn by `draw`, outlined, shown at twice its size: one world unit at 32 pixels a unit.
SpriteDef icon(const std::string& name, void (*draw)(Canvas&));
// An ASCII picture, outlined unless `outlined` is false, scaled by `scale`.
SpriteDef ascii(const std::string& name, const std::vector<std::string>& rows, int scale = 2,
                bool outlined = false, float ppu = 32.0f, float pivotX = 0.5f, float pivotY = 0.5f);

}  // namespace tools
