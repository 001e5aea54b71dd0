/*
 * Turns the server's arguments into settings, or into a usage or error text for the caller.
 * Options are read from left to right into the caller's structure, and the listen address is split
 * into host and port only after all of them.
 */
#include "server/command_line.h"

namespace wm::server {

namespace {

const char* const kUsage =
    "usage: waymarket-server [--listen HOST:PORT] [--db FILE] [--outbox DIR] [--config FILE]\n"
    "  --listen  address to serve on (default 127.0.0.1:8787)\n"
    "  --db      SQLite database (default waymarket.db)\n"
    "  --outbox  folder the e-mails are written to (default outbox)\n"
    "  --config  settings file (JSON; default: built-in settings)\n"
    "  --help    this text\n";

// Splits at the last colon, so "[::1]:8787" gives host "::1" and port 8787. An empty host is
// refused.
bool splitHostPort(const std::string& text, std::string& host, int& port) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string portText = text.substr(colon + 1);
  // Five digits at most keep stoi within range; 99999 still parses and fails the range check
  // below.
  if (portText.empty() || portText.size() > 5 ||
      portText.find_first_not_of("0123456789") != std::string::npos)
    return false;
  port = std::stoi(portText);
  return port > 0 && port < 65536;
}

CommandLineResult refuse(const std::string& what) {
  return CommandLineResult{2, {}, "waymarket-server: " + what + "\n" + kUsage};
}

}  // namespace

// Options not given keep the values already in line, and a repeated option keeps its last value.
CommandLineResult parseCommandLine(const std::vector<std::string>& args, CommandLine& line) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") return CommandLineResult{0, kUsage, {}};
    std::string* target = arg == "--listen"   ? &line.listen
                          : arg == "--db"     ? &line.dbPath
                          : arg == "--outbox" ? &line.outboxDir
                          : arg == "--config" ? &line.config
                                              : nullptr;
    if (!target) return refuse("unknown option " + arg);
    // Whatever follows an option is its value, even if it starts with dashes.
    if (i + 1 >= args.size()) return refuse(arg + " needs a value");
    *target = args[++i];
  }
  if (!splitHostPort(line.listen, line.host, line.port))
    return refuse("--listen wants HOST:PORT, not " + line.listen);
  return {};
}

}  // namespace wm::server
