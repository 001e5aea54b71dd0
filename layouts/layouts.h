#pragma once
// Registers every object template the game's code builds, under its resource path. The app calls this
// once at start; tests register what they use.
struct Layouts {
  static void registerAll();
};
