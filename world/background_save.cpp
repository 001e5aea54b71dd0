/*
 * Runs one detached worker that takes a list of files from a single waiting slot, encodes and
 * writes them, and leaves an outcome for each. The main thread fills the slot with save and
 * collects outcomes with poll or wait, which run the callbacks. The mutex guards the slot, the
 * writing flag, the paths and the outcomes, which both threads touch.
 */
#include "world/background_save.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "core/aes.h"
#include "core/codec.h"
#include "core/const.h"
#include "engine/app.h"
#include "engine/files.h"

namespace {

struct Outcome {
  std::function<void(bool, const std::string&)> done;
  bool ok = false;
  std::string error;
};

struct State {
  std::mutex m;
  std::condition_variable wake;  // the worker: a save is waiting
  std::condition_variable idle;  // the waiters: a save has ended
  std::optional<std::vector<BackgroundSave::File>> waiting;
  bool writing = false;
  std::vector<std::string> writingPaths;
  std::vector<Outcome> ended;
  bool started = false;
};

// Never destroyed: the worker may still be writing while statics go at exit (an exit handler
// waits for it first).
State& st() {
  static State* s = new State();
  return *s;
}

void work() {
  State& s = st();
  std::unique_lock lock(s.m);
  for (;;) {
    s.wake.wait(lock, [&] { return s.waiting.has_value(); });
    std::vector<BackgroundSave::File> files = std::move(*s.waiting);
    // A moved-from optional still holds a value, so without the reset the worker would keep
    // looping on an emptied list.
    s.waiting.reset();
    // The slot is emptied and the flag raised under one lock, so wait and busy cannot see a gap
    // between the two.
    s.writing = true;
    s.writingPaths.clear();
    for (const BackgroundSave::File& f : files) s.writingPaths.push_back(f.path);
    lock.unlock();
    std::vector<Outcome> out;
    for (BackgroundSave::File& f : files) {
      Outcome o;
      o.done = std::move(f.done);
      std::string bytes;
      if (BackgroundSave::encode(f.tree, bytes, o.error)) {
        o.ok = engine::Files::write(f.path, bytes);
        if (!o.ok) o.error = engine::Files::lastError();
      }
      out.push_back(std::move(o));
    }
    lock.lock();
    // Outcomes go in under the same lock that clears the flag, so a waiter woken by `idle` finds
    // them there.
    for (Outcome& o : out) s.ended.push_back(std::move(o));
    s.writing = false;
    s.writingPaths.clear();
    s.idle.notify_all();
  }
}

void start() {
  State& s = st();
  // Read and set without the lock, so save must be called from one thread.
  if (s.started) return;
  s.started = true;
  std::thread(work).detach();
  std::atexit([] { BackgroundSave::wait(); });
  engine::FrameHooks::install(engine::FramePhase::EndOfFrame, "world.saves", [] { BackgroundSave::poll(); });
  engine::FrameHooks::installReset("world.saves.reset", [] { BackgroundSave::wait(); });
  engine::FrameHooks::installShutdown("world.saves.shutdown", [] { BackgroundSave::wait(); });
}

void report(std::vector<Outcome> list) {
  for (Outcome& o : list)
    if (o.done) o.done(o.ok, o.error);
}

}  // namespace

bool BackgroundSave::encode(const JSONNode& tree, std::string& out, std::string& error) {
  const std::optional<std::string> packed = StringUtilsCodec::compress(tree.dump());
  // Compression comes before the cipher because enciphered bytes hardly compress. If it fails,
  // `cipher` is empty too, and `packed` tells which step went wrong. `out` is set only on success.
  const std::optional<std::string> cipher = packed ? AES::Encrypt(*packed, Const::PRIVATE_KEY) : std::nullopt;
  if (!cipher) {
    error = packed ? "cannot encipher the record" : "cannot compress the record";
    return false;
  }
  out = std::move(*cipher);
  return true;
}

void BackgroundSave::save(std::vector<File> files) {
  State& s = st();
  start();
  {
    std::lock_guard lock(s.m);
    s.waiting = std::move(files);
  }
  s.wake.notify_one();
  // The replaced save never reaches its files and reports nothing: its newer snapshot holds all
  // it held and reports for it.
}

void BackgroundSave::wait() {
  State& s = st();
  std::vector<Outcome> list;
  {
    std::unique_lock lock(s.m);
    s.idle.wait(lock, [&] { return !s.waiting && !s.writing; });
    list.swap(s.ended);
  }
  // Reported after the lock is released, so a callback can call save, which takes the same mutex,
  // without a deadlock.
  report(std::move(list));
}

void BackgroundSave::poll() {
  State& s = st();
  std::vector<Outcome> list;
  {
    std::lock_guard lock(s.m);
    list.swap(s.ended);
  }
  report(std::move(list));
}

bool BackgroundSave::busy() {
  State& s = st();
  std::lock_guard lock(s.m);
  return s.waiting.has_value() || s.writing;
}

std::vector<std::string> BackgroundSave::pendingPaths() {
  State& s = st();
  std::lock_guard lock(s.m);
  // A path can appear twice, once as being written and once as waiting.
  std::vector<std::string> paths = s.writingPaths;
  if (s.waiting)
    for (const File& f : *s.waiting) paths.push_back(f.path);
  return paths;
}
