/*
 * Gives each media type's registry a loader that passes the requested name to that type's own
 * lookup class and turns a null result into an empty optional.
 */
#include "engine/render/media_resources.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "engine/text/font.h"

namespace engine {
namespace {
template <class T>
std::optional<std::shared_ptr<T>> some(std::shared_ptr<T> p) {
  // A miss must be an empty optional; returning p directly would give an engaged optional that
  // holds a null pointer.
  if (!p) return std::nullopt;
  return p;
}
}  // namespace

void MediaResources::install() {
  static bool done = false;
  if (done) return;
  done = true;
  Resources::registry<std::shared_ptr<Font>>().setLoader(
      [](std::string_view name) { return some(Fonts::get(std::string(name))); });
  Resources::registry<std::shared_ptr<SpriteSheet>>().setLoader(
      [](std::string_view name) { return some(SpriteSheets::get(std::string(name))); });
  Resources::registry<std::shared_ptr<Sprite>>().setLoader(
      [](std::string_view name) -> std::optional<std::shared_ptr<Sprite>> {
        const size_t slash = name.rfind('/');
        // The last slash parts sheet from sprite: "Images/main_atlas/icon_coin" asks sheet
        // "Images/main_atlas" for "icon_coin". A name without a slash is a miss.
        if (slash == std::string_view::npos) return std::nullopt;
        return some(
            SpriteSheets::sprite(std::string(name.substr(0, slash)), std::string(name.substr(slash + 1))));
      });
  Resources::registry<std::shared_ptr<Material>>().setLoader(
      [](std::string_view name) { return some(Materials::get(std::string(name))); });
  Resources::registry<std::shared_ptr<AudioClip>>().setLoader(
      [](std::string_view name) { return some(AudioClips::find(std::string(name))); });
}

}  // namespace engine
