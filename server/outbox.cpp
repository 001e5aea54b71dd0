/*
 * Turns a message into one .eml file: the text goes to a hidden temporary file, is synced, and
 * only then is renamed to its final name.
 */
#include "server/outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "server/protocol.h"
#include "server/util.h"

namespace wm::server {

namespace {

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool Outbox::send(const std::string& to, const std::string& subject, const std::string& body,
                  std::int64_t now, const std::string& kind) const {
  std::string stamp = protocol::formatTimestamp(now);
  std::string compact;
  for (char c : stamp)
    if (c >= '0' && c <= '9') compact.push_back(c);
  // The digits of the time come first, so names sort by time: "2024-03-05 07:08:09" gives
  // 20240305070809. The random part separates messages of the same second and kind.
  const std::string name = compact + "-" + kind + "-" + randomHex(6) + ".eml";
  const std::string finalPath = dir_ + "/" + name;
  const std::string tmpPath = dir_ + "/." + name + ".tmp";

  const std::string text = "To: " + to + "\r\nSubject: " + subject + "\r\nDate: " + stamp +
                           " +0000\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + body;
  const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The sync comes before the rename, so the final name is not given to data still waiting to
  // reach the disk.
  const bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(tmpPath.c_str(), finalPath.c_str()) != 0) {
    ::unlink(tmpPath.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself durable. It is best effort: the message is already
  // in place, so a failure here still returns true.
  const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace wm::server
