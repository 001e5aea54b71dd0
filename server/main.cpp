// waymarket-server: the game server. Options: --listen host:port, --db, --outbox, --config.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "server/game_server.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: waymarket-server [--listen HOST:PORT] [--db FILE] [--outbox DIR] [--config FILE]\n"
               "  --listen  address to serve on (default 127.0.0.1:8787)\n"
               "  --db      SQLite database (default waymarket.db)\n"
               "  --outbox  folder the e-mails are written to (default outbox)\n"
               "  --config  settings file (JSON; default: built-in settings)\n");
}

bool splitHostPort(const std::string& text, std::string& host, int& port) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string portText = text.substr(colon + 1);
  if (portText.empty() || portText.size() > 5 ||
      portText.find_first_not_of("0123456789") != std::string::npos)
    return false;
  port = std::stoi(portText);
  return port > 0 && port < 65536;
}

}  // namespace

int main(int argc, char** argv) {
  std::string listen = "127.0.0.1:8787";
  wm::server::ServerOptions options;
  options.dbPath = "waymarket.db";
  options.outboxDir = "outbox";
  std::string config;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    }
    if (i + 1 >= argc || (arg != "--listen" && arg != "--db" && arg != "--outbox" && arg != "--config")) {
      usage();
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--listen")
      listen = value;
    else if (arg == "--db")
      options.dbPath = value;
    else if (arg == "--outbox")
      options.outboxDir = value;
    else
      config = value;
  }
  std::string host;
  int port = 0;
  if (!splitHostPort(listen, host, port)) {
    std::fprintf(stderr, "waymarket-server: --listen wants HOST:PORT, not %s\n", listen.c_str());
    return 2;
  }
  std::string error;
  if (!config.empty()) {
    auto settings = wm::server::Settings::load(config, error);
    if (!settings) {
      std::fprintf(stderr, "waymarket-server: %s\n", error.c_str());
      return 1;
    }
    options.settings = std::move(*settings);
  }

  // Signals are taken by one thread with sigwait, so the stop runs outside a signal handler.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  auto server = wm::server::GameServer::create(std::move(options), error);
  if (!server) {
    std::fprintf(stderr, "waymarket-server: %s\n", error.c_str());
    return 1;
  }
  if (server->bind(host, port) < 0) {
    std::fprintf(stderr, "waymarket-server: cannot listen on %s\n", listen.c_str());
    return 1;
  }
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&signals, &sig);
    std::fprintf(stderr, "waymarket-server: stopping\n");
    server->stop();
  });
  std::fprintf(stderr, "waymarket-server: serving on %s (e-mail links: %s)\n", listen.c_str(),
               server->publicUrl().c_str());
  const bool ok = server->listen();
  if (stopper.joinable()) {
    // listen() may end on its own; wake the stopper so it can finish.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  }
  return ok ? 0 : 1;
}
