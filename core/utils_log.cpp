/*
 * Builds log lines from templates, weights, JSON nodes and type names. The list methods write a
 * header with the element count and then one line per element through log; a null list gives a
 * warning instead.
 */
#include "core/utils_log.h"

#include <cxxabi.h>

#include <cstdlib>

std::string demangledTypeName(const std::type_info& type) {
  int status = 0;
  char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string s = (status == 0 && out) ? out : type.name();
  // The demangler allocates its result with malloc, so it is freed here, after the copy into s. On
  // failure s holds the raw name and freeing null does nothing.
  std::free(out);
  return s;
}

#include "core/json_node.h"

void MyUtilsLog::log(std::string_view str, std::string_view colorHex) {
  log(MyUtilsFormat::buildColorfulText(str, colorHex));
}

// Replaces {0}, {1} and so on with the arguments; inserted text is not scanned again. Anything
// else in braces stays as written: with the arguments a and b, "{1}-{0}-{2}" gives "b-a-{2}".
std::string MyUtilsLog::format(std::string_view fmt, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(fmt.size());
  size_t i = 0;
  while (i < fmt.size()) {
    if (fmt[i] == '{') {
      size_t close = fmt.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = fmt.substr(i + 1, close - i - 1);
        // The limit of six digits keeps stoul from throwing on a huge number.
        bool numeric = digits.size() <= 6 &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (numeric) {
          size_t index = std::stoul(std::string(digits));
          if (index < args.size()) {
            out += args[index];
            i = close + 1;
            continue;
          }
        }
      }
    }
    out += fmt[i++];
  }
  return out;
}

void MyUtilsLog::logHeader(std::string_view kind, size_t count) {
  log("---------------------- log " + std::string(kind) + "[" + std::to_string(count) +
      "] -------------------------");
}

void MyUtilsLog::logWeightArray(const std::vector<int>* array) {
  if (!array) {
    logWarning("the list object is null!");
    return;
  }
  logHeader("weight array", array->size());
  if (array->empty()) return;
  // Summed in a wider type, so large weights do not overflow an int. Weights 1 and 3 give a sum of
  // 4 and chances of 25 and 75 percent.
  long long sum = 0;
  for (int w : *array) sum += w;
  for (size_t i = 0; i < array->size(); ++i) {
    const int w = (*array)[i];
    // All-zero weights would divide by zero: every chance reads 0 then.
    const float chance = sum != 0 ? static_cast<float>(w) * 100.0f / static_cast<float>(sum) : 0.0f;
    log("[" + std::to_string(i) + "] = " + std::to_string(w) +
        ", chance = " + MyUtilsFormat::formatFloatFixed(chance, 1) + "%");
  }
}

void MyUtilsLog::logJsonArray(const std::vector<JSONNode>* list) {
  if (!list) {
    logWarning("the list object is null!");
    return;
  }
  logHeader("json array", list->size());
  for (const auto& node : *list) log(node.dump());
}
