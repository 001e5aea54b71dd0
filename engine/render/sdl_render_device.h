#pragma once
// The SDL2 back end: draws the frame into a target texture the size the window shows it at
// (letterboxed), scaling the logical positions, so nothing is scaled again on the way to the window.
// Without a window it draws into memory on SDL's software renderer, at the output size it is given.
#include <atomic>
#include <unordered_map>

#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;
struct SDL_FRect;
struct SDL_Rect;
union SDL_Event;

namespace engine {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Draws into the window through an accelerated renderer when there is one, else the software one.
  static std::unique_ptr<SdlRenderDevice> forWindow(SDL_Window* window);
  // Draws into memory only (screenshots, benchmarks): the software renderer, no window.
  static std::unique_ptr<SdlRenderDevice> offscreen(int width, int height);
  ~SdlRenderDevice() override;

  bool drawsPixels() const override { return true; }
  void beginFrame(int logicalWidth, int logicalHeight, const Color& clear) override;
  void setOutputSize(int width, int height) override;
  void drawTriangles(const Texture* texture, TextureVariant variant, BlendMode blend,
                     const DrawVertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
  void setClip(const IntRect* rect) override;
  void pixelate(int block) override;
  void beginLayer() override;
  void endLayer(LayerEdit edit, void* user) override;
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  void endFrame() override;

  SDL_Renderer* renderer() const { return renderer_; }
  // Calls the renderer really drew: a frame that begins with the same calls as the last one starts
  // from the kept picture of that beginning instead.
  long callsDrawn() const { return callsDrawn_; }
  // Frame pixels the calls cover, each quad (or each other call's box) cut to the frame, counted
  // whether or not the call had to be drawn: a frame's overdraw, what drawing it afresh writes.
  long long pixelsCovered() const { return pixelsCovered_; }
  // Where the frame lands in the window (letterboxed), in window pixels.
  IntRect viewport() const { return viewport_; }
  // Frames shown: a frame whose calls all match the last one's is not shown again (the window keeps
  // it) unless the window was uncovered or resized meanwhile.
  long framesPresented() const { return framesPresented_; }

 private:
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface);
  SDL_Texture* upload(const Texture& texture, TextureVariant variant);
  static void onTextureDestroyed(void* owner, uint64_t id);
  static void onTextureChanging(void* owner, uint64_t id);
  void settleIfWaitingOn(uint64_t id);
  // Whether every pixel of the texture's rectangle is fully opaque (remembered per rectangle).
  bool isOpaque(const Texture& texture, const IntRect& src);
  // The texture's rectangle stretched to w x h the way the software renderer stretches a scaled
  // copy on every draw, kept while it is drawn at that size; null when it cannot be made.
  SDL_Texture* scaled(const Texture& texture, TextureVariant variant, const IntRect& src, int w, int h);
  void dropStaleScaled();
  void countCovered(const DrawVertex* vertices, const int* indices, int indexCount);
  // A run of equally tinted one-to-one copies from one texture (a label's glyphs) as one picture of
  // their pixels put together, kept while it is drawn: the software renderer pays far more per copy
  // than per pixel. `layout` holds per copy its source rectangle and its place in the picture (six
  // ints); null when the copies overlap, cover opaque pixels or the picture cannot be made.
  SDL_Texture* composed(const Texture& texture, const std::vector<int>& layout, int w, int h);
  // Whether the triangles lie wholly outside the frame or the clip, so they would change no pixel.
  bool outsideTarget(const DrawVertex* vertices, const int* indices, int indexCount, float sx,
                     float sy) const;
  // A flat colour blended over the target's rectangle (integer, in frame pixels) the way the software
  // renderer blends it, in one pass over the pixels; false where SDL must draw it itself.
  bool blendFill(const SDL_FRect& dst, const Color32& color);
  // A flat colour written over the rectangle as it is (no blending), copied from a strip of that
  // colour: the software renderer's own fill is many times slower; false where SDL must fill it.
  bool opaqueFill(const SDL_FRect& dst, const Color32& color);
  // The part of the frame a fill changes, cut to the frame and the clip; false where SDL's own
  // rounding or an empty clip decide it.
  bool fillArea(const SDL_FRect& dst, SDL_Rect& area) const;
  SDL_Texture* colourStrip(const Color32& color);
  void dropStrips();
  // Window events that lose or uncover the shown picture (watched, not taken from the queue).
  static int watchEvents(void* owner, SDL_Event* event);

  // The work of drawTriangles and setClip, once the call is known to need drawing.
  void drawNow(const Texture* texture, TextureVariant variant, BlendMode blend, const DrawVertex* vertices,
               int vertexCount, const int* indices, int indexCount);
  void clipNow(const IntRect* rect);

  // One call of a frame, as it came. Frames are compared call by call with the last one: while they
  // agree nothing is drawn; where they part (or something reads the frame) the frame is brought to
  // that point from the kept picture of the agreeing beginning, or drawn again from the calls.
  struct Call {
    enum class Kind : uint8_t { Draw, Clip, Barrier } kind = Kind::Draw;
    const Texture* texture = nullptr;  // this frame's, once matched
    uint64_t textureId = 0, textureVersion = 0;
    bool pixelArt = false;
    TextureVariant variant = TextureVariant::Normal;
    BlendMode blend = BlendMode::Alpha;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    IntRect clip;
  };
  struct FrameKey {
    int frameW = 0, frameH = 0, logicalW = 0, logicalH = 0;
    Color32 clear;
    bool operator==(const FrameKey&) const = default;
  };
  // Whether a call equals the log's next one (which then takes this frame's texture pointer).
  bool matchesNext(Call::Kind kind, const Texture* texture, TextureVariant variant, BlendMode blend,
                   const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
                   const IntRect* clip);
  void record(Call::Kind kind, const Texture* texture, TextureVariant variant, BlendMode blend,
              const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
              const IntRect* clip);
  // Draws the frame up to the calls matched so far and stops comparing for the rest of the frame.
  void settle();
  void replay(size_t from, size_t to);
  void keepFrame();
  std::vector<Call> log_;
  size_t logSize_ = 0;     // calls of the log in use
  size_t matched_ = 0;     // calls of this frame equal to the log's first ones, not drawn yet
  bool matching_ = false;  // this frame still agrees with the log
  FrameKey key_;
  Color clear_;
  SDL_Texture* kept_ = nullptr;  // the frame after the log's first keptAt_ calls
  size_t keptAt_ = 0;            // 0: none kept
  size_t lastStop_ = 0;          // where the last frame parted from its log
  size_t heldAt_ = 0;            // the frame texture holds the log's first heldAt_ calls (0: unknown)
  bool frameChanged_ = true;     // this frame drew into the frame texture
  long callsDrawn_ = 0;
  long long pixelsCovered_ = 0;
  long framesPresented_ = 0;
  bool presented_ = false;
  IntRect presentedViewport_;
  std::atomic<bool> exposed_{false};  // the window must be shown again
  std::atomic<bool> lost_{false};     // the renderer lost its textures' pixels
  struct Strip {
    Color32 color;
    SDL_Texture* tex = nullptr;
    uint64_t lastUse = 0;
  };
  static constexpr int kStripRows = 64;
  std::vector<Strip> strips_;
  uint64_t stripUse_ = 0;

  struct Uploaded {
    SDL_Texture* tex[3] = {nullptr, nullptr, nullptr};
    uint64_t version[3] = {0, 0, 0};
  };
  SDL_Renderer* renderer_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen only
  SDL_Texture* frame_ = nullptr;
  SDL_Texture* layer_ = nullptr;
  SDL_Texture* layerUpload_ = nullptr;
  SDL_Texture* fillScratch_ = nullptr;  // blended fills written back through it
  bool inLayer_ = false;
  int frameW_ = 0, frameH_ = 0;
  int outputW_ = 0, outputH_ = 0;  // offscreen: the frame's pixel size (0: the logical size)
  IntRect viewport_;
  std::unordered_map<uint64_t, Uploaded> uploaded_;
  std::unordered_map<uint64_t, bool> opaque_;
  bool software_ = false;
  bool clipped_ = false;
  IntRect clip_;  // stretching ahead gives the same pixels on SDL's software renderer only
  struct Scaled {
    uint64_t textureId = 0;
    SDL_Texture* tex = nullptr;
    uint64_t lastFrame = 0;
  };
  std::unordered_map<uint64_t, Scaled> scaled_;
  struct Composed {
    uint64_t textureId = 0, version = 0;
    std::vector<int> layout;
    SDL_Texture* tex = nullptr;  // null: the run is drawn copy by copy
    uint64_t lastFrame = 0;
  };
  std::unordered_map<uint64_t, Composed> composed_;
  uint64_t frameNumber_ = 0;
};

}  // namespace engine
