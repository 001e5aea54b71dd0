/*
 * Opens font files and measures characters through SDL2_ttf. Font::open maps a file once, and
 * face() opens one face per size and weight over those bytes, which must therefore stay mapped
 * until the faces are closed. advance() first lets resolve() choose between this font and the
 * preferred one, then measures and remembers the width. Fonts keeps one loaded Font per resource
 * path. A global version number tells holders of placed glyphs that some font's choice has
 * changed.
 */
#include "engine/text/font.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/log.h"

namespace engine {
namespace {
bool ensureTtf() {
  // The static runs its initialiser once, so a failed start is remembered and not tried again.
  static bool ok = [] {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      Log::error(std::string("text: cannot start SDL2_ttf: ") + TTF_GetError());
      return false;
    }
    return true;
  }();
  return ok;
}

struct FontRegistry {
  std::map<std::string, std::string> files{{Fonts::kPixelFont, Fonts::kPixelFontFile},
                                           {Fonts::kPixelFontJapanese, Fonts::kPixelFontJapaneseFile}};
  std::map<std::string, std::shared_ptr<Font>> loaded;
};
FontRegistry& registry() {
  static FontRegistry r;
  return r;
}

// Each font's file, mapped once: every size opens from these bytes instead of opening the file
// again, and only the pages a face reads are ever loaded. Kept to the very end, for fonts that
// other statics hold.
struct Mapped {
  void* data = nullptr;
  size_t size = 0;
};
// Keyed by the Font's address, so the destructor has to erase the entry: a later Font could be
// given the same address.
std::unordered_map<const Font*, Mapped>& fileBytes() {
  static auto* bytes = new std::unordered_map<const Font*, Mapped>();
  return *bytes;
}

// Fills `out` only on success and `why` only on failure.
bool mapFile(const std::string& path, Mapped& out, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // An empty file cannot be mapped, and the upper limit exists because SDL_RWFromConstMem takes
  // the size as an int.
  if (::fstat(fd, &st) != 0 || st.st_size <= 0 || st.st_size > INT32_MAX) {
    why = "not a font file";
    ::close(fd);
    return false;
  }
  void* data = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);  // the mapping stays
  if (data == MAP_FAILED) {
    why = std::strerror(errno);
    return false;
  }
  out = {data, static_cast<size_t>(st.st_size)};
  return true;
}

TTF_Font* openFace(const Font& font, int size) {
  auto it = fileBytes().find(&font);
  if (it == fileBytes().end()) return nullptr;
  // The face reads from the mapped bytes while it is open; closing it frees only the reader.
  SDL_RWops* rw = SDL_RWFromConstMem(it->second.data, static_cast<int>(it->second.size));
  // The 1 hands the reader over to SDL2_ttf, which frees it when the face closes and also when
  // opening fails.
  return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}
}  // namespace

std::shared_ptr<Font> Font::open(const std::string& path, const std::string& name) {
  if (!ensureTtf()) return nullptr;
  Mapped file;
  if (std::string why; !mapFile(path, file, why)) {
    Log::warning("text: cannot open font " + path + ": " + why);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font(path, name));
  // Must come before the probe, since openFace looks the bytes up by the font's address. If the
  // probe fails, dropping the shared_ptr runs the destructor, which unmaps them.
  fileBytes()[font.get()] = file;
  TTF_Font* probe = openFace(*font, 16);
  if (!probe) {
    Log::warning("text: cannot open font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  // Stored under the key of regular size 16, the face hasGlyph asks for, so the probe is not
  // opened twice.
  font->faces_[16u << 1] = probe;
  return font;
}

// Faces are closed before the bytes they read are unmapped. Once SDL2_ttf has shut down, closing a
// face is no longer valid, so that part is skipped.
Font::~Font() {
  if (TTF_WasInit() != 0)
    for (auto& [key, face] : faces_)
      if (face) TTF_CloseFont(face);
  if (auto it = fileBytes().find(this); it != fileBytes().end()) {
    ::munmap(it->second.data, it->second.size);
    fileBytes().erase(it);
  }
}

int Font::clampSize(int size) {
  return std::clamp(size, kMinSize, kMaxSize);
}

_TTF_Font* Font::face(int size, bool bold) {
  size = clampSize(size);
  // The lowest bit is the weight: size 20 gives 40 for regular and 41 for bold.
  const uint32_t key = (static_cast<uint32_t>(size) << 1) | (bold ? 1u : 0u);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second;
  TTF_Font* f = openFace(*this, size);
  if (f) {
    TTF_SetFontHinting(f, TTF_HINTING_MONO);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  } else {
    Log::warning("text: cannot open font " + path_ + " at size " + std::to_string(size));
  }
  // A failure is stored as null too, so each size and weight warns once and is not retried.
  faces_[key] = f;
  return f;
}

namespace {
// Starts at 1, so the zero in a fresh KeptGlyphs never matches.
uint64_t gChoiceVersion = 1;
}  // namespace

uint64_t Font::choiceVersion() {
  return gChoiceVersion;
}

void Font::setPreferred(std::shared_ptr<Font> preferred) {
  // A font preferring itself would own itself and never be freed, so this counts as no preference.
  if (preferred.get() == this) preferred.reset();
  if (preferred == preferred_) return;
  preferred_ = std::move(preferred);
  // These answers belong to the previous preferred font. advances_ can stay, as it holds only
  // widths measured from this font's own faces.
  preferredHas_.clear();
  ++gChoiceVersion;
}

Font& Font::resolve(char32_t cp) {
  // ASCII always stays with this font, whatever the preferred one contains.
  if (!preferred_ || cp <= 0x7F) return *this;
  auto it = preferredHas_.find(cp);
  if (it == preferredHas_.end()) it = preferredHas_.emplace(cp, preferred_->hasGlyph(cp)).first;
  return it->second ? *preferred_ : *this;
}

float Font::advance(char32_t cp, int size, bool bold) {
  if (Font& from = resolve(cp); &from != this) return from.advance(cp, size, bold);
  size = clampSize(size);
  // Size and weight need at most 10 bits (300 * 2 + 1 = 601), so they stay clear of the character
  // above bit 12. 'A' at regular 16 gives 65 * 4096 + 32 = 266272.
  const uint64_t key =
      (static_cast<uint64_t>(cp) << 12) | (static_cast<uint64_t>(size) << 1) | (bold ? 1u : 0u);
  auto it = advances_.find(key);
  if (it != advances_.end()) return it->second;
  float adv = 0.0f;
  if (TTF_Font* f = face(size, bold)) {
    int minx, maxx, miny, maxy, a = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &a) == 0)
      adv = static_cast<float>(a);
  }
  // A character that cannot be measured is remembered with width 0.
  advances_[key] = adv;
  return adv;
}

int Font::lineHeight(int size) {
  TTF_Font* f = face(size, false);
  return f ? TTF_FontLineSkip(f) : clampSize(size);
}

int Font::ascent(int size) {
  TTF_Font* f = face(size, false);
  return f ? TTF_FontAscent(f) : clampSize(size);
}

// Asks this font alone, not its preferred one; one size is enough because the character set does
// not depend on size.
bool Font::hasGlyph(char32_t cp) {
  TTF_Font* f = face(16, false);
  return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
}

std::shared_ptr<Font> Fonts::get(const std::string& resourcePath) {
  FontRegistry& r = registry();
  auto it = r.loaded.find(resourcePath);
  if (it != r.loaded.end()) return it->second;
  auto file = r.files.find(resourcePath);
  if (file == r.files.end()) {
    Log::warning("text: no font resource " + resourcePath);
    return nullptr;
  }
  auto font = Font::open(file->second, resourcePath);
  // Only successes are kept, so a font that failed to open is tried again on the next call.
  if (font) r.loaded[resourcePath] = font;
  return font;
}

std::shared_ptr<Font> Fonts::defaultFont() {
  return get(kPixelFont);
}

void Fonts::registerFile(const std::string& resourcePath, const std::string& filePath) {
  FontRegistry& r = registry();
  r.files[resourcePath] = filePath;
  // The next get() opens the new file; holders of the old font keep it alive through their own
  // pointers.
  r.loaded.erase(resourcePath);
}

}  // namespace engine
