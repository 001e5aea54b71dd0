// waymarket-server: the game server. Options: --listen host:port, --db, --outbox, --config, --help.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "server/command_line.h"
#include "server/game_server.h"

int main(int argc, char** argv) {
  wm::server::CommandLine line;
  const auto parsed = wm::server::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), line);
  std::fputs(parsed.out.c_str(), stdout);
  std::fputs(parsed.err.c_str(), stderr);
  if (parsed.exitCode >= 0) return parsed.exitCode;
  const std::string listen = line.listen;
  const std::string host = line.host;
  const int port = line.port;
  const std::string config = line.config;
  wm::server::ServerOptions options;
  options.dbPath = line.dbPath;
  options.outboxDir = line.outboxDir;
  std::string error;
  if (!config.empty()) {
    auto settings = wm::server::Settings::load(config, error);
    if (!settings) {
      std::fprintf(stderr, "waymarket-server: %s\n", error.c_str());
      return 1;
    }
    for (const std::string& warning : settings->warnings)
      std::fprintf(stderr, "waymarket-server: warning: %s: %s\n", config.c_str(), warning.c_str());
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
  // The port first: a server that cannot serve creates no database or outbox.
  if (server->bind(host, port, &error) < 0) {
    std::fprintf(stderr, "waymarket-server: cannot listen on %s: %s\n", listen.c_str(), error.c_str());
    return 1;
  }
  if (!server->open(error)) {
    std::fprintf(stderr, "waymarket-server: %s\n", error.c_str());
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
