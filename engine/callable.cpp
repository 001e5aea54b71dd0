/*
 * Calls methods by name on components, with an int or a text argument, through the call table each
 * component offers. Tables link to a parent table, and the lookup climbs that chain. A call can go
 * to one component, to all components of an object, or to an object and its ancestors; the result
 * tells whether a receiver was found.
 */
#include "engine/callable.h"

#include "engine/log.h"
#include "engine/object.h"

namespace engine {

// The nearest table wins, so an entry in a derived class's table hides one of the same name
// further up.
const CallTableBase::Invoker* CallTableBase::find(std::string_view name) const {
  for (const CallTableBase* t = this; t; t = t->parent_) {
    auto it = t->entries_.find(name);
    if (it != t->entries_.end()) return &it->second;
  }
  return nullptr;
}

const CallTableBase::TextInvoker* CallTableBase::findText(std::string_view name) const {
  for (const CallTableBase* t = this; t; t = t->parent_) {
    auto it = t->textEntries_.find(name);
    if (it != t->textEntries_.end()) return &it->second;
  }
  return nullptr;
}

namespace {

// Calls on every component present when the call began; one removed meanwhile is skipped.
template <class Lookup, class Call>
bool callOnComponents(GameObject& target, Lookup lookup, Call call) {
  std::vector<Ref<Component>> comps;
  // Collected as Refs before the first call, since a called method may add or remove components.
  for (size_t i = 0; i < target.componentCount(); ++i) comps.emplace_back(target.componentAt(i));
  bool any = false;
  for (const auto& r : comps) {
    Component* c = r.get();
    if (!c) continue;
    const CallTableBase* table = c->callTable();
    if (!table) continue;
    if (auto* inv = lookup(*table)) {
      // Finding the method counts as received, whatever the call then does.
      any = true;
      guardedCall("call by name", c, [&] { call(*inv, *c); });
    }
  }
  return any;
}

void warnUnknown(const GameObject& target, std::string_view method) {
  Log::warning("no receiver for '" + std::string(method) + "' on '" + target.path() + "'");
}

}  // namespace

bool callByName(GameObject& target, std::string_view method, int arg, bool requireReceiver) {
  const bool any = callOnComponents(
      target, [&](const CallTableBase& t) { return t.find(method); },
      [&](const CallTableBase::Invoker& inv, Component& c) { inv(c, arg); });
  if (!any && requireReceiver) warnUnknown(target, method);
  return any;
}

bool callByName(GameObject& target, std::string_view method, const std::string& text, bool requireReceiver) {
  const bool any = callOnComponents(
      target, [&](const CallTableBase& t) { return t.findText(method); },
      [&](const CallTableBase::TextInvoker& inv, Component& c) { inv(c, text); });
  if (!any && requireReceiver) warnUnknown(target, method);
  return any;
}

bool callByName(Component& target, std::string_view method, int arg) {
  const CallTableBase* table = target.callTable();
  const CallTableBase::Invoker* inv = table ? table->find(method) : nullptr;
  if (!inv) {
    Log::warning("no receiver for '" + std::string(method) + "' on '" + target.name() + "'");
    return false;
  }
  guardedCall("call by name", &target, [&] { (*inv)(target, arg); });
  return true;
}

bool callByNameUpwards(GameObject& target, std::string_view method, int arg, bool requireReceiver) {
  std::vector<Ref<GameObject>> chain;
  // The ancestors are fixed before the first call, so a method that moves its object to another
  // parent does not change who is called.
  for (GameObject* o = &target; o; o = o->parent()) chain.emplace_back(o);
  bool any = false;
  for (const auto& r : chain) {
    // The call stands left of ||, so it is made even when a lower object already answered. Passing
    // false keeps each level quiet; one warning follows if no level answered.
    if (GameObject* o = r.get()) any = callByName(*o, method, arg, false) || any;
  }
  if (!any && requireReceiver) warnUnknown(target, method);
  return any;
}

}  // namespace engine
