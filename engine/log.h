#pragma once
// The one log sink: levels and colours. A password, token or key is never passed here.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };
enum class LogColor { None, Green, Purple, Orange, Red, Yellow, Cyan };

class Log {
 public:
  using Sink = std::function<void(LogLevel, LogColor, std::string_view)>;

  static void write(LogLevel level, std::string_view message, LogColor color = LogColor::None);
  static void info(std::string_view message) { write(LogLevel::Info, message); }
  static void warning(std::string_view message) { write(LogLevel::Warning, message); }
  static void error(std::string_view message) { write(LogLevel::Error, message); }

  // Replaces the sink (tests capture messages); nullptr restores the terminal sink.
  static void setSink(Sink sink);
  // Messages below this level are dropped.
  static void setMinLevel(LogLevel level);
};

// Captures log lines for one scope, for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& text() const { return text_; }
  bool contains(std::string_view part) const { return text_.find(part) != std::string::npos; }
  int count(LogLevel level) const;
  void clear();

 private:
  std::string text_;
  int counts_[4] = {0, 0, 0, 0};
};

}  // namespace engine
