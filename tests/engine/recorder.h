#pragma once
// A component that writes every engine call it receives into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  void onCreated() override { note("created"); }
  void onStarted() override { note("started"); }
  void onFrame() override {
    note("frame");
    if (frameAction) frameAction(*this);
  }
  void onFixedStep() override { note("fixed"); }
  void onActivated() override { note("activated"); }
  void onDeactivated() override { note("deactivated"); }
  void onRemoved() override { note("removed"); }
  void onAppPause(bool paused) override { note(paused ? "pause" : "resume"); }
  void onPointerDown(const engine::PointerEvent&) override { note("down"); }
  void onPointerUp(const engine::PointerEvent&) override { note("up"); }
  void onPointerClick(const engine::PointerEvent&) override { note("click"); }

  // Runs after the frame note; a test's way to act from inside the walk.
  std::function<void(Recorder&)> frameAction;
  int value = 0;

 private:
  void note(const char* what) {
    if (journal_) journal_->push_back(tag_ + ":" + what);
  }
  Journal* journal_;
  std::string tag_;
};

// Entries of the journal that carry `what` (e.g. "frame"), in order.
inline Journal only(const Journal& j, const std::string& what) {
  Journal out;
  for (const auto& e : j) {
    if (e.size() > what.size() && e.compare(e.size() - what.size(), what.size(), what) == 0 &&
        e[e.size() - what.size() - 1] == ':')
      out.push_back(e);
  }
  return out;
}

}  // namespace enginetest
