#pragma once
// What changed in a texture's pixels since a version, so a back end sends only that block again.
#include <cstdint>

#include "engine/render/texture.h"

namespace engine {

struct TextureArea {
  int x = 0, y = 0, w = 0, h = 0;
};

// The block of pixels that `update` changed since `version`: empty when nothing did, the whole
// texture when that is too long ago to tell.
TextureArea changedSince(const Texture& texture, uint64_t version);

}  // namespace engine
