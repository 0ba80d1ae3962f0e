/*
 * Pipes a byte stream into a child lp found on PATH, closes the pipe to end its input and waits,
 * reporting success only after a complete write and exit code 0.
 */
#include "dos/spooler.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace dos {

bool FindOnPath(std::string_view name, std::string& path) {
  const char* env = std::getenv("PATH");
  std::string dirs = env ? env : "/usr/bin:/bin";
  std::size_t start = 0;
  // The bound is inclusive so that a trailing colon yields a last empty entry: for "/bin:" start
  // becomes 5, equal to the size, and the current folder is tried.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string d = dirs.substr(start, end - start);
    if (d.empty()) d = std::string(".");
    const std::string p = d + "/" + std::string(name);
    if (::access(p.c_str(), X_OK) == 0) {
      path = p;
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool Spool(const std::vector<Byte>& bytes) {
  std::string lp;
  if (!FindOnPath("lp", lp)) return false;
  int fds[2];
  if (::pipe(fds) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
  // A write end left open in the child would keep lp from seeing the end of its input.
  posix_spawn_file_actions_addclose(&fa, fds[1]);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", 1, 0);
  char a0[] = "lp", a1[] = "-o", a2[] = "raw";
  char* argv[] = {a0, a1, a2, nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, lp.c_str(), &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return false;
  }
  // A spooler that quits early must not take the program with it.
  struct sigaction ignore {
  }, old{};
  // Set after the spawn, so lp does not inherit the ignored signal; a broken pipe now fails the
  // write with EPIPE.
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &old);
  bool ok = true;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t k = ::write(fds[1], bytes.data() + done, bytes.size() - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(k);
  }
  ::close(fds[1]);
  ::sigaction(SIGPIPE, &old, nullptr);
  int status = 0;
  // Reached after a failed write too, so the child is still reaped.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace dos
