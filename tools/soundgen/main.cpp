// Writes every sound effect and tune as a WAV file under the output folder.
#include <cstdio>
#include <set>
#include <stdexcept>

#include "tools/common/image_file.h"
#include "tools/soundgen/sounds.h"

int main(int argc, char** argv) {
  // Exit status 2 means the output folder argument is missing, and 1 means a run that failed
  // part-way.
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  // Sounds and tunes share this one set because both write to the same folder, so a tune with a
  // sound's path would land on the same .wav file.
  std::set<std::string> seen;
  try {
    for (const auto& s : tools::allSounds()) {
      if (!seen.insert(s.path).second) throw std::runtime_error("sound " + s.path + " appears twice");
      if (!tools::writeWav(out + "/" + s.path + ".wav", tools::kSampleRate, tools::render(s)))
        throw std::runtime_error("cannot write " + s.path);
    }
    for (const auto& m : tools::allMusic()) {
      if (!seen.insert(m.path).second) throw std::runtime_error("tune " + m.path + " appears twice");
      if (!tools::writeWav(out + "/" + m.path + ".wav", tools::kSampleRate, tools::render(m)))
        throw std::runtime_error("cannot write " + m.path);
    }
  } catch (const std::exception& e) {
    // The first failure ends the run, and files written before it stay in the folder.
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
