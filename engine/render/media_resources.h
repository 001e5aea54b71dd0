#pragma once
// Files fonts, sheets, sprites ("Images/main_atlas/icon_coin"), materials and audio clips in the
// shared resource registries, loaded on first lookup through their own loaders.
namespace engine {

class MediaResources {
 public:
  // Idempotent; the drawing pass and the window call it.
  static void install();
};

}  // namespace engine
