#pragma once
// A scalable font over SDL2_ttf. Measuring needs no window: both back ends lay text out through here,
// only drawing the glyphs differs.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct _TTF_Font;

namespace engine {

class Font {
 public:
  // Opens the font file; nullptr (with a warning) when it cannot be read.
  static std::shared_ptr<Font> open(const std::string& path, const std::string& name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }

  // Horizontal advance in pixels of one character at a pixel size.
  float advance(char32_t cp, int size, bool bold);
  // Distance between baselines of two lines, ascent above the baseline, both in pixels.
  int lineHeight(int size);
  int ascent(int size);
  bool hasGlyph(char32_t cp);
  // The SDL2_ttf face at a size and weight, opened on first use and kept.
  _TTF_Font* face(int size, bool bold);
  // Characters that `preferred` has are drawn and measured from it (a language's own letter forms);
  // none: this font alone. Line metrics stay this font's.
  void setPreferred(std::shared_ptr<Font> preferred);
  // Grows whenever any font's preferred font changes, which changes the pictures its letters take.
  static uint64_t choiceVersion();
  const std::shared_ptr<Font>& preferred() const { return preferred_; }
  // The font a character is drawn from: the preferred one when it has the character, else this.
  Font& resolve(char32_t cp);

  // Sizes are kept inside this range; a text asking for more or less is drawn at the bound.
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 300;
  static int clampSize(int size);

 private:
  Font(std::string path, std::string name) : path_(std::move(path)), name_(std::move(name)) {}
  std::string path_;
  std::string name_;
  std::unordered_map<uint32_t, _TTF_Font*> faces_;
  std::unordered_map<uint64_t, float> advances_;
  std::shared_ptr<Font> preferred_;
  std::unordered_map<char32_t, bool> preferredHas_;
};

// Fonts by resource path ("Fonts/PixelFont_Cubic"). The game's pixel font covers Latin, CJK and Hangul.
class Fonts {
 public:
  static std::shared_ptr<Font> get(const std::string& resourcePath);
  // The font every text uses when none is set.
  static std::shared_ptr<Font> defaultFont();
  // Maps a resource path to a font file (later registrations replace earlier ones).
  static void registerFile(const std::string& resourcePath, const std::string& filePath);
  static constexpr const char* kPixelFont = "Fonts/PixelFont_Cubic";
  static constexpr const char* kPixelFontFile = "/usr/share/fonts/opentype/unifont/unifont.otf";
  // The pixel font's Japanese forms: kana drawn as large and dense as the kanji beside them.
  static constexpr const char* kPixelFontJapanese = "Fonts/PixelFont_Cubic_JP";
  static constexpr const char* kPixelFontJapaneseFile = "/usr/share/fonts/opentype/unifont/unifont_jp.otf";
};

}  // namespace engine
