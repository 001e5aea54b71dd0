/*
 * A message goes first to the listeners added by the calling thread, then to the installed sink
 * or, without one, to the terminal. The minimum level filters just when no sink is installed; a
 * sink sees every message. One mutex guards the shared variables and stays locked while listeners
 * and sinks run.
 */
#include "engine/log.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log_level.h"
#include "engine/log_listeners.h"

namespace engine {
namespace {
// The save worker logs too: one line at a time. Recursive: a listener may log.
std::recursive_mutex gMutex;
Log::Sink gSink;
LogLevel gMinLevel = LogLevel::Info;
struct Listener {
  int id;
  Log::Sink sink;
  std::thread::id thread;  // listeners touch their own thread's objects: only its lines reach them
};
std::vector<Listener> gListeners;
int gNextListener = 1;
// Set while listeners run, so a line logged by a listener skips the listeners instead of
// recursing. Other threads wait at the mutex and do not see it set.
bool gInListener = false;

const char* colorCode(LogColor c) {
  switch (c) {
    case LogColor::Green:
      return "\033[32m";
    case LogColor::Purple:
      return "\033[35m";
    case LogColor::Orange:
      return "\033[38;5;208m";
    case LogColor::Red:
      return "\033[31m";
    case LogColor::Yellow:
      return "\033[33m";
    case LogColor::Cyan:
      return "\033[36m";
    case LogColor::None:
      break;
  }
  return "";
}

void terminalSink(LogLevel level, LogColor color, std::string_view message) {
  // Checked once; output redirected to a file gets no escape codes.
  static const bool tty = isatty(fileno(stderr));
  const char* prefix = level == LogLevel::Warning ? "[warning] " : level == LogLevel::Error ? "[error] " : "";
  if (color == LogColor::None && level == LogLevel::Warning) color = LogColor::Yellow;
  if (color == LogColor::None && level == LogLevel::Error) color = LogColor::Red;
  if (tty && color != LogColor::None) {
    std::fprintf(stderr, "%s%s%.*s\033[0m\n", colorCode(color), prefix, static_cast<int>(message.size()),
                 message.data());
  } else {
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  }
}
}  // namespace

void Log::write(LogLevel level, std::string_view message, LogColor color) {
  std::lock_guard lock(gMutex);
  if (!gListeners.empty() && !gInListener && (gSink || level >= gMinLevel)) {
    gInListener = true;
    // A copy: a listener may remove itself.
    const auto listeners = gListeners;
    const std::thread::id self = std::this_thread::get_id();
    for (const Listener& l : listeners)
      if (l.thread == self) l.sink(level, color, message);
    gInListener = false;
  }
  if (gSink) {
    gSink(level, color, message);
    return;
  }
  if (level < gMinLevel) return;
  terminalSink(level, color, message);
}

void Log::setSink(Sink sink) {
  std::lock_guard lock(gMutex);
  gSink = std::move(sink);
}
void Log::setMinLevel(LogLevel level) {
  std::lock_guard lock(gMutex);
  gMinLevel = level;
}
int log_listeners::add(Log::Sink listener) {
  std::lock_guard lock(gMutex);
  // Binds the listener to the calling thread, so add() must run on the thread whose messages it
  // wants.
  gListeners.push_back({gNextListener, std::move(listener), std::this_thread::get_id()});
  return gNextListener++;
}
void log_listeners::remove(int id) {
  std::lock_guard lock(gMutex);
  std::erase_if(gListeners, [id](const Listener& e) { return e.id == id; });
}
bool logEnabled(LogLevel level) {
  std::lock_guard lock(gMutex);
  // Must match the test in write(), or callers would skip lines that a sink would get.
  return gSink || level >= gMinLevel;
}

LogCapture::LogCapture() {
  Log::setSink([this](LogLevel level, LogColor, std::string_view message) {
    // counts_ has one slot per LogLevel, Debug 0 to Error 3; a new level needs a larger array.
    counts_[static_cast<int>(level)]++;
    text_.append(message);
    text_.push_back('\n');
  });
}
LogCapture::~LogCapture() {
  // Goes back to the terminal, not to a sink installed before, so captures do not nest.
  Log::setSink(nullptr);
}
int LogCapture::count(LogLevel level) const {
  return counts_[static_cast<int>(level)];
}
void LogCapture::clear() {
  text_.clear();
  for (int& c : counts_) c = 0;
}

}  // namespace engine
