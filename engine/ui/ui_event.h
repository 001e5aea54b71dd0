#pragma once
// A list of callbacks fired together (button clicks, value changes).
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void addListener(Listener l) { listeners_.push_back(std::move(l)); }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  // Listeners added while firing wait for the next time.
  void invoke(Args... args) const {
    const std::vector<Listener> copy = listeners_;
    for (const auto& l : copy)
      if (l) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
