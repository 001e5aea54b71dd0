#pragma once
// The server's command line: --listen HOST:PORT, --db, --outbox, --config, --help.
#include <string>
#include <vector>

namespace wm::server {

struct CommandLine {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::string listen = "127.0.0.1:8787";
  std::string dbPath = "waymarket.db";
  std::string outboxDir = "outbox";
  std::string config;
};

struct CommandLineResult {
  // -1: go on and serve; otherwise the exit status.
  int exitCode = -1;
  std::string out;  // for standard output (--help)
  std::string err;  // for standard error (what was wrong, then the usage)
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args, CommandLine& line);

}  // namespace wm::server
