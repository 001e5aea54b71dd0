#pragma once
// A save killed halfway, as a crash or a power cut would: a child process runs `save` and is killed
// with SIGKILL the moment the save file is about to be renamed into place.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/files.h"

namespace killtest {

// Runs `save` in a child and kills it in the middle of its save; fails the test when the child did
// not reach the middle or did not die of the kill.
inline void killMidSave(const std::function<void()>& save) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    engine::Files::setBeforeRenameHookForTest([&](const std::string& path) {
      if (path.find("SavedGames") == std::string::npos) return;
      (void)!::write(fds[1], "m", 1);
      for (;;) ::pause();
    });
    save();
    ::_exit(3);
  }
  ::close(fds[1]);
  char mark = 0;
  ASSERT_EQ(::read(fds[0], &mark, 1), 1) << "the child reached the middle of its save";
  ::close(fds[0]);
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

}  // namespace killtest
