/*
 * Turns UI components into triangles and hands them to the render device. drawUi() either sends a
 * ready mesh from a CanvasRenderer straight to the device, or has the subclass build a UiMesh,
 * lets the enabled modifiers on the same object rewrite it, and then moves the vertices to the
 * screen and draws part by part. Images build one quad or a radial fan; texts build quads from a
 * laid out string. Text keeps its last layouts and its last mesh, and both are reused only while
 * the inputs they were made from compare equal.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/text/glyph_cache.h"
#include "engine/ui/canvas.h"

namespace engine {

// Appends four vertices and the triangles 0-1-2 and 0-2-3, shifted by the vertices already there.
// A second quad in an otherwise empty mesh has base 4 and gets indices 4, 5, 6, 4, 6, 7.
void UiMesh::addQuad(const Texture* texture, const UiVertex corners[4]) {
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back(corners[i]);
  const int first = static_cast<int>(indices.size());
  for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  // The last part grows when it has the same texture and ends exactly where the new indices start,
  // so a run of quads on one texture is one draw. Textures A, B, A still give three parts, which
  // keeps the painting order.
  if (!parts.empty() && parts.back().texture == texture &&
      parts.back().firstIndex + parts.back().indexCount == first)
    parts.back().indexCount += 6;
  else
    parts.push_back({texture, first, 6});
}

// Same bookkeeping as addQuad() with three indices; quads and triangles on one texture can share a
// part.
void UiMesh::addTriangle(const Texture* texture, const UiVertex corners[3]) {
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 3; ++i) vertices.push_back(corners[i]);
  const int first = static_cast<int>(indices.size());
  for (int k = 0; k < 3; ++k) indices.push_back(base + k);
  if (!parts.empty() && parts.back().texture == texture &&
      parts.back().firstIndex + parts.back().indexCount == first)
    parts.back().indexCount += 3;
  else
    parts.push_back({texture, first, 3});
}

void Graphic::onCreated() {
  UiSystem::ensureInstalled();
  // An existing RectTransform is kept, so its size and anchors survive when a graphic is added to
  // an object that already has one.
  if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
  return gameObject().getComponent<RectTransform>();
}

// Undoes the object's 2D transform by hand and tests the local point against the rectangle. With
// scale 2 and translation (100, 50), the screen point (110, 60) gives px = py = 10, det = 4 and
// the local point (5, 5).
bool Graphic::hit(Vec2 screen) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  rt->syncPosition();
  // Only the plane counts: flat UI objects carry a z scale of 0, which must not make every point
  // a hit (the full inverse is the zero vector then). A plane squeezed to nothing hits nothing.
  const Affine m = gameObject().worldMatrix();
  const float det = m.a * m.d - m.b * m.c;
  if (det == 0.0f) return false;
  const float px = screen.x - m.tx, py = screen.y - m.ty;
  const Vec2 local{(m.d * px - m.b * py) / det, (-m.c * px + m.a * py) / det};
  return rt->rect().contains(local);
}

// Draws a mesh that was given ready made. It takes neither the graphic's own colour nor the mesh
// modifiers into account, only tint and alpha.
void Graphic::drawCanvasMesh(RenderDevice& device, const CanvasRenderer& cr, float alpha) {
  const float h = static_cast<float>(Display::height());
  const GameObject& o = gameObject();
  std::vector<DrawVertex> verts(cr.vertices.size());
  for (size_t i = 0; i < cr.vertices.size(); ++i) {
    const CanvasVertex& u = cr.vertices[i];
    const Vec3 w = o.transformPoint({u.position.x, u.position.y, 0});
    // Given meshes carry no colour of their own: they are drawn flat in the graphic's tint.
    verts[i] = {w.x, h - w.y, u.uv0.x, u.uv0.y, tint.withAlpha(tint.a * alpha)};
  }
  // Vertices are read in groups of four as quads. Leftovers get no indices: six vertices draw one
  // quad and the last two are ignored.
  std::vector<int> idx;
  for (int q = 0; q + 3 < static_cast<int>(verts.size()); q += 4)
    for (int k : {q, q + 1, q + 2, q, q + 2, q + 3}) idx.push_back(k);
  if (idx.empty()) return;
  drawWithMaterial(device, cr.material.get(), nullptr, verts.data(), static_cast<int>(verts.size()),
                   idx.data(), static_cast<int>(idx.size()));
}

void Graphic::drawUi(RenderDevice& device, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  rt->syncPosition();
  // A CanvasRenderer with a mesh replaces the graphic's own: buildMesh() is not called in that
  // case.
  if (CanvasRenderer* cr = gameObject().getComponent<CanvasRenderer>(); cr && cr->hasMesh()) {
    drawCanvasMesh(device, *cr, alpha);
    return;
  }
  UiMesh mesh;
  buildMesh(mesh, device.drawsPixels(), device.pixelScaleX());
  // Modifiers run one after another on the same mesh, so a later one sees the result of an earlier
  // one; two shadows leave four copies of the original vertices.
  for (MeshModifier* m : gameObject().getComponents<MeshModifier>())
    if (m->isActiveAndEnabled()) m->modifyMesh(mesh);
  if (mesh.indices.empty()) return;
  const float h = static_cast<float>(Display::height());
  std::vector<DrawVertex> verts(mesh.vertices.size());
  const GameObject& o = gameObject();
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UiVertex& u = mesh.vertices[i];
    const Vec3 w = o.transformPoint({u.position.x, u.position.y, 0});
    const Color c = u.color * tint;
    // World y runs up while the device's y runs down, hence h - w.y. The canvas alpha is
    // multiplied in here, after the modifiers, so they work with unfaded colours.
    verts[i] = {w.x, h - w.y, u.u, u.v, c.withAlpha(c.a * alpha)};
  }
  for (const UiMesh::Part& p : mesh.parts) {
    // Glyph pages are drawn as they are: materials change sprites, not letters.
    drawWithMaterial(device, material.get(), p.texture, verts.data(), static_cast<int>(verts.size()),
                     mesh.indices.data() + p.firstIndex, p.indexCount);
  }
}

// Doubles the mesh: vertices 0 to n-1 are the shifted shadow, n to 2n-1 the untouched original.
// The parts are listed shadow first, so the original is painted over it.
void Shadow::modifyMesh(UiMesh& mesh) {
  UiMesh out;
  const size_t n = mesh.vertices.size();
  out.vertices.reserve(n * 2);
  for (const UiVertex& v : mesh.vertices) {
    UiVertex s = v;
    s.position = v.position + effectDistance;
    // The shadow takes its hue from effectColor but fades with the vertex: an effect alpha of 0.5
    // on a vertex alpha of 0.5 gives 0.25.
    s.color = Color(effectColor.r, effectColor.g, effectColor.b, effectColor.a * v.color.a);
    out.vertices.push_back(s);
  }
  out.vertices.insert(out.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass points the same indices at the original vertices, which were moved up by n.
    const int offset = pass == 0 ? 0 : static_cast<int>(n);
    for (const UiMesh::Part& p : mesh.parts) {
      const int first = static_cast<int>(out.indices.size());
      for (int i = 0; i < p.indexCount; ++i) out.indices.push_back(mesh.indices[p.firstIndex + i] + offset);
      out.parts.push_back({p.texture, first, p.indexCount});
    }
  }
  mesh = std::move(out);
}

// ---- Image

void Image::setFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
  if (!sprite) return;
  if (RectTransform* rt = rectTransform())
    rt->setSize({static_cast<float>(sprite->w), static_cast<float>(sprite->h)});
}

// Works out the sprite's texture window, shrinks the rectangle if the aspect must hold, then emits
// a quad or a fan. Without a texture the quad is plain colour with coordinates 0 to 1.
void Image::buildMesh(UiMesh& mesh, bool, float) {
  RectTransform* rt = rectTransform();
  UiRect r = rt->rect();
  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 at the top of the picture
  if (sprite && tex) {
    u0 = static_cast<float>(sprite->x) / tex->width();
    u1 = static_cast<float>(sprite->x + sprite->w) / tex->width();
    v0 = static_cast<float>(sprite->y) / tex->height();
    v1 = static_cast<float>(sprite->y + sprite->h) / tex->height();
    // Fits the picture inside the rectangle and centres it. A 32x16 sprite (aspect 2) in a 100x100
    // rectangle becomes 100 wide and 50 high, moved up by 25.
    if (preserveAspect && sprite->h > 0 && r.height > 0) {
      const float aspect = static_cast<float>(sprite->w) / sprite->h;
      if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
      } else {
        const float hh = r.width / aspect;
        r.y += (r.height - hh) * 0.5f;
        r.height = hh;
      }
    }
  }
  // Maps a point of the unit square (0..1, y up) into the rectangle and the sprite.
  auto at = [&](float fx, float fy) {
    UiVertex v;
    v.position = {r.x + r.width * fx, r.y + r.height * fy};
    v.u = u0 + (u1 - u0) * fx;
    // Texture v grows downwards while fy grows upwards, so fy = 0 takes the bottom edge v1.
    v.v = v1 + (v0 - v1) * fy;
    v.color = color;
    return v;
  };
  float fill = type == ImageType::Filled ? fillAmount_ : 1.0f;
  if (fill <= 0.0f) return;
  if (type != ImageType::Filled || fillMethod != FillMethod::Radial360) {
    // Position and texture coordinates are cut by the same fractions, so a partial fill crops the
    // picture instead of squeezing it. Horizontal with origin 1 and fill 0.25 starts at x0 = 0.75
    // and shows the right quarter.
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (type == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 1)
        x0 = 1 - fill;
      else
        x1 = fill;
    } else if (type == ImageType::Filled && fillMethod == FillMethod::Vertical) {
      if (fillOrigin == 1)
        y0 = 1 - fill;
      else
        y1 = fill;
    }
    const UiVertex q[4] = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
    mesh.addQuad(tex, q);
    return;
  }
  // Radial: a fan from the centre, clockwise from the origin side, cut at the fill angle.
  const float start = fillOrigin == 0   ? -1.5707963f
                      : fillOrigin == 1 ? 3.1415927f
                      : fillOrigin == 2 ? 1.5707963f
                                        : 0.0f;
  // A full circle uses 32 triangles; a fill of 0.25 uses 8. At least one is made for a tiny fill.
  const int steps = std::max(1, static_cast<int>(std::ceil(fill * 32)));
  auto edge = [&](float a) {
    // The point where a ray from the centre at angle a leaves the unit square.
    const float dx = std::cos(a), dy = std::sin(a);
    // Stretches the ray until its longer component reaches 0.5, the distance from the centre to a
    // side. Angle 0 ends at (1, 0.5), and 45 degrees at the corner (1, 1).
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return at(0.5f + dx * t, 0.5f + dy * t);
  };
  const UiVertex centre = at(0.5f, 0.5f);
  for (int i = 0; i < steps; ++i) {
    // Angles decrease, which is clockwise with y up. One triangle's end angle is computed like the
    // next one's start, so neighbours share an edge.
    const float a0 = start - 6.2831853f * fill * i / steps;
    const float a1 = start - 6.2831853f * fill * (i + 1) / steps;
    const UiVertex tri[3] = {centre, edge(a0), edge(a1)};
    mesh.addTriangle(tex, tri);
  }
}

// ---- Text

void Text::setText(std::string text) {
  text_ = std::move(text);
}
void Text::setFont(std::shared_ptr<Font> f) {
  font_ = std::move(f);
}
void Text::setFontSize(int s) {
  fontSize_ = s;
}

TextSettings Text::settings() const {
  TextSettings s;
  s.font = font_;
  s.fontSize = fontSize_;
  s.richText = supportRichText;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  s.fitOneLine = fitOneLine;
  s.color = color;
  return s;
}

namespace {
// Decides whether a kept layout still fits. A setting that affects the layout has to be compared
// here too, or changing it would leave the old layout in use.
bool sameSettings(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.bold == b.bold && a.richText == b.richText &&
         a.lineSpacing == b.lineSpacing && a.alignment == b.alignment && a.wrap == b.wrap &&
         a.truncate == b.truncate && a.bestFit == b.bestFit && a.minSize == b.minSize &&
         a.maxSize == b.maxSize && a.fitOneLine == b.fitOneLine && a.color == b.color;
}
}  // namespace

// Returns the slot's layout, making it again if the text, a setting or the size differs. The
// reference points into the slot and its content is replaced by the next differing request, so
// callers that keep it longer copy it, as currentLayout() does.
const TextLayout& Text::cachedLayout(Cached& slot, const TextSettings& s, float width, float height) const {
  if (!slot.valid || slot.text != text_ || !sameSettings(slot.settings, s) || slot.width != width ||
      slot.height != height) {
    // One counter serves all texts and starts handing out numbers at 1, so the 0 in a fresh
    // KeptMesh never matches a layout that was made.
    static uint64_t layouts = 0;
    slot.layout = TextLayouter::layout(text_, s, width, height);
    slot.generation = ++layouts;
    slot.text = text_;
    slot.settings = s;
    slot.width = width;
    slot.height = height;
    slot.valid = true;
  }
  return slot.layout;
}

float Text::preferredWidth() {
  TextSettings s = settings();
  // Everything that would bend the text to a rectangle is turned off, so the result does not
  // depend on the current size and cannot feed back into a fitter.
  s.wrap = s.bestFit = s.truncate = s.fitOneLine = false;
  return cachedLayout(preferredW_, s, TextLayouter::kUnbounded, TextLayouter::kUnbounded).width;
}

// When wrapping, the answer depends on the current width, so the width has to be set before this
// is asked.
float Text::preferredHeight() {
  RectTransform* rt = rectTransform();
  const float w =
      rt && horizontalOverflow == HorizontalWrapMode::Wrap ? rt->size().x : TextLayouter::kUnbounded;
  TextSettings s = settings();
  s.bestFit = s.truncate = s.fitOneLine = false;
  return cachedLayout(preferredH_, s, w, TextLayouter::kUnbounded).height;
}

TextLayout Text::currentLayout() const {
  RectTransform* rt = rectTransform();
  const Vec2 s = rt ? rt->size() : Vec2{};
  // Without wrapping the text still aligns inside the rectangle.
  return cachedLayout(drawn_, settings(), s.x, s.y);
}

void Text::buildMesh(UiMesh& mesh, bool withPixels, float pixelScale) {
  RectTransform* rt = rectTransform();
  const Vec2 size = rt ? rt->size() : Vec2{};
  // Has to run before the key below is filled in: it may give drawn_ a new generation, and the key
  // reads that number.
  const TextLayout& l = cachedLayout(drawn_, settings(), size.x, size.y);
  const UiRect r = rt->rect();
  std::shared_ptr<Font> f = font_ ? font_ : Fonts::defaultFont();
  // Frame pixels per local unit: glyphs are rasterised at the size they are drawn at.
  const Vec3 scale = gameObject().lossyScale();
  // Mirrored objects have a negative scale, but glyphs need a positive size. A scale of -2 at
  // pixelScale 1.5 gives 3.
  const float kx = std::fabs(scale.x) * pixelScale, ky = std::fabs(scale.y) * pixelScale;
  const KeptMesh key{
      true, drawn_.generation, Font::choiceVersion(), f.get(),    r.x, r.y, r.width, r.height, kx,
      ky,   withPixels,        caretVisible,          caretColor, {}};
  const bool bEmpty = mesh.vertices.empty() && mesh.indices.empty() && mesh.parts.empty();
  // The text, its colour and other settings are covered by the layout number. The caret's colour
  // counts only while the caret shows.
  const bool bSame = kept_.layout == key.layout && kept_.fontChoice == key.fontChoice &&
                     kept_.font == key.font && kept_.x == key.x && kept_.y == key.y && kept_.w == key.w &&
                     kept_.h == key.h && kept_.kx == key.kx && kept_.ky == key.ky &&
                     kept_.withPixels == key.withPixels && kept_.caret == key.caret &&
                     (!key.caret || kept_.caretColor == key.caretColor);
  // The kept mesh replaces the target as a whole, so it is used only if the target is empty;
  // otherwise glyphs are appended and the kept mesh stays as it was.
  if (bEmpty && bSame && kept_.valid) {
    mesh = kept_.mesh;
    return;
  }
  buildGlyphs(mesh, l, r, f.get(), kx, ky, withPixels);
  if (!bEmpty) return;
  // Kept from its second frame on: a text that changes in every frame (a tween) copies nothing.
  const bool bKeep = bSame;
  // The first build with a key stores only the key, the second also stores the mesh, and the third
  // can copy it.
  kept_ = key;
  kept_.valid = bKeep;
  if (bKeep) kept_.mesh = mesh;
}

void Text::buildGlyphs(UiMesh& mesh, const TextLayout& l, const UiRect& r, Font* f, float kx, float ky,
                       bool withPixels) const {
  // The caret is a bar 2 units wide at the end of the last line, drawn before the glyphs. Its
  // height follows the size the layout chose, which best fit may have changed, and falls back to
  // fontSize_.
  if (caretVisible && !l.lines.empty()) {
    const LaidLine& last = l.lines.back();
    const float x = r.x + last.x + last.width, top = r.yMax() - last.y;
    const float hgt = static_cast<float>(l.fontSize > 0 ? l.fontSize : fontSize_);
    const UiVertex q[4] = {{{x, top - hgt}, 0, 0, caretColor},
                           {{x, top}, 0, 0, caretColor},
                           {{x + 2, top}, 0, 0, caretColor},
                           {{x + 2, top - hgt}, 0, 0, caretColor}};
    mesh.addQuad(nullptr, q);
  }
  if (l.glyphs.empty()) return;
  if (!f) return;
  const float inv = 1.0f / GlyphCache::kPageSize;
  for (const PlacedGlyph& g : l.glyphs) {
    // Layout y runs down from the rectangle's top.
    const float x0 = r.x + g.x, yTop = r.yMax() - g.y;
    // Without pixels a glyph other than a space becomes an untextured box, advance wide and size
    // high, and no glyph is looked up.
    if (!withPixels) {
      if (g.cp == U' ') continue;
      const UiVertex q[4] = {{{x0, yTop - g.size}, 0, 0, g.color},
                             {{x0, yTop}, 0, 0, g.color},
                             {{x0 + g.advance, yTop}, 0, 0, g.color},
                             {{x0 + g.advance, yTop - g.size}, 0, 0, g.color}};
      mesh.addQuad(nullptr, q);
      continue;
    }
    const GlyphQuad gq = placeGlyph(*f, g, kx, ky);
    if (!gq.glyph) continue;
    const GlyphCache::Glyph& gl = *gq.glyph;
    // Turns the glyph's pixel box on its page into 0 to 1 coordinates; v0 is the box's upper edge
    // and goes to the quad's top.
    const float u0 = gl.x * inv, v0 = gl.y * inv, u1 = (gl.x + gl.w) * inv, v1 = (gl.y + gl.h) * inv;
    // The quad's box runs down from the rectangle's top like the layout.
    const float qx0 = r.x + gq.x0, qx1 = r.x + gq.x1, qTop = r.yMax() - gq.y0, qBottom = r.yMax() - gq.y1;
    const UiVertex q[4] = {{{qx0, qBottom}, u0, v1, g.color},
                           {{qx0, qTop}, u0, v0, g.color},
                           {{qx1, qTop}, u1, v0, g.color},
                           {{qx1, qBottom}, u1, v1, g.color}};
    mesh.addQuad(gl.page, q);
  }
}

}  // namespace engine
