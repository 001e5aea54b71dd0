#pragma once
// The game's scenes by name, in build order; the first one is where the game starts.
struct Scenes {
  static void registerAll();
  // The folders the game's art, sounds, texts and tables come from: the hand-written assets and what
  // the build generated. Added once; calling again changes nothing.
  static void addAssetRoots();
};
