#include "engine/render/sdl_render_device.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/log.h"
#include "engine/render/texture_changes.h"

namespace engine {
namespace {
SDL_BlendMode toSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MOD;
    case BlendMode::Opaque:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

// A block of pixels (rows `pitch` bytes apart) in grey tones or as a silhouette, rows packed.
std::vector<uint8_t> variantPixels(const uint8_t* from, int w, int h, int pitch, TextureVariant v) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * w * 4, from + static_cast<size_t>(y) * pitch,
                static_cast<size_t>(w) * 4);
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    if (v == TextureVariant::Grey) {
      const auto l = static_cast<uint8_t>((px[i] * 77 + px[i + 1] * 150 + px[i + 2] * 29) >> 8);
      px[i] = px[i + 1] = px[i + 2] = l;
    } else if (v == TextureVariant::Silhouette) {
      px[i] = px[i + 1] = px[i + 2] = 255;
    }
  }
  return px;
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
    : renderer_(renderer), window_(window), surface_(surface) {
  Texture::addDestroyListener(this, &SdlRenderDevice::onTextureDestroyed);
  Texture::addChangeListener(this, &SdlRenderDevice::onTextureChanging);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (window_) SDL_AddEventWatch(&SdlRenderDevice::watchEvents, this);
}

int SdlRenderDevice::watchEvents(void* owner, SDL_Event* e) {
  auto* self = static_cast<SdlRenderDevice*>(owner);
  if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
    self->lost_ = true;
    self->exposed_ = true;
  } else if (e->type == SDL_WINDOWEVENT && e->window.windowID == SDL_GetWindowID(self->window_)) {
    switch (e->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
        self->exposed_ = true;
        break;
      default:
        break;
    }
  }
  return 1;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::forWindow(SDL_Window* window) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    Log::error(std::string("render: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, window, nullptr));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::offscreen(int width, int height) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    Log::error(std::string("render: cannot create the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr, s));
}

SdlRenderDevice::~SdlRenderDevice() {
  if (window_) SDL_DelEventWatch(&SdlRenderDevice::watchEvents, this);
  Texture::removeDestroyListener(this);
  dropStrips();
  for (auto& [id, u] : uploaded_)
    for (SDL_Texture* t : u.tex)
      if (t) SDL_DestroyTexture(t);
  for (auto& [key, s] : scaled_) SDL_DestroyTexture(s.tex);
  for (auto& [key, c] : composed_)
    if (c.tex) SDL_DestroyTexture(c.tex);
  if (frame_) SDL_DestroyTexture(frame_);
  if (layer_) SDL_DestroyTexture(layer_);
  if (layerUpload_) SDL_DestroyTexture(layerUpload_);
  if (fillScratch_) SDL_DestroyTexture(fillScratch_);
  if (kept_) SDL_DestroyTexture(kept_);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderDevice::settleIfWaitingOn(uint64_t id) {
  // A call waiting to be drawn needs the texture's pixels as they were: it is drawn before they change
  // or go.
  if (!matching_) return;
  for (size_t i = 0; i < matched_; ++i)
    if (log_[i].kind == Call::Kind::Draw && log_[i].textureId == id) {
      settle();
      return;
    }
}

void SdlRenderDevice::onTextureChanging(void* owner, uint64_t id) {
  static_cast<SdlRenderDevice*>(owner)->settleIfWaitingOn(id);
}

void SdlRenderDevice::onTextureDestroyed(void* owner, uint64_t id) {
  auto* self = static_cast<SdlRenderDevice*>(owner);
  self->settleIfWaitingOn(id);
  std::erase_if(self->scaled_, [id](auto& kv) {
    if (kv.second.textureId != id) return false;
    SDL_DestroyTexture(kv.second.tex);
    return true;
  });
  std::erase_if(self->composed_, [id](auto& kv) {
    if (kv.second.textureId != id) return false;
    if (kv.second.tex) SDL_DestroyTexture(kv.second.tex);
    return true;
  });
  auto it = self->uploaded_.find(id);
  if (it == self->uploaded_.end()) return;
  for (SDL_Texture* t : it->second.tex)
    if (t) SDL_DestroyTexture(t);
  self->uploaded_.erase(it);
}

SDL_Texture* SdlRenderDevice::upload(const Texture& texture, TextureVariant variant) {
  Uploaded& u = uploaded_[texture.id()];
  const int v = static_cast<int>(variant);
  if (u.tex[v] && u.version[v] == texture.version()) return u.tex[v];
  TextureArea area{0, 0, texture.width(), texture.height()};
  if (!u.tex[v]) {
    u.tex[v] = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                 texture.height());
    if (!u.tex[v]) return nullptr;
    SDL_SetTextureScaleMode(u.tex[v], texture.pixelArt ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  } else {
    // Only what changed since the copy was made goes up (a glyph added to a page is a few pixels).
    area = changedSince(texture, u.version[v]);
  }
  if (area.w > 0 && area.h > 0) {
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    const int pitch = texture.width() * 4;
    const uint8_t* from = texture.pixels().data() + static_cast<size_t>(area.y) * pitch + area.x * 4;
    if (variant == TextureVariant::Normal) {
      SDL_UpdateTexture(u.tex[v], &r, from, pitch);
    } else {
      const std::vector<uint8_t> px = variantPixels(from, area.w, area.h, pitch, variant);
      SDL_UpdateTexture(u.tex[v], &r, px.data(), area.w * 4);
    }
  }
  u.version[v] = texture.version();
  return u.tex[v];
}

void SdlRenderDevice::setOutputSize(int width, int height) {
  outputW_ = std::max(0, width);
  outputH_ = std::max(0, height);
}

namespace {
// Where a frame of the logical aspect lands in an output: the largest that fits, centred.
IntRect letterbox(int outW, int outH, int logicalW, int logicalH) {
  const float scale = std::min(static_cast<float>(outW) / logicalW, static_cast<float>(outH) / logicalH);
  const int w = std::max(1, static_cast<int>(std::floor(logicalW * scale))),
            h = std::max(1, static_cast<int>(std::floor(logicalH * scale)));
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}
}  // namespace

SDL_Texture* SdlRenderDevice::scaled(const Texture& texture, TextureVariant variant, const IntRect& src,
                                     int w, int h) {
  if (!software_ || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
      src.x + src.w > texture.width() || src.y + src.h > texture.height() || w > 4096 || h > 4096)
    return nullptr;
  uint64_t key = texture.id() * 0x9E3779B97F4A7C15ull ^ texture.version();
  for (int v : {static_cast<int>(variant), src.x, src.y, src.w, src.h, w, h})
    key = (key ^ static_cast<uint64_t>(static_cast<uint32_t>(v))) * 0x100000001B3ull;
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastFrame = frameNumber_;
    return it->second.tex;
  }
  // What the software renderer does for a scaled copy each time: the rectangle stretched, with the
  // texture's filter, into a surface of the shown size, then copied one to one.
  std::vector<uint8_t> variantPx;
  const std::vector<uint8_t>* px = &texture.pixels();
  if (variant != TextureVariant::Normal) {
    variantPx = variantPixels(texture.pixels().data(), texture.width(), texture.height(), texture.width() * 4,
                              variant);
    px = &variantPx;
  }
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px->data()), texture.width(), texture.height(),
                                         32, texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* tex = nullptr;
  if (from && to) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    const SDL_Rect s{src.x, src.y, src.w, src.h};
    SDL_Rect d{0, 0, w, h};
    const int rc =
        texture.pixelArt ? SDL_SoftStretch(from, &s, to, &d) : SDL_SoftStretchLinear(from, &s, to, &d);
    if (rc == 0) tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex) {
      SDL_SetTextureScaleMode(tex, texture.pixelArt ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      SDL_UpdateTexture(tex, nullptr, to->pixels, to->pitch);
    }
  }
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  if (tex) scaled_[key] = {texture.id(), tex, frameNumber_};
  return tex;
}

void SdlRenderDevice::dropStaleScaled() {
  // Sizes left behind by a zoom or a tween go after a second unused.
  std::erase_if(scaled_, [this](auto& kv) {
    if (kv.second.lastFrame + 60 >= frameNumber_) return false;
    SDL_DestroyTexture(kv.second.tex);
    return true;
  });
  std::erase_if(composed_, [this](auto& kv) {
    if (kv.second.lastFrame + 60 >= frameNumber_) return false;
    if (kv.second.tex) SDL_DestroyTexture(kv.second.tex);
    return true;
  });
}

SDL_Texture* SdlRenderDevice::composed(const Texture& texture, const std::vector<int>& layout, int w, int h) {
  uint64_t key = texture.id() * 0x9E3779B97F4A7C15ull;
  for (int v : layout) key = (key ^ static_cast<uint64_t>(static_cast<uint32_t>(v))) * 0x100000001B3ull;
  const size_t n = layout.size() / 6;
  Composed& c = composed_[key];
  c.lastFrame = frameNumber_;
  if (c.textureId == texture.id() && c.layout == layout) {
    if (c.version == texture.version()) return c.tex;
    // Pixels changed elsewhere in the texture (a glyph page growing) leave the picture as it is.
    const TextureArea a = changedSince(texture, c.version);
    bool bTouched = false;
    for (size_t i = 0; i < n && !bTouched; ++i) {
      const int* g = &layout[i * 6];
      bTouched = a.w > 0 && a.h > 0 && a.x < g[0] + g[2] && g[0] < a.x + a.w && a.y < g[1] + g[3] &&
                 g[1] < a.y + a.h;
    }
    if (!bTouched) {
      c.version = texture.version();
      return c.tex;
    }
  }
  if (c.tex) SDL_DestroyTexture(c.tex);
  c.tex = nullptr;
  c.textureId = texture.id();
  c.version = texture.version();
  c.layout = layout;
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    const int* g = &layout[i * 6];
    if (g[0] < 0 || g[1] < 0 || g[2] <= 0 || g[3] <= 0 || g[0] + g[2] > texture.width() ||
        g[1] + g[3] > texture.height())
      return nullptr;
    // Overlapping copies blend twice where they meet; opaque ones take the plain copy's road.
    for (size_t j = 0; j < i; ++j) {
      const int* o = &layout[j * 6];
      if (g[4] < o[4] + o[2] && o[4] < g[4] + g[2] && g[5] < o[5] + o[3] && o[5] < g[5] + g[3])
        return nullptr;
    }
    if (isOpaque(texture, {g[0], g[1], g[2], g[3]})) return nullptr;
  }
  // Clear where no copy lies: blending a clear pixel leaves what is under it.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
  const std::vector<uint8_t>& from = texture.pixels();
  const size_t pitch = static_cast<size_t>(texture.width()) * 4;
  for (size_t i = 0; i < n; ++i) {
    const int* g = &layout[i * 6];
    for (int y = 0; y < g[3]; ++y)
      std::memcpy(px.data() + (static_cast<size_t>(g[5] + y) * w + g[4]) * 4,
                  from.data() + static_cast<size_t>(g[1] + y) * pitch + static_cast<size_t>(g[0]) * 4,
                  static_cast<size_t>(g[2]) * 4);
  }
  c.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!c.tex) return nullptr;
  SDL_SetTextureScaleMode(c.tex, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(c.tex, nullptr, px.data(), w * 4);
  return c.tex;
}

void SdlRenderDevice::beginFrame(int logicalWidth, int logicalHeight, const Color& clear) {
  // The last frame is finished even when nothing read it; the frame texture then holds the whole log.
  settle();
  heldAt_ = logSize_;
  frameChanged_ = false;
  if (lost_.exchange(false)) {
    // The renderer lost its targets' pixels: nothing kept can be trusted.
    logSize_ = heldAt_ = 0;
    keptAt_ = lastStop_ = 0;
  }
  if (++frameNumber_ % 30 == 0) dropStaleScaled();
  logicalWidth_ = std::max(1, logicalWidth);
  logicalHeight_ = std::max(1, logicalHeight);
  // The frame is made at the size it is shown at, so no pixel is dropped or doubled on the way.
  int fw = logicalWidth_, fh = logicalHeight_;
  if (window_) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ow > 0 && oh > 0) {
      const IntRect v = letterbox(ow, oh, logicalWidth_, logicalHeight_);
      fw = v.w;
      fh = v.h;
    }
  } else if (outputW_ > 0 && outputH_ > 0) {
    fw = outputW_;
    fh = outputH_;
  }
  pixelScaleX_ = static_cast<float>(fw) / logicalWidth_;
  pixelScaleY_ = static_cast<float>(fh) / logicalHeight_;
  if (!frame_ || frameW_ != fw || frameH_ != fh) {
    if (frame_) SDL_DestroyTexture(frame_);
    if (layer_) SDL_DestroyTexture(layer_);
    if (layerUpload_) SDL_DestroyTexture(layerUpload_);
    if (fillScratch_) SDL_DestroyTexture(fillScratch_);
    layer_ = layerUpload_ = fillScratch_ = nullptr;
    dropStrips();
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    keptAt_ = heldAt_ = 0;
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, fw, fh);
    frameW_ = fw;
    frameH_ = fh;
    if (frame_) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  }
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipped_ = false;
  const Color32 c = clear.toBytes();
  clear_ = clear;
  const FrameKey key{fw, fh, logicalWidth_, logicalHeight_, c};
  if (!(key == key_)) {
    logSize_ = 0;
    keptAt_ = lastStop_ = 0;
    key_ = key;
  }
  matched_ = 0;
  // The clear waits until the frame parts from the last one (the kept picture may cover it all, and
  // a frame that does not part at all is not drawn, nor shown, again).
  matching_ = frame_ && logSize_ > 0;
  if (matching_) return;
  logSize_ = 0;
  frameChanged_ = true;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

namespace {
bool drawsTheSame(const DrawVertex* a, const DrawVertex* b, int vertexCount, const int* indices,
                  int indexCount, int tw, int th, float sx, float sy);
}  // namespace

bool SdlRenderDevice::matchesNext(Call::Kind kind, const Texture* texture, TextureVariant variant,
                                  BlendMode blend, const DrawVertex* vertices, int vertexCount,
                                  const int* indices, int indexCount, const IntRect* clip) {
  if (matched_ >= logSize_) return false;
  Call& c = log_[matched_];
  if (c.kind != kind) return false;
  if (kind == Call::Kind::Clip) {
    if (c.clipped != (clip != nullptr) || (clip && !(c.clip == *clip))) return false;
  } else if (kind == Call::Kind::Draw) {
    if ((texture != nullptr) != (c.textureId != 0)) return false;
    if (texture && (c.textureId != texture->id() || c.textureVersion != texture->version() ||
                    c.pixelArt != texture->pixelArt))
      return false;
    if (c.variant != variant || c.blend != blend || c.vertices.size() != static_cast<size_t>(vertexCount) ||
        c.indices.size() != static_cast<size_t>(indexCount))
      return false;
    if (indexCount > 0 && std::memcmp(c.indices.data(), indices, sizeof(int) * indexCount) != 0) return false;
    // The accelerated renderer draws between pixels and colour steps: only the same call draws the same
    // there. The log keeps the call it drew, so a slow drift still parts once it reaches a new pixel.
    if (vertexCount > 0 && std::memcmp(c.vertices.data(), vertices, sizeof(DrawVertex) * vertexCount) != 0 &&
        !(software_ && drawsTheSame(c.vertices.data(), vertices, vertexCount, indices, indexCount,
                                    texture ? texture->width() : 1, texture ? texture->height() : 1,
                                    pixelScaleX_, pixelScaleY_)))
      return false;
    c.texture = texture;
  }
  ++matched_;
  return true;
}

void SdlRenderDevice::record(Call::Kind kind, const Texture* texture, TextureVariant variant, BlendMode blend,
                             const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
                             const IntRect* clip) {
  frameChanged_ = true;
  if (logSize_ == log_.size()) log_.emplace_back();
  Call& c = log_[logSize_++];
  c.kind = kind;
  c.texture = texture;
  c.textureId = texture ? texture->id() : 0;
  c.textureVersion = texture ? texture->version() : 0;
  c.pixelArt = texture && texture->pixelArt;
  c.variant = variant;
  c.blend = blend;
  c.vertices.assign(vertices, vertices + std::max(0, vertexCount));
  c.indices.assign(indices, indices + std::max(0, indexCount));
  c.clipped = clip != nullptr;
  c.clip = clip ? *clip : IntRect{};
}

void SdlRenderDevice::replay(size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const Call& c = log_[i];
    if (c.kind == Call::Kind::Clip)
      clipNow(c.clipped ? &c.clip : nullptr);
    else if (c.kind == Call::Kind::Draw)
      drawNow(c.texture, c.variant, c.blend, c.vertices.data(), static_cast<int>(c.vertices.size()),
              c.indices.data(), static_cast<int>(c.indices.size()));
  }
}

void SdlRenderDevice::keepFrame() {
  if (!kept_) {
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, frameW_, frameH_);
    if (!kept_) return;
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  }
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(renderer_, kept_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (clipped_) {
    const SDL_Rect r{clip_.x, clip_.y, clip_.w, clip_.h};
    SDL_RenderSetClipRect(renderer_, &r);
  }
  keptAt_ = matched_;
}

void SdlRenderDevice::settle() {
  if (!matching_) return;
  matching_ = false;
  const size_t upTo = matched_;
  if (upTo > 0 && upTo == heldAt_) {
    // The frame texture still holds the last frame, and this one drew the same: nothing to draw. The
    // clip stands as the calls left it.
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (size_t i = upTo; i-- > 0;)
      if (log_[i].kind == Call::Kind::Clip) {
        clipNow(log_[i].clipped ? &log_[i].clip : nullptr);
        break;
      }
  } else if (keptAt_ > 0 && keptAt_ <= upTo && kept_) {
    frameChanged_ = true;
    // Clip state as it stood when the picture was kept: the calls before it set it.
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    for (size_t i = keptAt_; i-- > 0;)
      if (log_[i].kind == Call::Kind::Clip) {
        clipNow(log_[i].clipped ? &log_[i].clip : nullptr);
        break;
      }
    replay(keptAt_, upTo);
  } else {
    frameChanged_ = true;
    const Color32 c = clear_.toBytes();
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    replay(0, upTo);
  }
  // The picture moves forward once frames part at the same call twice running, back at once. Only
  // the software renderer pays for every pixel: an accelerated one draws the frame again.
  if (software_ && upTo > 0 && upTo != keptAt_ && (upTo < keptAt_ || keptAt_ == 0 || upTo == lastStop_))
    keepFrame();
  if (upTo < keptAt_) keptAt_ = 0;
  lastStop_ = upTo;
  logSize_ = upTo;
}

namespace {
// An axis-aligned quad with one colour, as a blit: far cheaper than triangles on the software renderer.
struct Blit {
  SDL_FRect dst;
  SDL_Rect src;
  SDL_RendererFlip flip;
  Color color;
};

bool asBlit(const DrawVertex* v, const int* idx, int tw, int th, Blit& out) {
  const int base = idx[0];
  static const int kPattern[6] = {0, 1, 2, 0, 2, 3};
  for (int k = 0; k < 6; ++k)
    if (idx[k] != base + kPattern[k]) return false;
  const DrawVertex* q = v + base;
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, q[i].x), x1 = std::max(x1, q[i].x);
    y0 = std::min(y0, q[i].y), y1 = std::max(y1, q[i].y);
    if (!(q[i].color == q[0].color)) return false;
  }
  constexpr float eps = 1e-3f;
  float u[2] = {-1, -1}, vv[2] = {-1, -1};
  bool seen[2][2] = {{false, false}, {false, false}};
  for (int i = 0; i < 4; ++i) {
    const bool left = std::fabs(q[i].x - x0) < eps, right = std::fabs(q[i].x - x1) < eps;
    const bool top = std::fabs(q[i].y - y0) < eps, bottom = std::fabs(q[i].y - y1) < eps;
    if ((!left && !right) || (!top && !bottom)) return false;
    const int cx = left ? 0 : 1, cy = top ? 0 : 1;
    if (seen[cx][cy]) return false;
    seen[cx][cy] = true;
    if (u[cx] < 0)
      u[cx] = q[i].u;
    else if (std::fabs(u[cx] - q[i].u) > 1e-5f)
      return false;
    if (vv[cy] < 0)
      vv[cy] = q[i].v;
    else if (std::fabs(vv[cy] - q[i].v) > 1e-5f)
      return false;
  }
  // Round both edges to whole pixels and take the size from them: rounding position and size apart
  // leaves one-pixel seams between neighbouring quads (tile maps).
  const int sx0 = static_cast<int>(std::lround(std::min(u[0], u[1]) * tw));
  const int sx1 = static_cast<int>(std::lround(std::max(u[0], u[1]) * tw));
  const int sy0 = static_cast<int>(std::lround(std::min(vv[0], vv[1]) * th));
  const int sy1 = static_cast<int>(std::lround(std::max(vv[0], vv[1]) * th));
  out.src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
  const float px0 = std::round(x0), py0 = std::round(y0);
  float px1 = std::round(x1), py1 = std::round(y1);
  // A quad within half a pixel of its source's size is a copy pixel for pixel (glyphs, whose frame
  // scale differs a hair between the axes): keep that size whatever way its edges round, so no row
  // or column is dropped or doubled.
  if (std::fabs((x1 - x0) - out.src.w) < 0.5f) px1 = px0 + out.src.w;
  if (std::fabs((y1 - y0) - out.src.h) < 0.5f) py1 = py0 + out.src.h;
  out.dst = {px0, py0, px1 - px0, py1 - py0};
  out.flip = static_cast<SDL_RendererFlip>((u[0] > u[1] ? SDL_FLIP_HORIZONTAL : 0) |
                                           (vv[0] > vv[1] ? SDL_FLIP_VERTICAL : 0));
  out.color = q[0].color;
  return true;
}

// The vertices in the frame's pixels, as they are drawn.
const DrawVertex* inFramePixels(const DrawVertex* v, int n, float sx, float sy,
                                std::vector<DrawVertex>& scratch) {
  if (sx == 1.0f && sy == 1.0f) return v;
  scratch.assign(v, v + n);
  for (DrawVertex& p : scratch) {
    p.x *= sx;
    p.y *= sy;
  }
  return scratch.data();
}

// Every quad of the call as a blit; false when one of them is not.
bool asBlits(const DrawVertex* v, const int* idx, int indexCount, int tw, int th, std::vector<Blit>& out) {
  out.clear();
  if (indexCount <= 0 || indexCount % 6 != 0) return false;
  for (int k = 0; k < indexCount; k += 6) {
    Blit b;
    if (!asBlit(v, idx + k, tw, th, b)) return false;
    out.push_back(b);
  }
  return true;
}

// Whether two calls with the same texture, blend and indices give the software renderer the very
// same work: it takes colours as bytes, and copies quads to whole pixels. A tween a hair short of the
// next colour step, or a drift short of the next pixel, changes nothing it draws.
bool drawsTheSame(const DrawVertex* a, const DrawVertex* b, int vertexCount, const int* indices,
                  int indexCount, int tw, int th, float sx, float sy) {
  bool samePlaces = true;
  for (int i = 0; i < vertexCount; ++i) {
    if (!(a[i].color.toBytes() == b[i].color.toBytes())) return false;
    // Whether a quad goes as a blit depends on its corners' colours being equal, not their bytes.
    if (i > 0 && (a[i].color == a[i - 1].color) != (b[i].color == b[i - 1].color)) samePlaces = false;
    if (std::memcmp(&a[i], &b[i], offsetof(DrawVertex, color)) != 0) samePlaces = false;
  }
  if (samePlaces) return true;
  static thread_local std::vector<DrawVertex> scaledA, scaledB;
  static thread_local std::vector<Blit> blitsA, blitsB;
  if (!asBlits(inFramePixels(a, vertexCount, sx, sy, scaledA), indices, indexCount, tw, th, blitsA) ||
      !asBlits(inFramePixels(b, vertexCount, sx, sy, scaledB), indices, indexCount, tw, th, blitsB))
    return false;
  for (size_t k = 0; k < blitsA.size(); ++k) {
    const Blit &p = blitsA[k], &q = blitsB[k];
    if (p.dst.x != q.dst.x || p.dst.y != q.dst.y || p.dst.w != q.dst.w || p.dst.h != q.dst.h ||
        p.src.x != q.src.x || p.src.y != q.src.y || p.src.w != q.src.w || p.src.h != q.src.h ||
        p.flip != q.flip || !(p.color.toBytes() == q.color.toBytes()))
      return false;
  }
  return true;
}
}  // namespace

bool SdlRenderDevice::isOpaque(const Texture& texture, const IntRect& src) {
  if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > texture.width() ||
      src.y + src.h > texture.height())
    return false;
  uint64_t key = texture.id() * 0x9E3779B97F4A7C15ull ^ texture.version();
  for (int v : {src.x, src.y, src.w, src.h}) key = (key ^ static_cast<uint64_t>(v)) * 0x100000001B3ull;
  if (auto it = opaque_.find(key); it != opaque_.end()) return it->second;
  // Changing textures (glyphs, downloads) make new keys: the memory stays bounded.
  if (opaque_.size() > 4096) opaque_.clear();
  const std::vector<uint8_t>& px = texture.pixels();
  bool bOpaque = true;
  for (int y = src.y; y < src.y + src.h && bOpaque; ++y) {
    const uint8_t* row =
        px.data() + (static_cast<size_t>(y) * static_cast<size_t>(texture.width()) + src.x) * 4;
    for (int x = 0; x < src.w; ++x)
      if (row[x * 4 + 3] != 255) {
        bOpaque = false;
        break;
      }
  }
  opaque_.emplace(key, bOpaque);
  return bOpaque;
}

bool SdlRenderDevice::fillArea(const SDL_FRect& d, SDL_Rect& area) const {
  // The renderer fills whole pixels from the rectangle's integer part; anything it would widen to
  // one pixel, or an empty clip, keeps its own road.
  const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
  const int w = static_cast<int>(d.w), h = static_cast<int>(d.h);
  if (x != d.x || y != d.y || w != d.w || h != d.h || w < 1 || h < 1) return false;
  if (clipped_ && (clip_.w <= 0 || clip_.h <= 0)) return false;
  int x0 = std::max(x, 0), y0 = std::max(y, 0), x1 = std::min(x + w, frameW_), y1 = std::min(y + h, frameH_);
  if (clipped_) {
    x0 = std::max(x0, clip_.x), y0 = std::max(y0, clip_.y);
    x1 = std::min(x1, clip_.x + clip_.w), y1 = std::min(y1, clip_.y + clip_.h);
  }
  area = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  return true;
}

void SdlRenderDevice::dropStrips() {
  for (Strip& s : strips_) SDL_DestroyTexture(s.tex);
  strips_.clear();
}

SDL_Texture* SdlRenderDevice::colourStrip(const Color32& c) {
  ++stripUse_;
  for (Strip& s : strips_)
    if (s.color == c) {
      s.lastUse = stripUse_;
      return s.tex;
    }
  // A frame fills with a handful of colours: the least used strip makes way past that.
  constexpr size_t kMaxStrips = 16;
  Strip* slot = nullptr;
  if (strips_.size() < kMaxStrips) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                       frameW_ + 1, kStripRows);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    slot = &strips_.emplace_back();
    slot->tex = t;
  } else {
    slot = &*std::min_element(strips_.begin(), strips_.end(),
                              [](const Strip& a, const Strip& b) { return a.lastUse < b.lastUse; });
  }
  static thread_local std::vector<Color32> px;
  px.assign(static_cast<size_t>(frameW_ + 1) * kStripRows, c);
  if (SDL_UpdateTexture(slot->tex, nullptr, px.data(), (frameW_ + 1) * 4) != 0) return nullptr;
  slot->color = c;
  slot->lastUse = stripUse_;
  return slot->tex;
}

bool SdlRenderDevice::opaqueFill(const SDL_FRect& d, const Color32& c) {
  if (!software_ || !frame_) return false;
  SDL_Rect r;
  if (!fillArea(d, r)) return false;
  if (r.w <= 0 || r.h <= 0) return true;
  SDL_Texture* strip = colourStrip(c);
  if (!strip) return false;
  for (int y = r.y; y < r.y + r.h; y += kStripRows) {
    const int h = std::min(kStripRows, r.y + r.h - y);
    // From the strip's second column: the renderer copies rows that do not start on 16 bytes with a
    // plain memcpy, which is faster at these sizes than its aligned copy's streaming stores.
    const SDL_Rect src{1, 0, r.w, h}, dst{r.x, y, r.w, h};
    if (SDL_RenderCopy(renderer_, strip, &src, &dst) != 0) return false;
  }
  return true;
}

bool SdlRenderDevice::blendFill(const SDL_FRect& d, const Color32& c) {
  if (!software_ || !frame_ || c.a == 0 || c.a == 255) return false;
  SDL_Rect area;
  if (!fillArea(d, area)) return false;
  if (area.w <= 0 || area.h <= 0) return true;
  const int x0 = area.x, y0 = area.y, x1 = area.x + area.w, y1 = area.y + area.h;
  if (!fillScratch_) {
    fillScratch_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frameW_, frameH_);
    if (!fillScratch_) return false;
    SDL_SetTextureBlendMode(fillScratch_, SDL_BLENDMODE_NONE);
  }
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  static thread_local std::vector<uint8_t> px;
  px.resize(static_cast<size_t>(r.w) * r.h * 4);
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px.data(), r.w * 4) != 0) return false;
  // The renderer's blended fill for this pixel format: the colour premultiplied by its alpha, then
  // each channel (alpha too) as colour + (255 - alpha) * under / 255, rounded down.
  const unsigned inva = 255u - c.a;
  auto div255 = [](unsigned v) { return (v + 1u + (v >> 8)) >> 8; };  // v / 255 for v <= 255 * 255
  const uint8_t add[4] = {static_cast<uint8_t>(c.r * c.a / 255u), static_cast<uint8_t>(c.g * c.a / 255u),
                          static_cast<uint8_t>(c.b * c.a / 255u), c.a};
  uint8_t* p = px.data();
  const size_t n = px.size();
  for (size_t i = 0; i < n; i += 4)
    for (int k = 0; k < 4; ++k) p[i + k] = static_cast<uint8_t>(div255(inva * p[i + k]) + add[k]);
  if (SDL_UpdateTexture(fillScratch_, &r, px.data(), r.w * 4) != 0) return false;
  SDL_RenderCopy(renderer_, fillScratch_, &r, &r);
  return true;
}

bool SdlRenderDevice::outsideTarget(const DrawVertex* v, const int* idx, int n, float sx, float sy) const {
  if (!frame_) return false;
  float x0 = v[idx[0]].x, x1 = x0, y0 = v[idx[0]].y, y1 = y0;
  for (int i = 1; i < n; ++i) {
    const DrawVertex& p = v[idx[i]];
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  x0 *= sx, x1 *= sx, y0 *= sy, y1 *= sy;
  // Two pixels to spare: a copy's edges are rounded, and a glyph's kept size may pass its quad's by
  // less than one.
  constexpr float kMargin = 2.0f;
  int cx0 = 0, cy0 = 0, cx1 = frameW_, cy1 = frameH_;
  // An empty clip is left to the renderer.
  if (clipped_ && clip_.w > 0 && clip_.h > 0) {
    cx0 = std::max(cx0, clip_.x), cy0 = std::max(cy0, clip_.y);
    cx1 = std::min(cx1, clip_.x + clip_.w), cy1 = std::min(cy1, clip_.y + clip_.h);
  }
  return x1 + kMargin < static_cast<float>(cx0) || y1 + kMargin < static_cast<float>(cy0) ||
         x0 - kMargin > static_cast<float>(cx1) || y0 - kMargin > static_cast<float>(cy1);
}

void SdlRenderDevice::countCovered(const DrawVertex* v, const int* idx, int n) {
  const int step = n > 0 && n % 6 == 0 ? 6 : n;
  for (int k = 0; k + step <= n && step > 0; k += step) {
    float x0 = v[idx[k]].x, x1 = x0, y0 = v[idx[k]].y, y1 = y0;
    for (int i = k + 1; i < k + step; ++i) {
      x0 = std::min(x0, v[idx[i]].x), x1 = std::max(x1, v[idx[i]].x);
      y0 = std::min(y0, v[idx[i]].y), y1 = std::max(y1, v[idx[i]].y);
    }
    const float w =
        std::min(x1 * pixelScaleX_, static_cast<float>(frameW_)) - std::max(x0 * pixelScaleX_, 0.0f);
    const float h =
        std::min(y1 * pixelScaleY_, static_cast<float>(frameH_)) - std::max(y0 * pixelScaleY_, 0.0f);
    if (w > 0 && h > 0) pixelsCovered_ += static_cast<long long>(std::lround(w * h));
  }
}

void SdlRenderDevice::drawTriangles(const Texture* texture, TextureVariant variant, BlendMode blend,
                                    const DrawVertex* vertices, int vertexCount, const int* indices,
                                    int indexCount) {
  ++drawCalls_;
  triangles_ += indexCount / 3;
  countCovered(vertices, indices, indexCount);
  if (matching_) {
    if (matchesNext(Call::Kind::Draw, texture, variant, blend, vertices, vertexCount, indices, indexCount,
                    nullptr))
      return;
    settle();
  }
  record(Call::Kind::Draw, texture, variant, blend, vertices, vertexCount, indices, indexCount, nullptr);
  drawNow(texture, variant, blend, vertices, vertexCount, indices, indexCount);
}

void SdlRenderDevice::drawNow(const Texture* texture, TextureVariant variant, BlendMode blend,
                              const DrawVertex* vertices, int vertexCount, const int* indices,
                              int indexCount) {
  ++callsDrawn_;
  if (indexCount <= 0) return;
  const float sx = pixelScaleX_, sy = pixelScaleY_;
  // Things wholly off the frame (the map's far villages, a list's rows past its mask) cost nothing.
  if (outsideTarget(vertices, indices, indexCount, sx, sy)) return;
  // Logical positions onto the frame's pixels.
  static thread_local std::vector<DrawVertex> framePixels;
  vertices = inFramePixels(vertices, vertexCount, sx, sy, framePixels);
  SDL_Texture* t = texture ? upload(*texture, variant) : nullptr;
  if (t)
    SDL_SetTextureBlendMode(t, toSdl(blend));
  else
    SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
  {
    static thread_local std::vector<Blit> blits;
    const int tw = texture ? texture->width() : 1, th = texture ? texture->height() : 1;
    if (asBlits(vertices, indices, indexCount, tw, th, blits)) {
      const auto drawOne = [&](const Blit& b) {
        const Color32 c = b.color.toBytes();
        // Blending something wholly transparent changes no pixel: click catchers and faded-out
        // panels cost nothing.
        if (blend == BlendMode::Alpha && c.a == 0) return;
        if (t) {
          // A scaled copy is drawn one to one from the rectangle stretched ahead to the size shown.
          SDL_Texture* from = t;
          SDL_Rect src = b.src;
          const int dw = static_cast<int>(b.dst.w), dh = static_cast<int>(b.dst.h);
          // Copies the renderer tints before it stretches (no blending or a multiply, with a tint)
          // are stretched pixel for pixel only when filtered; nearest ones keep their road.
          const bool bTintFirst =
              (blend == BlendMode::Multiply || (blend == BlendMode::Alpha && c.a == 255)) &&
              (c.r & c.g & c.b & c.a) != 255;
          // A copy cut by the frame's edge is stretched whole by the renderer too, then copied one to
          // one where it shows; one cut by a clip only is stretched from the cut rectangle: left as it is.
          const int dx = static_cast<int>(b.dst.x), dy = static_cast<int>(b.dst.y);
          const bool bFrameCut = dx < 0 || dy < 0 || dx + dw > frameW_ || dy + dh > frameH_;
          const bool bClipCut = clipped_ && (dx < clip_.x || dy < clip_.y || dx + dw > clip_.x + clip_.w ||
                                             dy + dh > clip_.y + clip_.h);
          const bool bAhead = bFrameCut || (!bClipCut && !(bTintFirst && texture->pixelArt));
          if (bAhead && b.flip == SDL_FLIP_NONE && (dw != b.src.w || dh != b.src.h)) {
            if (SDL_Texture* s = scaled(*texture, variant, {b.src.x, b.src.y, b.src.w, b.src.h}, dw, dh)) {
              from = s;
              src = {0, 0, dw, dh};
              SDL_SetTextureBlendMode(from, toSdl(blend));
            }
          }
          SDL_SetTextureColorMod(from, c.r, c.g, c.b);
          SDL_SetTextureAlphaMod(from, c.a);
          // Opaque pixels blended at full alpha are copied as they are: no blending per pixel.
          const bool bCopy = blend == BlendMode::Alpha && c.a == 255 &&
                             isOpaque(*texture, {b.src.x, b.src.y, b.src.w, b.src.h});
          if (bCopy) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
          SDL_RenderCopyExF(renderer_, from, &src, &b.dst, 0.0, nullptr, b.flip);
          if (bCopy) SDL_SetTextureBlendMode(from, toSdl(blend));
        } else {
          // The renderer's own fills take a slow road for this pixel format.
          if (blend == BlendMode::Alpha && blendFill(b.dst, c)) return;
          if (((blend == BlendMode::Alpha && c.a == 255) || blend == BlendMode::Opaque) &&
              opaqueFill(b.dst, c))
            return;
          // An opaque colour blended over anything is just that colour: the plain fill is far
          // cheaper on the software renderer.
          SDL_SetRenderDrawBlendMode(
              renderer_, blend == BlendMode::Alpha && c.a == 255 ? SDL_BLENDMODE_NONE : toSdl(blend));
          SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
          SDL_RenderFillRectF(renderer_, &b.dst);
        }
      };
      // Copies one to one, unflipped, of one tint, in a row of the call: one picture of them all.
      const auto plainCopy = [](const Blit& b) {
        return b.flip == SDL_FLIP_NONE && static_cast<int>(b.dst.w) == b.src.w &&
               static_cast<int>(b.dst.h) == b.src.h;
      };
      const bool bCompose = t && software_ && variant == TextureVariant::Normal && blend == BlendMode::Alpha;
      static thread_local std::vector<int> layout;
      for (size_t k = 0; k < blits.size();) {
        size_t end = k + 1;
        const Color32 c = blits[k].color.toBytes();
        if (bCompose && plainCopy(blits[k]))
          while (end < blits.size() && plainCopy(blits[end]) && blits[end].color.toBytes() == c) ++end;
        if (end - k >= 2 && c.a > 0) {
          int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
          for (size_t i = k; i < end; ++i) {
            const Blit& b = blits[i];
            const int x = static_cast<int>(b.dst.x), y = static_cast<int>(b.dst.y);
            x0 = std::min(x0, x), y0 = std::min(y0, y);
            x1 = std::max(x1, x + b.src.w), y1 = std::max(y1, y + b.src.h);
          }
          layout.clear();
          for (size_t i = k; i < end; ++i) {
            const Blit& b = blits[i];
            for (int v : {b.src.x, b.src.y, b.src.w, b.src.h, static_cast<int>(b.dst.x) - x0,
                          static_cast<int>(b.dst.y) - y0})
              layout.push_back(v);
          }
          if (SDL_Texture* whole = composed(*texture, layout, x1 - x0, y1 - y0)) {
            SDL_SetTextureColorMod(whole, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(whole, c.a);
            const SDL_Rect src{0, 0, x1 - x0, y1 - y0};
            const SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                static_cast<float>(y1 - y0)};
            SDL_RenderCopyExF(renderer_, whole, &src, &dst, 0.0, nullptr, SDL_FLIP_NONE);
            k = end;
            continue;
          }
        }
        for (; k < end; ++k) drawOne(blits[k]);
      }
      if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
      }
      return;
    }
  }
  static thread_local std::vector<SDL_Vertex> sv;
  sv.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const DrawVertex& d = vertices[i];
    const Color32 c = d.color.toBytes();
    sv[i].position = {d.x, d.y};
    sv[i].color = {c.r, c.g, c.b, c.a};
    sv[i].tex_coord = {d.u, d.v};
  }
  SDL_RenderGeometry(renderer_, t, sv.data(), vertexCount, indices, indexCount);
}

void SdlRenderDevice::setClip(const IntRect* rect) {
  if (matching_) {
    if (matchesNext(Call::Kind::Clip, nullptr, TextureVariant::Normal, BlendMode::Alpha, nullptr, 0, nullptr,
                    0, rect))
      return;
    settle();
  }
  record(Call::Kind::Clip, nullptr, TextureVariant::Normal, BlendMode::Alpha, nullptr, 0, nullptr, 0, rect);
  clipNow(rect);
}

void SdlRenderDevice::clipNow(const IntRect* rect) {
  clipped_ = rect != nullptr;
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::lround(rect->x * pixelScaleX_));
  const int y0 = static_cast<int>(std::lround(rect->y * pixelScaleY_));
  const int x1 = static_cast<int>(std::lround((rect->x + std::max(0, rect->w)) * pixelScaleX_));
  const int y1 = static_cast<int>(std::lround((rect->y + std::max(0, rect->h)) * pixelScaleY_));
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  clip_ = {r.x, r.y, r.w, r.h};  // in the frame's pixels, as the copies are
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::pixelate(int block) {
  settle();
  record(Call::Kind::Barrier, nullptr, TextureVariant::Normal, BlendMode::Alpha, nullptr, 0, nullptr, 0,
         nullptr);
  if (block <= 1 || !frame_) return;
  block = std::max(1, static_cast<int>(std::lround(block * pixelScaleX_)));
  const int w = std::max(1, frameW_ / block), h = std::max(1, frameH_ / block);
  SDL_Texture* small = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!small) return;
  SDL_SetTextureScaleMode(small, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(small, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(renderer_, small);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderCopy(renderer_, small, nullptr, nullptr);
  SDL_DestroyTexture(small);
}

void SdlRenderDevice::beginLayer() {
  settle();
  record(Call::Kind::Barrier, nullptr, TextureVariant::Normal, BlendMode::Alpha, nullptr, 0, nullptr, 0,
         nullptr);
  if (!frame_ || inLayer_) return;
  if (!layer_) {
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, frameW_, frameH_);
    layerUpload_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frameW_, frameH_);
    if (!layer_ || !layerUpload_) return;
    SDL_SetTextureScaleMode(layerUpload_, SDL_ScaleModeNearest);
  }
  inLayer_ = true;
  SDL_SetRenderTarget(renderer_, layer_);
  clipped_ = false;  // a new target starts unclipped
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::endLayer(LayerEdit edit, void* user) {
  settle();
  record(Call::Kind::Barrier, nullptr, TextureVariant::Normal, BlendMode::Alpha, nullptr, 0, nullptr, 0,
         nullptr);
  if (!inLayer_) return;
  inLayer_ = false;
  // The edit runs on the CPU: layers are for the few masked things of a frame.
  std::vector<uint8_t> px(static_cast<size_t>(frameW_) * frameH_ * 4);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), frameW_ * 4);
  // Blending onto a clear layer leaves colours multiplied by alpha; undo that before laying it over.
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    const int a = px[i + 3];
    if (a == 0 || a == 255) continue;
    for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>(std::min(255, px[i + k] * 255 / a));
  }
  if (edit) edit(user, px, frameW_, frameH_);
  SDL_UpdateTexture(layerUpload_, nullptr, px.data(), frameW_ * 4);
  SDL_SetRenderTarget(renderer_, frame_);
  clipped_ = false;
  SDL_SetTextureBlendMode(layerUpload_, SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer_, layerUpload_, nullptr, nullptr);
}

bool SdlRenderDevice::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  settle();
  if (!frame_) return false;
  width = frameW_;
  height = frameH_;
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  // After endFrame the window is the target; the frame itself is still in its texture.
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

void SdlRenderDevice::endFrame() {
  settle();
  if (!frame_) return;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // Letterbox: the frame was made at the size it lands at (unless the window changed meanwhile).
  const IntRect view = letterbox(std::max(1, ow), std::max(1, oh), frameW_, frameH_);
  // The window still shows this very picture: an idle screen costs no copy and no present.
  const bool bExposed = exposed_.exchange(false);
  if (presented_ && !frameChanged_ && !bExposed && view == presentedViewport_) return;
  viewport_ = view;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  const SDL_Rect dst{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
  SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  presented_ = true;
  presentedViewport_ = viewport_;
  ++framesPresented_;
}

}  // namespace engine
