#pragma once
// Calls by name, for buttons, menus and animation events. A class lists its callable members in
// one table and returns it from Component::callTable():
//
//   const engine::CallTableBase* callTable() const override {
//     static const engine::CallTable<MyDialog> table(BaseDialog::callTableOf(), {
//         {"doClose", &MyDialog::doClose},          // void doClose(int)
//         {"doRefresh", &MyDialog::doRefresh}});    // void doRefresh() also accepted
//     return &table;
//   }
//
// A table may name a parent table (the base class's); lookups fall through to it.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

class CallTableBase {
 public:
  using Invoker = std::function<void(Component&, int)>;
  using TextInvoker = std::function<void(Component&, const std::string&)>;

  explicit CallTableBase(const CallTableBase* parent) : parent_(parent) {}
  virtual ~CallTableBase() = default;
  const Invoker* find(std::string_view name) const;
  const TextInvoker* findText(std::string_view name) const;

 protected:
  std::map<std::string, Invoker, std::less<>> entries_;
  std::map<std::string, TextInvoker, std::less<>> textEntries_;

 private:
  const CallTableBase* parent_;
};

template <class T>
class CallTable : public CallTableBase {
 public:
  // One entry: a member taking an int, a member taking nothing (the argument is dropped) or a
  // member taking a text (reached by the text calls only).
  struct Entry {
    std::string name;
    void (T::*withInt)(int) = nullptr;
    void (T::*plain)() = nullptr;
    void (T::*withText)(const std::string&) = nullptr;
    Entry(std::string n, void (T::*m)(int)) : name(std::move(n)), withInt(m) {}
    Entry(std::string n, void (T::*m)()) : name(std::move(n)), plain(m) {}
    Entry(std::string n, void (T::*m)(const std::string&)) : name(std::move(n)), withText(m) {}
  };

  CallTable(std::initializer_list<Entry> entries) : CallTable(nullptr, entries) {}
  CallTable(const CallTableBase* parent, std::initializer_list<Entry> entries) : CallTableBase(parent) {
    for (const Entry& e : entries) {
      if (e.withInt) {
        auto m = e.withInt;
        entries_[e.name] = [m](Component& c, int a) { (static_cast<T&>(c).*m)(a); };
      } else if (e.plain) {
        auto m = e.plain;
        entries_[e.name] = [m](Component& c, int) { (static_cast<T&>(c).*m)(); };
        textEntries_[e.name] = [m](Component& c, const std::string&) { (static_cast<T&>(c).*m)(); };
      } else if (e.withText) {
        auto m = e.withText;
        textEntries_[e.name] = [m](Component& c, const std::string& s) { (static_cast<T&>(c).*m)(s); };
      }
    }
  }
};

// Calls `method` with `arg` on every component of `target` that lists it. Without any receiver it
// logs a warning (unless requireReceiver is false) and returns false.
bool callByName(GameObject& target, std::string_view method, int arg, bool requireReceiver = true);
bool callByName(GameObject& target, std::string_view method, const std::string& text,
                bool requireReceiver = true);
// On one component only.
bool callByName(Component& target, std::string_view method, int arg);
// On the object and then each ancestor.
bool callByNameUpwards(GameObject& target, std::string_view method, int arg, bool requireReceiver = true);

}  // namespace engine
