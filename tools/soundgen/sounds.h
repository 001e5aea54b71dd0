/*
 * Gives access to the sound and music tables built in sounds.cpp.
 */
#pragma once
#include <vector>

#include "tools/soundgen/synth.h"

namespace tools {
const std::vector<SoundDef>& allSounds();
const std::vector<MusicDef>& allMusic();
}  // namespace tools
