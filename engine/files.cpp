#include "engine/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

thread_local std::string gLastError;  // saves are written on a worker thread too
bool gFailBeforeRename = false;
std::function<void(const std::string&)> gBeforeRenameHook;

bool fail(std::string what, const std::string& path, int err) {
  gLastError = std::move(what) + " " + path + ": " + std::strerror(err);
  return false;
}

std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporary files are hidden and carry this suffix so listings can leave them out.
constexpr std::string_view kTempSuffix = ".tmp";

bool isTempName(std::string_view name) {
  return name.size() > kTempSuffix.size() + 1 && name.front() == '.' &&
         name.substr(name.size() - kTempSuffix.size()) == kTempSuffix;
}

// Exactly what makeTemp creates: "." + target name + "." + six letters or digits + ".tmp".
constexpr size_t kTempRandom = 6;
bool isOwnTempName(std::string_view name) {
  if (!isTempName(name)) return false;
  std::string_view core = name.substr(1, name.size() - 1 - kTempSuffix.size());
  if (core.size() < kTempRandom + 2 || core[core.size() - kTempRandom - 1] != '.') return false;
  for (char c : core.substr(core.size() - kTempRandom))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Makes a rename or unlink inside the folder durable.
bool syncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open folder", dir, errno);
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the rename itself already happened.
  if (rc != 0 && err != EINVAL && err != EROFS) return fail("cannot sync folder", dir, err);
  return true;
}

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Creates a hidden temporary file beside `path`; returns its descriptor and fills tmpPath.
int makeTemp(const std::string& path, std::string& tmpPath) {
  std::string dir = folderOf(path);
  std::string templ =
      (dir == "/" ? std::string("/") : dir + "/") + "." + nameOf(path) + ".XXXXXX" + std::string(kTempSuffix);
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  // mkostemps creates the file with mode 0600, so nothing is readable by others before fchmod.
  int fd = ::mkostemps(buf.data(), static_cast<int>(kTempSuffix.size()), O_CLOEXEC);
  if (fd >= 0) tmpPath.assign(buf.data());
  return fd;
}

}  // namespace

const std::string& Files::lastError() {
  return gLastError;
}
void Files::setFailBeforeRenameForTest(bool failIt) {
  gFailBeforeRename = failIt;
}
void Files::setBeforeRenameHookForTest(std::function<void(const std::string& path)> hook) {
  gBeforeRenameHook = std::move(hook);
}

std::string Files::dataDir() {
  std::string dir;
  if (const char* home = std::getenv("WAYMARKET_HOME"); home && *home) {
    dir = home;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    dir = std::string(xdg) + "/waymarket";
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    dir = std::string(h) + "/.local/share/waymarket";
  } else {
    dir = "./waymarket";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  createDirs(dir);
  return dir;
}

std::string Files::dataPath(std::string_view name) {
  return dataDir() + "/" + std::string(name);
}

bool Files::write(const std::string& path, std::string_view bytes, unsigned mode) {
  std::string tmp;
  int fd = makeTemp(path, tmp);
  if (fd < 0) return fail("cannot create temporary file for", path, errno);
  auto abandon = [&](const char* what) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(what, path, err);
  };
  if (!writeAll(fd, bytes)) return abandon("cannot write");
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return abandon("cannot set mode of");
  if (::fsync(fd) != 0) return abandon("cannot sync");
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return fail("cannot close", path, err);
  }
  if (gBeforeRenameHook) gBeforeRenameHook(path);
  if (gFailBeforeRename) {
    gLastError = "simulated crash before rename of " + path;
    return false;  // the temporary file stays behind, as after a crash
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return fail("cannot rename over", path, err);
  }
  return syncDir(folderOf(path));
}

std::optional<std::string> Files::read(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fail("cannot open", path, errno);
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      fail("cannot read", path, err);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool Files::exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool Files::isFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::isDir(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t Files::size(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    fail("cannot stat", path, errno);
    return -1;
  }
  return static_cast<int64_t>(st.st_size);
}

bool Files::remove(const std::string& path) {
  if (!isFile(path)) return fail("no file", path, ENOENT);
  if (::unlink(path.c_str()) != 0) return fail("cannot delete", path, errno);
  return syncDir(folderOf(path));
}

bool Files::removeDir(const std::string& path) {
  if (!isDir(path)) return fail("no folder", path, ENOENT);
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (ec) return fail("cannot delete folder", path, ec.value());
  return syncDir(folderOf(path));
}

bool Files::rename(const std::string& from, const std::string& to, bool overwrite) {
  if (!isFile(from)) return fail("no file", from, ENOENT);
  int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), overwrite ? 0 : RENAME_NOREPLACE);
  if (rc != 0 && errno == EINVAL && !overwrite) {
    // The file system has no no-replace rename: a hard link refuses an existing name just as well.
    if (::link(from.c_str(), to.c_str()) != 0) return fail("cannot move to", to, errno);
    ::unlink(from.c_str());
    rc = 0;
  }
  if (rc != 0) return fail("cannot move to", to, errno);
  std::string a = folderOf(from), b = folderOf(to);
  bool ok = syncDir(b);
  if (a != b) ok = syncDir(a) && ok;
  return ok;
}

bool Files::replace(const std::string& from, const std::string& to, const std::string& backup) {
  if (!isFile(from)) return fail("no file", from, ENOENT);
  if (!backup.empty() && isFile(to)) {
    // Keep the old content under the backup name through a second link, so `to` never goes missing.
    std::string tmp;
    int fd = makeTemp(backup, tmp);
    if (fd < 0) return fail("cannot create temporary file for", backup, errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    if (::link(to.c_str(), tmp.c_str()) != 0) {
      // No hard links here: copy the bytes instead.
      auto old = read(to);
      if (!old || !write(backup, *old)) return false;
    } else if (::rename(tmp.c_str(), backup.c_str()) != 0) {
      int err = errno;
      ::unlink(tmp.c_str());
      return fail("cannot write backup", backup, err);
    }
  }
  return rename(from, to, true);
}

int Files::removeStaleTemps(const std::string& dir, int64_t minAgeSeconds) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  std::vector<std::string> stale;
  const int64_t now = static_cast<int64_t>(::time(nullptr));
  while (dirent* e = ::readdir(d)) {
    if (!isOwnTempName(e->d_name)) continue;
    const std::string path = dir + "/" + e->d_name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - static_cast<int64_t>(st.st_mtime) < minAgeSeconds) continue;
    stale.push_back(path);
  }
  ::closedir(d);
  int removed = 0;
  for (const auto& path : stale)
    if (::unlink(path.c_str()) == 0) ++removed;
  if (removed > 0) syncDir(dir);
  return removed;
}

bool Files::createDirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) return fail("cannot create folder", path, ec.value());
  return true;
}

// Creation time comes from statx's birth time. ctime is not a creation time (renames and chmod move it,
// so renaming a broken save would reorder the files); where the file system records no birth time we
// fall back to mtime, which for our files is the creation time too: every write replaces the file with
// a freshly created one, so a file is never modified after it first appears.
std::vector<FileEntry> Files::list(const std::string& dir) {
  std::vector<FileEntry> out;
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    fail("cannot open folder", dir, errno);
    return out;
  }
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == ".." || isTempName(name)) continue;
    std::string path = dir + "/" + name;
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT,
                STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME, &sx) != 0)
      continue;
    if (!S_ISREG(sx.stx_mode)) continue;
    FileEntry fe;
    fe.path = path;
    fe.name = name;
    fe.size = static_cast<int64_t>(sx.stx_size);
    fe.hasBirthTime = (sx.stx_mask & STATX_BTIME) != 0;
    const auto& t = fe.hasBirthTime ? sx.stx_btime : sx.stx_mtime;
    fe.createdNs = static_cast<int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    out.push_back(std::move(fe));
  }
  ::closedir(d);
  std::sort(out.begin(), out.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
  return out;
}

}  // namespace engine
