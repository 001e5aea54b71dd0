#pragma once
// The game's scenes by name, in build order; the first one is where the game starts.
struct Scenes {
  static void registerAll();
};
