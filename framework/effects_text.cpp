/*
 * Wraps, fits, resizes and localises texts shown as UI text or on world text meshes. Wrapping
 * learns widths by putting strings on the mesh and reading its bounds, and keeps them in a cache
 * shared by later calls. The fitting and block-resizing components wait a short delay after start
 * before they measure what is displayed. The translating ones look their string up at start and
 * replace the displayed text with it.
 */
#include "framework/effects_text.h"

#include "core/my_utils.h"
#include "engine/callable.h"
#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "engine/text/utf8.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils_delay.h"

namespace {
std::string trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::vector<LocArg> toArgs(const std::vector<std::string>& params) {
  std::vector<LocArg> args;
  for (const auto& p : params) args.emplace_back(p);
  return args;
}

float extentWidth(const engine::TextMesh& tm) {
  return tm.bounds().size().x;
}
}  // namespace

// --- AutoWrapTextMesh ---

void AutoWrapTextMesh::onCreated() {
  textMesh = gameObject().getComponent<engine::TextMesh>();
  if (!textMesh) return;
  tRenderer = engine::Ref<engine::Renderer>(textMesh.get());
  dict.clear();
  getSpace();
}

// Leaves s on the mesh, so getSpace and GetTextWidth save the old text first and restore it at the
// end. Callers check the mesh beforehand.
float AutoWrapTextMesh::measure(const std::string& s) {
  engine::TextMesh* tm = textMesh.get();
  tm->setText(s);
  return extentWidth(*tm);
}

void AutoWrapTextMesh::getSpace() {
  engine::TextMesh* tm = textMesh.get();
  if (!tm) return;
  const std::string old = tm->text();
  const float wa = measure("a");
  const float w = measure("a a");
  // The space is the difference between two strings that begin and end with a letter: if "a" is
  // 0.5 wide and "a a" is 1.3, it gets 0.3. GetTextWidth then finds it cached and needn't measure
  // a lone space.
  dict[charKey(U' ')] = w - 2.0f * wa;
  dict[charKey(U'a')] = wa;
  tm->setText(old);
}

float AutoWrapTextMesh::GetTextWidth(const std::string& s) {
  engine::TextMesh* tm = textMesh.get();
  if (!tm) return 0.0f;
  const std::string old = tm->text();
  float total = 0.0f;
  for (char32_t c : engine::utf8ToCodepoints(s)) {
    const std::u32string key = charKey(c);
    auto it = dict.find(key);
    if (it == dict.end()) {
      std::string one;
      engine::appendUtf8(one, c);
      it = dict.emplace(key, measure(one)).first;
    }
    total += it->second;
  }
  tm->setText(old);
  return total;
}

float AutoWrapTextMesh::width() {
  engine::TextMesh* tm = textMesh.get();
  return tm ? GetTextWidth(tm->text()) : 0.0f;
}

float AutoWrapTextMesh::height() const {
  const engine::Renderer* r = tRenderer.get();
  return r ? r->bounds().size().y : 0.0f;
}

// Line breaks are dropped in character mode and become spaces in word mode. Two spaces in a row
// yield an empty piece between the words, which lets FitToWidth rebuild the double gap.
std::vector<std::string> AutoWrapTextMesh::toStringArray(const std::string& text) {
  std::vector<std::string> out;
  if (bSeperatedByChar) {
    for (char32_t c : engine::utf8ToCodepoints(text)) {
      if (c == U'\n') continue;
      std::string one;
      engine::appendUtf8(one, c);
      out.push_back(one);
    }
    return out;
  }
  std::string flat = text;
  for (char& ch : flat)
    if (ch == '\n') ch = ' ';
  size_t start = 0;
  for (;;) {
    const size_t sp = flat.find(' ', start);
    out.push_back(flat.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
    if (sp == std::string::npos) break;
    start = sp + 1;
  }
  return out;
}

std::string AutoWrapTextMesh::FitToWidth(const std::string& oldText, float maxWidth) {
  engine::TextMesh* tm = textMesh.get();
  if (!tm) return oldText;
  const float total = GetTextWidth(oldText);
  // A text that fits, or a limit of zero or less, returns the text unchanged, line breaks
  // included. Past this point the old breaks are discarded and the lines laid out anew.
  if (maxWidth <= 0.0f || total <= maxWidth) return oldText;
  std::string result;
  float lineWidth = 0.0f;
  for (const std::string& u : toStringArray(oldText)) {
    // The key lacks the charKey suffix: a one-letter word is measured with a leading space and
    // must not share an entry with the bare letter.
    const std::u32string key = engine::utf8ToCodepoints(u);
    auto it = dict.find(key);
    if (it == dict.end()) it = dict.emplace(key, measure(bSeperatedByChar ? u : " " + u)).first;
    const float c = it->second;
    lineWidth += c;
    // The piece that would overflow opens the next line, and its width starts the new sum. With a
    // limit of 10 and three words of 4, the sums run 4, 8, 12, so the third word moves down and
    // lineWidth restarts at 4. A piece wider than the limit isn't split.
    if (lineWidth > maxWidth) {
      result += "\n";
      lineWidth = c;
    } else if (!bSeperatedByChar) {
      result += " ";
    }
    result += u;
  }
  if (!result.empty() && result[0] == ' ') result.erase(0, 1);
  return result;
}

// --- TextMeshFitWidth ---

void TextMeshFitWidth::onStarted() {
  if (!bAuto) return;
  engine::Ref<TextMeshFitWidth> self(this);
  // The component may be gone when the delay ends, so the callback holds a Ref and checks it.
  MyUtilsDelay::delayProcess(0.03f, [self] {
    if (TextMeshFitWidth* s = self.get()) s->process();
  });
}

void TextMeshFitWidth::process() {
  auto* tm = gameObject().getComponent<engine::TextMesh>();
  if (!tm) {
    logWarning("the child doesn't have Text Component!");
    return;
  }
  const std::u32string t = engine::utf8ToCodepoints(tm->text());
  std::string built;
  float total = 0.0f;
  for (char32_t c : t) {
    std::string one;
    engine::appendUtf8(one, c);
    // A byte length, so that shrinking back to it removes a whole multi-byte character.
    const size_t before = built.size();
    built += one;
    tm->setText(built);
    if (MyUtils::getBoundarySize(&gameObject()).x > maxWidth) {
      built.resize(before);
      built += "\n" + one;
      tm->setText(built);
      total += shiftDistance;
    }
  }
  engine::Vec3 p = gameObject().localPosition();
  // Each break inserted above lowers the object by shiftDistance: three breaks at 0.1 make 0.3.
  p.y -= total;
  gameObject().setLocalPosition(p);
}

// --- AutoResizeTextBlock ---

void AutoResizeTextBlock::onStarted() {
  engine::Ref<AutoResizeTextBlock> self(this);
  MyUtilsDelay::delayProcess(delayTime, [self] {
    if (AutoResizeTextBlock* s = self.get()) s->process();
  });
}

void AutoResizeTextBlock::process() {
  engine::GameObject* child = gameObject().findChild("Text");
  if (!child) {
    logWarning("there is no Text child!");
    return;
  }
  if (auto* text = child->getComponent<engine::Text>()) {
    auto* crt = child->getComponent<engine::RectTransform>();
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    if (!crt || !rt) return;
    if (mode == Mode::Vertical) {
      rt->setHeight(crt->top() + crt->bottom() + text->preferredHeight());
    } else {
      rt->setWidth(crt->left() + crt->right() + text->preferredWidth() * child->localScale().x);
    }
    return;
  }
  if (child->getComponent<engine::TextMesh>()) {
    const float w = MyUtils::getBoundarySize(child).x + 2.0f * padding;
    const float bw = MyUtils::getBoundarySize(&gameObject()).x;
    if (bw <= 0.0f || w <= 0.0f) return;  // nothing to stretch against
    // A text 2.0 wide with padding 0.07 needs 2.14; against a block 1.07 wide that gives r = 2.
    const float r = w / bw;
    engine::Vec3 s = gameObject().localScale();
    s.x *= r;
    gameObject().setLocalScale(s);
    engine::Vec3 cs = child->localScale();
    // The child inherits the block's stretch; dividing by r cancels it, so the letters keep their
    // width.
    cs.x /= r;
    child->setLocalScale(cs);
  }
}

// --- AutoTranslateText ---

void AutoTranslateText::onStarted() {
  std::string text;
  bool bHasText = false;
  if (!stringKey.empty()) {
    stringKey = trimmed(stringKey);
    // Category menu and key " start " become menu/start. The member is rewritten, so it holds the
    // joined key from here on.
    if (!category.empty()) stringKey = category + "/" + stringKey;
    text = prefix + MyUtils::getStringWithDetectionArgs(stringKey, toArgs(paramArray)) + suffix;
    bHasText = true;
  }
  if (auto* ui = gameObject().getComponent<engine::Text>()) {
    // Without a key, the text already displayed is what gets looked up.
    if (!bHasText) text = prefix + MyUtils::getStringArgs(ui->text(), toArgs(paramArray)) + suffix;
    ui->setText(text);
  } else if (auto* tm = gameObject().getComponent<engine::TextMesh>()) {
    if (!bHasText) text = prefix + MyUtils::getString(tm->text()) + suffix;
    tm->setText(text);
  } else {
    logWarning("[AutoTranslateText] no UI text or text mesh found on " + gameObject().name());
    return;
  }
  // Sent last, so that receivers find the new text in place.
  if (bSendMsg) engine::callByNameUpwards(gameObject(), "DidAutoTranslate", 0, false);
}

// --- MyText ---

void MyText::onStarted() {
  engine::Text::onStarted();
  if (stringKey.empty()) {
    if (!bSlienceWarning) {
      const engine::GameObject* parent = gameObject().parent();
      MyBehaviour::logWarning("[MyText] >>> stringKey is null! related game object: " + gameObject().name() +
                              ", parent: " + (parent ? parent->name() : std::string()));
    }
    return;
  }
  // Saved before the localised text replaces it, because onRemoved puts it back.
  _orgText = text();
  setText(MyUtils::getString(stringKey));
}

void MyText::onRemoved() {
  engine::Text::onRemoved();
  setText(_orgText);
}
