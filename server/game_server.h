#pragma once
// waymarket-server: the game's HTTP protocol over SQLite storage.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/settings.h"

namespace httplib {
class Server;
}

namespace wm::server {

class Database;
class Outbox;
class TokenCipher;

struct ServerOptions {
  std::string dbPath;
  std::string outboxDir;
  Settings settings;
  // The server's UTC clock in Unix seconds; tests fix it.
  std::function<std::int64_t()> clock;
  // Where log lines go (one line per call, no trailing newline); empty: standard error.
  std::function<void(std::string_view)> log;
};

class GameServer {
 public:
  // The server, with nothing on disk yet (see open()): one that cannot take its port leaves no
  // database, key or outbox behind. Nothing fails here now; `error` stays for the callers.
  static std::unique_ptr<GameServer> create(ServerOptions options, std::string& error);
  ~GameServer();

  // Binds the listening socket; port 0 picks a free one. Gives the port, or -1 with the reason in
  // `error` (a port in use among them: no two servers ever share one).
  int bind(const std::string& host, int port, std::string* error = nullptr);
  // Opens (creating when missing) the database, the key and the outbox; call after bind(). False,
  // with the reason in `error`, when one of them fails. Idempotent.
  bool open(std::string& error);
  // Serves until stop(); call after bind(). Opens the files first when open() was not called.
  bool listen();
  void stop();

  int port() const { return port_; }
  // Root the e-mail links point to.
  const std::string& publicUrl() const { return publicUrl_; }

  struct Impl;

 private:
  GameServer() = default;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = -1;
  std::atomic<bool> listening_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> returned_{false};
  std::string publicUrl_;
};

}  // namespace wm::server
