/*
 * Provides strict text-to-value parsers, placeholder JSON methods for derived types to replace,
 * random identifiers, and readers that turn JSON arrays and objects into typed collections. The
 * readers share one policy: an element of the wrong kind is skipped, while a null element empties
 * the result and sets the caller's flag to false. Nothing here sets that flag to true, so the
 * caller has to start it that way and can gather several reads in one flag.
 */
#include "core/my_json_object.h"

#include <openssl/rand.h>
#include <pthread.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace json_detail {

namespace {
// Returns a view into the caller's text, not a copy, so it must not outlive that text.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

// The whole trimmed text has to be a number in range: " 12 " gives 12, while "12x" and
// "9223372036854775808" fail. Read out only after true, since "12x" has already stored 12 when the
// check of the end pointer fails.
bool parseInt64(std::string_view text, int64_t& out) {
  std::string_view s = trimmed(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // std::from_chars knows no leading plus, so one was removed above; a second one, as in "++5", is
  // refused.
  if (s.empty() || s.front() == '+') return false;
  auto res = std::from_chars(s.data(), s.data() + s.size(), out, 10);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool parseDouble(std::string_view text, double& out) {
  std::string_view s = trimmed(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  // std::from_chars would also take "inf" and "nan"; this filter lets only the characters of plain
  // decimal numbers through.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return false;
  auto res = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Leaves out untouched when the text is neither word, so "1" and "0" fail without changing it.
bool parseBool(std::string_view text, bool& out) {
  std::string s = collections_detail::lowerTrimmed(text);
  if (s == "true") {
    out = true;
    return true;
  }
  if (s == "false") {
    out = false;
    return true;
  }
  return false;
}

// Refuses infinity and NaN as well as sizes beyond a float's range: 1e39 fails. A tiny number such
// as 1e-50 passes and becomes 0 as a float.
bool fitsFloat(double d) {
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::string boundedText(const JSONNode& node) {
  constexpr size_t kMax = 256;
  std::string text = node.dump();
  if (const size_t full = text.size(); full > kMax) {
    // The limit applies to the dump alone, so the result can be a little longer: 1000 bytes become
    // the first 256 plus "... (1000 bytes)".
    text.resize(kMax);
    text += "... (" + std::to_string(full) + " bytes)";
  }
  return text;
}

}  // namespace json_detail

std::string MyJsonObject::ToString() const {
  return demangledTypeName(typeid(*this));
}

void MyJsonObject::feedJSONData(const JSONNode&) {
  logError("the feedJSONData methold should be overwritten.");
}

JSONNode MyJsonObject::toJSON() const {
  logError("the toJSON methold should be overwritten.");
  return JSONNode();
}

bool MyJsonObject::parseJSON(const JSONNode&) {
  logError("the parseJSON methold should be overwritten.");
  return false;
}

namespace {

// One RAND_bytes call per 256 identifiers instead of one each. A forked child drops the bytes it
// inherited, so parent and child never hand out the same identifier.
std::atomic<unsigned> gForkGeneration{0};

// Serves n bytes from a pool that belongs to the calling thread, so no lock is needed. n must not
// exceed the pool's 4096 bytes.
void guidBytes(unsigned char* out, size_t n) {
  // The initialisation of a local static runs once even when threads race here, so the fork
  // handler is registered a single time.
  static const bool registered = [] {
    pthread_atfork(nullptr, nullptr, [] { gForkGeneration.fetch_add(1, std::memory_order_relaxed); });
    return true;
  }();
  (void)registered;
  struct Pool {
    unsigned char bytes[4096];
    // A new pool counts as used up, which makes the first call fill it.
    size_t used = sizeof(bytes);
    unsigned generation = 0;
  };
  thread_local Pool pool;
  const unsigned gen = gForkGeneration.load(std::memory_order_relaxed);
  // After a fork the inherited bytes are declared spent, which forces the refill below before
  // anything is handed out.
  if (pool.generation != gen) {
    pool.used = sizeof(pool.bytes);
    pool.generation = gen;
  }
  // An exact fit is still served: with used at 4080 and n at 16 the sum is 4096, and only the
  // following call refills.
  if (pool.used + n > sizeof(pool.bytes)) {
    if (RAND_bytes(pool.bytes, static_cast<int>(sizeof(pool.bytes))) != 1) {
      // The system's entropy source failed; identifiers only need to be unique, not secret.
      static thread_local std::mt19937_64 fallback{std::random_device{}()};
      for (auto& b : pool.bytes) b = static_cast<unsigned char>(fallback());
    }
    pool.used = 0;
  }
  std::memcpy(out, pool.bytes + pool.used, n);
  // Spent bytes are wiped: nothing of an identifier lingers for the next one.
  std::memset(pool.bytes + pool.used, 0, n);
  pool.used += n;
}

}  // namespace

// Gives 32 lower-case hex digits without hyphens, the high half of each byte first.
std::string MyJsonObject::newGUID() {
  unsigned char bytes[16];
  guidBytes(bytes, sizeof(bytes));
  // Only the upper four bits are replaced: 0xA7 becomes 0x47, so the 13th digit is "4". In byte 8
  // below only the top two bits change: 0xFF becomes 0xBF, and the 17th digit is 8, 9, a or b.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char* hex = "0123456789abcdef";
  std::string s;
  s.reserve(32);
  for (unsigned char b : bytes) {
    s.push_back(hex[b >> 4]);
    s.push_back(hex[b & 0x0F]);
  }
  return s;
}

void MyJsonObject::generateGUID() {
  // An identifier already present is kept, so repeated calls do not change the object's identity.
  if (_guid.empty()) _guid = newGUID();
}

namespace {

// Keeps the elements of one kind; a JSON null element fails the whole read.
template <class T, class Pick>
std::vector<T> pickElements(const JSONNode& aData, bool* pOk, Pick pick) {
  std::vector<T> list;
  // Something other than an array gives an empty list but leaves pOk alone; a caller cannot tell
  // it from an empty array by the flag.
  if (!aData.isArray()) {
    MyUtilsLog::logWarning("the array parameter is null or not a array.");
    return list;
  }
  list.reserve(aData.size());
  for (const JSONNode& el : aData.elements()) {
    if (el.isNone()) {
      MyUtilsLog::logWarning("cannot read the list: an element is null");
      if (pOk) *pOk = false;
      // The elements collected so far are given up too, so no partial list gets out.
      return {};
    }
    pick(el, list);
  }
  return list;
}

}  // namespace

std::vector<bool> MyJsonObject::JsonArray2BoolList(const JSONNode& aData, bool* pOk) {
  return pickElements<bool>(aData, pOk, [](const JSONNode& el, std::vector<bool>& out) {
    if (el.isBool()) out.push_back(el.asBool());
  });
}

std::vector<int> MyJsonObject::JsonArray2IntList(const JSONNode& aData, bool* pOk) {
  return pickElements<int>(aData, pOk, [](const JSONNode& el, std::vector<int>& out) {
    // Other kinds are dropped without a warning, so positions can shift: [1, "x", 3] gives 1, 3.
    if (el.isInt()) out.push_back(el.asInt());
  });
}

std::vector<float> MyJsonObject::JsonArray2FloatList(const JSONNode& aData, bool* pOk) {
  // The callback cannot stop the loop, so a number out of range is noted here and the whole list
  // is given up after the read.
  bool fits = true;
  std::vector<float> list =
      pickElements<float>(aData, pOk, [&fits](const JSONNode& el, std::vector<float>& out) {
        if (!el.isReal()) return;
        if (!json_detail::fitsFloat(el.asDouble())) fits = false;
        out.push_back(static_cast<float>(el.asDouble()));
      });
  if (fits) return list;
  MyUtilsLog::logWarning("cannot read the list: a number does not fit a float");
  if (pOk) *pOk = false;
  return {};
}

std::vector<std::string> MyJsonObject::JsonArray2StringList(const JSONNode& aData, bool* pOk) {
  return pickElements<std::string>(aData, pOk, [](const JSONNode& el, std::vector<std::string>& out) {
    if (el.isString()) out.push_back(el.asString());
  });
}

Dictionary<std::string, int> MyJsonObject::JsonObject2Dic(const JSONNode& aData, bool* pOk) {
  Dictionary<std::string, int> dic;
  if (!aData.isObject()) {
    logWarning("the array parameter is null!");
    return dic;
  }
  dic.reserve(aData.size());
  for (const auto& [name, member] : aData.members()) {
    if (member.isNone()) {
      logWarning("cannot read the dictionary: a member is null (member " + name + ")");
      if (pOk) *pOk = false;
      return {};
    }
    // Costs only this entry and leaves pOk as it was: {"a": 1, "b": "x"} keeps a, whereas {"a": 1,
    // "b": null} gives an empty dictionary and a false flag.
    if (!member.isInt()) {
      logWarning("the value is not a integer, cannot handle it...");
      continue;
    }
    if (!dic.add(name, member.asInt())) logWarning("already have a same key: " + name);
  }
  return dic;
}
