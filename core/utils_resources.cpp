/*
 * Finds templates, sprites and textures under fixed resource folders, builds and edits RGBA pixel
 * buffers in memory, and fetches pictures from the web. Pixel edits compute a whole new byte
 * buffer, four bytes per pixel with the top row first, then write it to the texture in one update.
 * A web request gets its own temporary object, on which a routine waits for the response, hands
 * over the result and then removes that object. Failed lookups give null or empty results that
 * callers must check.
 */
#include "core/utils_resources.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/common_const.h"
#include "core/temp_object.h"
#include "core/utils_log.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/object.h"
#include "engine/render/animator.h"
#include "engine/render/draw_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/text/font.h"
#include "engine/ui/graphic.h"

using engine::Color;
using engine::Sprite;
using engine::Texture;

namespace {

constexpr const char* kTemplatesDir = "Templates/";
constexpr const char* kImagesDir = "Images/";
constexpr const char* kAnimControllerDir = "Animations/AnimController/";

void setFilter(Texture& t, CommonConst::FilterMode mode) {
  t.pixelArt = mode == CommonConst::FilterMode::Point;
}

// Negative sizes count as 0. The result is always marked pixel art, so a caller that wants
// smoothing changes the flag afterwards, as resizeTexture does.
std::shared_ptr<Texture> blankTexture(int w, int h, const Color& fill) {
  w = std::max(0, w);
  h = std::max(0, h);
  const engine::Color32 c = fill.toBytes();
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
    px[i + 3] = c.a;
  }
  auto t = std::make_shared<Texture>(w, h, std::move(px));
  t->pixelArt = true;
  return t;
}

// px must hold width * height * 4 bytes without row padding; an empty texture is left alone.
void replacePixels(Texture& t, const std::vector<uint8_t>& px) {
  if (t.width() > 0 && t.height() > 0) t.update(0, 0, t.width(), t.height(), px.data(), t.width() * 4);
}

// A new object hosting a download; destroyed by the download when it ends.
TempObject* newRequestHost() {
  engine::GameObject& host = engine::GameObject::create(MyUtilsResources::SENDING_REQUEST_OBJECT_NAME);
  return &host.addComponent<TempObject>();
}

// The downloaded picture as a point-filtered texture, or nullptr (with the error logged).
struct Download {
  // Null with failed still false means the request succeeded but its body did not decode to a
  // picture, so both fields must be tested.
  std::shared_ptr<Texture> texture;
  bool failed = false;
};

// The lambda holds its own shared pointer, so the request lives as long as the wait. The wait ends
// on failure as well as on success.
auto requestEnded(const std::shared_ptr<engine::HttpRequest>& request) {
  return engine::waitUntil([request] { return request->state() != engine::HttpRequest::State::Running; });
}

Download readDownload(const engine::HttpRequest& request) {
  Download out;
  if (!request.succeeded()) {
    MyUtilsLog::logWarning(request.error().empty() ? "the request did not finish" : request.error());
    out.failed = true;
    return out;
  }
  out.texture = Texture::decodeImage(request.responseBody(), request.url);
  if (out.texture) out.texture->pixelArt = true;
  return out;
}

// Both sides must exceed 2: 3x3 passes, 2x50 does not. A null texture fails too, which lets the
// routines treat an undecodable body and a tiny picture alike.
bool largerThan2x2(const std::shared_ptr<Texture>& t) {
  return t && t->width() > 2 && t->height() > 2;
}

// The routine outlives the call that starts it, so the url and callbacks are taken by value and
// the objects as Ref, tested again after the wait. One of the two callbacks runs at the end if it
// was given: errorCallback for a failed request, an undecodable body or a tiny picture, callback
// otherwise.
engine::Routine loadWebImageRoutine(engine::Ref<engine::GameObject> host, std::string url,
                                    engine::Ref<engine::GameObject> target,
                                    MyUtilsResources::MyCallbackDone callback,
                                    MyUtilsResources::MyCallbackDone errorCallback) {
  auto request = engine::Http::get(url);
  co_await requestEnded(request);
  const Download result = readDownload(*request);
  if (result.failed) {
    if (errorCallback) errorCallback();
  } else if (largerThan2x2(result.texture)) {
    // The target may be gone after the wait; the picture is then dropped, yet callback still runs.
    // A SpriteRenderer takes precedence over an Image.
    if (engine::GameObject* t = target.get()) {
      auto sprite = Sprite::whole(result.texture, 100.0f);
      if (auto* sr = t->getComponent<engine::SpriteRenderer>())
        sr->sprite = sprite;
      else if (auto* img = t->getComponent<engine::Image>())
        img->sprite = sprite;
    }
    if (callback) callback();
  } else if (errorCallback) {
    errorCallback();
  }
  if (host) engine::destroy(*host);
}

// One callback serves every outcome: it receives a null sprite when the request fails, the body
// does not decode or the picture is tiny.
engine::Routine getWebImageRoutine(engine::Ref<engine::GameObject> host, std::string url,
                                   MyUtilsResources::MyCallbackWithSprite callback) {
  auto request = engine::Http::get(url);
  co_await requestEnded(request);
  const Download result = readDownload(*request);
  std::shared_ptr<Sprite> sprite;
  if (!result.failed && largerThan2x2(result.texture)) sprite = Sprite::whole(result.texture, 100.0f);
  if (callback) callback(sprite);
  if (host) engine::destroy(*host);
}

}  // namespace

engine::GameObject* MyTemplate::instantiate(engine::GameObject* parent, bool active) const {
  // A template without a path gives nullptr, so callers must test the result before using the
  // object.
  if (path_.empty()) return nullptr;
  return engine::Templates::instantiate(path_, parent, active);
}

// ---- templates and resources ----

MyTemplate MyUtilsResources::loadTemplate(std::optional<std::string_view> name,
                                          const MyCallbackWithSceneObject& callback,
                                          std::optional<std::string_view> subDir) {
  if (!name || name->empty()) {
    MyUtilsLog::logWarning("template name is null!");
    return {};
  }
  // Name "Hit" with subDir "Common" becomes "Templates/Common/Hit"; without a subDir it is
  // "Templates/Hit".
  std::string path = kTemplatesDir;
  if (subDir && !subDir->empty()) path += std::string(*subDir) + "/";
  path += *name;
  // Tested before the template is handed out, so callback never runs for a missing one; the caller
  // then has the returned empty template and the log to go by.
  if (!engine::Templates::has(path)) {
    MyUtilsLog::logWarning("cannot get the template data! filepath: " + path);
    return {};
  }
  MyTemplate tpl(path);
  if (callback) callback(tpl);
  return tpl;
}

// This and the similar loaders below fix the subfolder and discard the returned template, so the
// callback is the caller's way to receive it.
void MyUtilsResources::loadTemplateFromAnimation(std::string_view name,
                                                 const MyCallbackWithSceneObject& callback) {
  loadTemplate(name, callback, "Anim");
}
void MyUtilsResources::loadTemplateFromEffectsPack(std::string_view name,
                                                   const MyCallbackWithSceneObject& callback) {
  loadTemplate(name, callback, "Effects Pack");
}
void MyUtilsResources::loadTemplateFromCartoonExplosion(std::string_view name,
                                                        const MyCallbackWithSceneObject& callback) {
  loadTemplate(name, callback, "Cartoon Explosion");
}
void MyUtilsResources::loadTemplateFromCartoonFlash(std::string_view name,
                                                    const MyCallbackWithSceneObject& callback) {
  loadTemplate(name, callback, "Cartoon Flash");
}
void MyUtilsResources::loadTemplateFromCommon(std::string_view name,
                                              const MyCallbackWithSceneObject& callback) {
  loadTemplate(name, callback, "Common");
}
void MyUtilsResources::loadTemplateFromParticleEffects(std::string_view name,
                                                       const MyCallbackWithSceneObject& callback) {
  loadTemplate(name, callback, "Particle Effects");
}

void MyUtilsResources::loadTemplateAsync(std::string_view, const MyCallbackWithSceneObject&,
                                         std::optional<std::string_view>) {
  MyUtilsLog::logWarning("this function is disabled temporarily!");
}

void MyUtilsResources::loadAudioClip(std::string_view, const MyCallbackWithObject&) {}

std::shared_ptr<Sprite> MyUtilsResources::getSpriteFromSheet(std::optional<std::string_view> fileName,
                                                             std::optional<std::string_view> spritesheet) {
  // A missing sheet name selects the default sheet, but an empty one is used as given.
  const std::string atlas = spritesheet ? std::string(*spritesheet) : CommonConst::SPRITE_SHEET_DEFAULT;
  if (!fileName) {
    MyUtilsLog::logWarning("filename or spritesheet is null! fileName: , spritesheet: " + atlas);
    return nullptr;
  }
  return engine::SpriteSheets::sprite(kImagesDir + atlas, std::string(*fileName));
}

std::shared_ptr<Sprite> MyUtilsResources::getSpriteFromFile(std::optional<std::string_view> fileName,
                                                            std::string_view directory) {
  if (!fileName) return nullptr;
  std::string path = kImagesDir;
  if (!directory.empty()) path += std::string(directory) + "/";
  path += *fileName;
  // A single picture: a PNG of its own, or a sheet that holds just it.
  const std::string png = engine::Resources::resolve(path + ".png");
  if (!png.empty()) {
    auto tex = Texture::loadPng(png);
    return tex ? Sprite::whole(tex, 100.0f, std::string(*fileName)) : nullptr;
  }
  return nullptr;
}

std::shared_ptr<engine::AnimatorController> MyUtilsResources::getAnimator(std::string_view name) {
  return engine::AnimatorControllers::get(kAnimControllerDir + std::string(name));
}

std::shared_ptr<engine::Font> MyUtilsResources::getDefaultFont() {
  return engine::Fonts::defaultFont();
}

std::shared_ptr<Sprite> MyUtilsResources::createSprite(std::string_view) {
  return nullptr;
}

std::optional<std::string> MyUtilsResources::getTextFromComponent(const engine::Component* comp) {
  if (!comp || !comp->owner()) {
    MyUtilsLog::logWarning("the game object is null!");
    return std::nullopt;
  }
  // Text is tried before TextMesh, so it wins when both are found. An empty text comes back as an
  // empty string, distinct from the nullopt that means no text component.
  if (auto* t = comp->getComponent<engine::Text>()) return t->text();
  if (auto* tm = comp->getComponent<engine::TextMesh>()) return tm->text();
  MyUtilsLog::logWarning("cannot find text component...");
  return std::nullopt;
}

// ---- textures ----

std::shared_ptr<Texture> MyUtilsResources::loadPNG(const std::string& filePath) {
  if (!engine::Files::isFile(filePath)) return nullptr;
  auto t = Texture::loadPng(filePath);
  if (t) t->pixelArt = true;
  return t;
}

std::shared_ptr<Texture> MyUtilsResources::loadTextureFromPNG(const std::string& filePath) {
  return loadPNG(engine::Files::dataDir() + "/" + filePath);
}

std::shared_ptr<Sprite> MyUtilsResources::loadTexture2Sprite(std::shared_ptr<Texture> texture,
                                                             float pixelsPerUnit) {
  if (!texture) return nullptr;
  return Sprite::whole(std::move(texture), pixelsPerUnit);
}

std::shared_ptr<Sprite> MyUtilsResources::loadPNG2Sprite(const std::string& filePath) {
  return loadTexture2Sprite(loadPNG(filePath), 100.0f);
}

Color MyUtilsResources::getTextureColorAt(const Sprite* sprite, engine::Vec2 axis) {
  if (!sprite || !sprite->texture) return Color::clear();
  const Texture& t = *sprite->texture;
  // Coordinates are truncated and count from the bottom of the whole texture, not of the sprite's
  // rectangle: at height 8, y 0 reads stored row 7 and y 7 reads row 0.
  const int x = static_cast<int>(axis.x), y = static_cast<int>(axis.y);
  // Rows are stored top first.
  return Color::fromBytes(t.pixel(x, t.height() - 1 - y));
}

std::shared_ptr<Texture> MyUtilsResources::createNewTexture(engine::Vec2 size) {
  return createNewTexture(size, Color(0, 0, 0, 0));
}

// Fractions are cut off: 15.9 by 8.2 makes 15 by 8; a negative side becomes 0.
std::shared_ptr<Texture> MyUtilsResources::createNewTexture(engine::Vec2 size, const Color& filledColor) {
  return blankTexture(static_cast<int>(std::trunc(size.x)), static_cast<int>(std::trunc(size.y)),
                      filledColor);
}

void MyUtilsResources::fillTextureWithColor(Texture* texture, const Color& color) {
  if (!texture) return;
  auto filled = blankTexture(texture->width(), texture->height(), color);
  replacePixels(*texture, filled->pixels());
}

// Lays t2 over t1 by t2's alpha and stores the outcome in t2, which is also returned; t1 is
// unchanged. If either is null, t2 comes back as it was. Pixels are paired by buffer position, so
// the widths must match for the rows to line up.
std::shared_ptr<Texture> MyUtilsResources::mergeTextures(const Texture* t1, std::shared_ptr<Texture> t2) {
  if (!t1 || !t2) return t2;
  const std::vector<uint8_t>& d = t1->pixels();
  std::vector<uint8_t> out = t2->pixels();
  // A smaller t2 only takes the pixels it has.
  const size_t n = std::min(d.size(), out.size());
  for (size_t i = 0; i + 3 < n; i += 4) {
    // White at alpha 128 over opaque black: sa is about 0.502, so each colour becomes 128, while
    // alpha becomes 0.502 + 1 * 0.498 = 1, stored as 255.
    const float sa = out[i + 3] / 255.0f, da = d[i + 3] / 255.0f;
    for (int c = 0; c < 3; ++c) {
      const float s = out[i + c] / 255.0f, dc = d[i + c] / 255.0f;
      out[i + c] =
          static_cast<uint8_t>(std::lround(std::clamp(s * sa + dc * (1.0f - sa), 0.0f, 1.0f) * 255.0f));
    }
    out[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(sa + da * (1.0f - sa), 0.0f, 1.0f) * 255.0f));
  }
  replacePixels(*t2, out);
  return t2;
}

// Returns a new texture; a source that gets sampled keeps its pixels but takes on filterMode. A
// null or empty source gives a transparent texture of the requested size.
std::shared_ptr<Texture> MyUtilsResources::resizeTexture(Texture* source, int w, int h,
                                                         CommonConst::FilterMode filterMode) {
  w = std::max(0, w);
  h = std::max(0, h);
  auto result = blankTexture(w, h, Color::clear());
  setFilter(*result, filterMode);
  if (!source || source->width() <= 0 || source->height() <= 0 || w == 0 || h == 0) return result;
  setFilter(*source, filterMode);
  const int sw = source->width(), sh = source->height();
  const std::vector<uint8_t>& src = source->pixels();
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  const bool point = filterMode == CommonConst::FilterMode::Point;
  // Shrinking 4 columns to 2 puts the samples at 0.5 and 2.5. Point mode rounds these to columns 1
  // and 3; otherwise columns 0 and 1 are averaged, then 2 and 3.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Sample at the centre of each target pixel, in source pixels.
      const float fx = (x + 0.5f) * sw / w - 0.5f, fy = (y + 0.5f) * sh / h - 0.5f;
      uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
      if (point) {
        const int sx = std::clamp(static_cast<int>(std::lround(fx)), 0, sw - 1);
        const int sy = std::clamp(static_cast<int>(std::lround(fy)), 0, sh - 1);
        std::copy_n(&src[(static_cast<size_t>(sy) * sw + sx) * 4], 4, o);
        continue;
      }
      // At the borders the blend collapses onto the edge pixel. Enlarging 2 columns to 4 puts x 0
      // at -0.25, so x0 is 0 and tx clamps to 0; x 3 lands at 1.25, where x0 and x1 are both 1.
      const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, sw - 1), x1 = std::min(x0 + 1, sw - 1);
      const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, sh - 1), y1 = std::min(y0 + 1, sh - 1);
      const float tx = std::clamp(fx - x0, 0.0f, 1.0f), ty = std::clamp(fy - y0, 0.0f, 1.0f);
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) {
          return static_cast<float>(src[(static_cast<size_t>(py) * sw + px) * 4 + c]);
        };
        const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
        const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
        o[c] = static_cast<uint8_t>(std::lround(std::clamp(top + (bottom - top) * ty, 0.0f, 255.0f)));
      }
    }
  }
  replacePixels(*result, out);
  return result;
}

std::shared_ptr<Texture> MyUtilsResources::readTextureFromSprite(const Sprite* sprite) {
  if (!sprite || !sprite->texture) return nullptr;
  const Texture& t = *sprite->texture;
  // The clamp keeps the copy within the texture: srcRow never drops below 0 and a row never runs
  // past the right edge.
  const int w = std::clamp(sprite->w, 0, t.width()), h = std::clamp(sprite->h, 0, t.height());
  auto result = blankTexture(w, h, Color::clear());
  // The block at the texture's lower-left corner; rows are stored top first.
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // With a texture 64 high and h 16, rows 48 .. 63 are copied in order, so the result is stored
    // top first as well.
    const int srcRow = t.height() - h + y;
    std::copy_n(&t.pixels()[static_cast<size_t>(srcRow) * t.width() * 4], static_cast<size_t>(w) * 4,
                &out[static_cast<size_t>(y) * w * 4]);
  }
  replacePixels(*result, out);
  return result;
}

// ---- web images ----

void MyUtilsResources::loadWebImage(std::optional<std::string> url, engine::GameObject* targetObj,
                                    MyCallbackDone callback, MyCallbackDone errorCallback) {
  TempObject* host = newRequestHost();
  // A null target or url is reported but does not stop the request: a missing url goes on as an
  // empty string, and the outcome reaches the caller through the callbacks.
  if (!targetObj || !url) MyUtilsLog::logWarning("the targetObj or url is null!");
  engine::startRoutine(*host, loadWebImageRoutine(&host->gameObject(), url.value_or(""), targetObj,
                                                  std::move(callback), std::move(errorCallback)));
}

void MyUtilsResources::getWebImage(std::optional<std::string> url, MyCallbackWithSprite callback) {
  TempObject* host = newRequestHost();
  if (!url) MyUtilsLog::logWarning("the url is null!");
  engine::startRoutine(*host, getWebImageRoutine(&host->gameObject(), url.value_or(""), std::move(callback)));
}

// ---- screen capture ----

void SaveTexture::Process(const Texture* aTexture, const std::string& filePath) {
  // aTexture supplies just the size of the area; its pixels are neither read nor changed.
  if (!aTexture) return;
  std::vector<uint8_t> screen;
  int sw = 0, sh = 0;
  if (!engine::DrawSystem::device().readPixels(screen, sw, sh)) {
    MyUtilsLog::logWarning("cannot read the screen!");
    return;
  }
  const int w = std::min(aTexture->width(), sw);
  const int h = std::min(aTexture->height(), sh);
  // Without this check the copy below could read rows beyond the captured screen or build an empty
  // strip.
  if (h < _heightInPixelsOfCertificate || w <= 0) {
    MyUtilsLog::logWarning("the screen area is smaller than the certificate!");
    return;
  }
  // The read area starts at the screen's lower-left corner; its top rows are the certificate.
  const int areaTop = sh - h;
  std::vector<uint8_t> cert(static_cast<size_t>(w) * _heightInPixelsOfCertificate * 4);
  // With a screen 1080 high and an area 600 high, areaTop is 480, so copying starts at screen row
  // 480, column 0.
  for (int y = 0; y < _heightInPixelsOfCertificate; ++y)
    std::copy_n(&screen[(static_cast<size_t>(areaTop + y) * sw) * 4], static_cast<size_t>(w) * 4,
                &cert[static_cast<size_t>(y) * w * 4]);
  Texture certificate(w, _heightInPixelsOfCertificate, std::move(cert));
  // Must come before the save: it turns the strip's fully transparent black pixels white in place.
  FillInClear(&certificate, Color::white());
  Texture::savePng(filePath, certificate.width(), certificate.height(), certificate.pixels());
}

// Edits tex2D itself and returns the same pointer, null included. Opaque black keeps its colour
// because its alpha is not 0.
Texture* SaveTexture::FillInClear(Texture* tex2D, const Color& whatToFillWith) {
  if (!tex2D) return tex2D;
  std::vector<uint8_t> px = tex2D->pixels();
  const engine::Color32 fill = whatToFillWith.toBytes();
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    // Transparent black only: every channel 0.
    if (px[i] == 0 && px[i + 1] == 0 && px[i + 2] == 0 && px[i + 3] == 0) {
      px[i] = fill.r;
      px[i + 1] = fill.g;
      px[i + 2] = fill.b;
      px[i + 3] = fill.a;
    }
  }
  replacePixels(*tex2D, px);
  return tex2D;
}
