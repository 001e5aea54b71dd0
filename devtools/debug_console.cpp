/*
 * Collects log messages into a short queue and shows them in one text label. The listener exists
 * from activation until deactivation, removal or destruction; it appends a line, drops the oldest
 * beyond MAX_LINES and sets bDirty_. The frame callback rebuilds the label's text when that flag
 * is set, so a burst of messages between two frames costs one rebuild.
 */
#include "devtools/debug_console.h"

#include "engine/log_listeners.h"
#include "engine/ui/graphic.h"

void DebugConsole::onActivated() {
  // A repeated activation must not add a second listener, which would queue every message twice.
  if (listener_) return;
  engine::Ref<DebugConsole> self(this);
  listener_ =
      engine::log_listeners::add([self](engine::LogLevel level, engine::LogColor, std::string_view msg) {
        // The listener holds a Ref rather than a bare pointer, and drops the message when the
        // console is gone.
        DebugConsole* c = self.get();
        if (!c) return;
        const char* prefix = level == engine::LogLevel::Warning ? "[warning] "
                             : level == engine::LogLevel::Error ? "[error] "
                                                                : "";
        // One screen line a message: the first line of a long dump is enough to see it came.
        std::string line = prefix + std::string(msg.substr(0, msg.find('\n')));
        c->lines_.push_back(std::move(line));
        while (static_cast<int>(c->lines_.size()) > MAX_LINES) c->lines_.pop_front();
        c->bDirty_ = true;
      });
}

void DebugConsole::stopListening() {
  if (listener_) engine::log_listeners::remove(listener_);
  listener_ = 0;
}

void DebugConsole::onDeactivated() {
  stopListening();
}

void DebugConsole::onRemoved() {
  stopListening();
}

void DebugConsole::onFrame() {
  if (!bDirty_) return;
  bDirty_ = false;
  engine::Text* t = label.get();
  if (!t) return;
  std::string text;
  for (const auto& l : lines_) {
    if (!text.empty()) text += '\n';
    text += l;
  }
  t->setText(text);
}
