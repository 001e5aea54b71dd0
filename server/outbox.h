#pragma once
// E-mails are files in the outbox folder; a mail transfer agent, or the developer, takes them from there.
#include <cstdint>
#include <string>

namespace wm::server {

class Outbox {
 public:
  explicit Outbox(std::string dir) : dir_(std::move(dir)) {}

  // Writes one message atomically (a reader never sees half a file); false when it cannot.
  bool send(const std::string& to, const std::string& subject, const std::string& body, std::int64_t now,
            const std::string& kind) const;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace wm::server
