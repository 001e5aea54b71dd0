/*
 * Logs from two threads at once, then checks that the capture got both threads' lines unbroken
 * while a listener heard just the thread that added it.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/log_listeners.h"

namespace {

// Saves are written on a worker thread, and its failures are logged from there.
TEST(LogTest, AnotherThreadsLinesArriveWholeAndOnlyThisThreadsListenersHearThisThread) {
  int heard = 0;
  // Added on the main thread, so the worker's lines must not raise the count; heard therefore
  // needs no lock.
  const int id =
      engine::log_listeners::add([&heard](engine::LogLevel, engine::LogColor, std::string_view) { ++heard; });
  engine::LogCapture log;
  constexpr int kLines = 400;
  std::thread worker([] {
    for (int i = 0; i < kLines; ++i) engine::Log::warning("worker line");
  });
  for (int i = 0; i < kLines; ++i) engine::Log::warning("main line");
  worker.join();
  engine::log_listeners::remove(id);

  // Read after the join, when no thread is writing any more.
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 2 * kLines);
  EXPECT_EQ(heard, kLines);
  int lines = 0;
  size_t at = 0;
  const std::string& text = log.text();
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    // Each line must end in a newline, the last one too; text mixed from both threads would fail
    // the comparison below.
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(at, end - at);
    EXPECT_TRUE(line == "worker line" || line == "main line") << line;
    ++lines;
    at = end + 1;
  }
  EXPECT_EQ(lines, 2 * kLines);
}

}  // namespace
