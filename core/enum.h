#pragma once
// One name table per enumeration: value <-> name. Names go into keys, saved records and texts,
// so each enum declares its table once, right beside itself:
//
//   struct Item {
//     enum class Kind { Unknown = 0, Mineral = 1, Animal = 2 };
//     WM_ENUM_NAMES(Kind, Unknown, Mineral, Animal)        // inside a class
//   };
//   enum class Side { Left, Right };
//   WM_ENUM_NAMES_FREE(Side, Left, Right)                  // at namespace scope
//
// Lookups search the declared values in ascending order of their numbers.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumEntry {
  E value;
  const char* name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  wmEnumEntries(e);
};

namespace enums {

template <NamedEnum E>
constexpr auto sortedEntries() {
  auto entries = wmEnumEntries(E{});
  // Stable insertion sort: constexpr, and the tables are short.
  using U = std::underlying_type_t<E>;
  for (size_t i = 1; i < entries.size(); ++i) {
    for (size_t j = i; j > 0 && static_cast<U>(entries[j].value) < static_cast<U>(entries[j - 1].value);
         --j) {
      auto t = entries[j];
      entries[j] = entries[j - 1];
      entries[j - 1] = t;
    }
  }
  return entries;
}

// The declared values in ascending order of their numbers.
template <NamedEnum E>
inline constexpr auto kEntries = sortedEntries<E>();

template <class E>
constexpr int toInt(E v) {
  static_assert(std::is_enum_v<E>, "T must be an enumerated type");
  return static_cast<int>(v);
}

template <NamedEnum E>
constexpr bool isDefined(E v) {
  for (const auto& e : kEntries<E>)
    if (e.value == v) return true;
  return false;
}

// The declared name, or "" for a value the enum does not declare.
template <NamedEnum E>
constexpr std::string_view name(E v) {
  for (const auto& e : kEntries<E>)
    if (e.value == v) return e.name;
  return {};
}

// The declared name, or the value's number for an undeclared value.
template <NamedEnum E>
std::string toString(E v) {
  std::string_view n = name(v);
  if (!n.empty()) return std::string(n);
  return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(v)));
}

// Exact, case-sensitive name lookup; false when no declared value has that name.
template <NamedEnum E>
constexpr bool fromName(std::string_view text, E& out) {
  for (const auto& e : kEntries<E>) {
    if (text == e.name) {
      out = e.value;
      return true;
    }
  }
  return false;
}

// The first declared value with that number; false when none has it.
template <NamedEnum E>
constexpr bool fromInt(long long num, E& out) {
  for (const auto& e : kEntries<E>) {
    if (static_cast<long long>(static_cast<std::underlying_type_t<E>>(e.value)) == num) {
      out = e.value;
      return true;
    }
  }
  return false;
}

}  // namespace enums

// Macro plumbing: apply a macro to every argument (C++20 __VA_OPT__ recursion, up to 256 names).
#define WM_ENUM_PARENS ()
#define WM_ENUM_EXPAND(...) WM_ENUM_EXPAND4(WM_ENUM_EXPAND4(WM_ENUM_EXPAND4(WM_ENUM_EXPAND4(__VA_ARGS__))))
#define WM_ENUM_EXPAND4(...) WM_ENUM_EXPAND3(WM_ENUM_EXPAND3(WM_ENUM_EXPAND3(WM_ENUM_EXPAND3(__VA_ARGS__))))
#define WM_ENUM_EXPAND3(...) WM_ENUM_EXPAND2(WM_ENUM_EXPAND2(WM_ENUM_EXPAND2(WM_ENUM_EXPAND2(__VA_ARGS__))))
#define WM_ENUM_EXPAND2(...) WM_ENUM_EXPAND1(WM_ENUM_EXPAND1(WM_ENUM_EXPAND1(WM_ENUM_EXPAND1(__VA_ARGS__))))
#define WM_ENUM_EXPAND1(...) __VA_ARGS__
#define WM_ENUM_FOR_EACH(macro, ...) __VA_OPT__(WM_ENUM_EXPAND(WM_ENUM_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define WM_ENUM_FOR_EACH_HELPER(macro, a1, ...) \
  macro(a1) __VA_OPT__(WM_ENUM_FOR_EACH_AGAIN WM_ENUM_PARENS(macro, __VA_ARGS__))
#define WM_ENUM_FOR_EACH_AGAIN() WM_ENUM_FOR_EACH_HELPER
#define WM_ENUM_ENTRY(n) EnumEntry<WmEnumT>{WmEnumT::n, #n},

// Declares the name table of enum E inside the class that declares E.
#define WM_ENUM_NAMES(E, ...)                                        \
  friend constexpr auto wmEnumEntries(E) {                           \
    using WmEnumT = E;                                               \
    return std::array{WM_ENUM_FOR_EACH(WM_ENUM_ENTRY, __VA_ARGS__)}; \
  }

// Declares the name table of enum E at namespace scope (same namespace as E).
#define WM_ENUM_NAMES_FREE(E, ...)                                   \
  constexpr auto wmEnumEntries(E) {                                  \
    using WmEnumT = E;                                               \
    return std::array{WM_ENUM_FOR_EACH(WM_ENUM_ENTRY, __VA_ARGS__)}; \
  }
