/* Faults injected into a real run of the program, loaded with LD_PRELOAD.
 * It stands between the program and the C library's file calls:
 *
 *   ZERK_FAULT_DISK_BYTES=N  a full disk: writes to regular files succeed
 *                            for N bytes in all, then fail with ENOSPC
 *                            (a write that crosses the limit writes what
 *                            fits); once a write was refused, fsync of
 *                            a regular file fails with ENOSPC too.
 *   ZERK_FAULT_KILL_AT=N     the process kills itself with SIGKILL at its
 *                            N-th file call (write, fsync, fdatasync,
 *                            close, rename, renameat, unlink, ftruncate),
 *                            before the call, or after it when
 *                            ZERK_FAULT_KILL_AFTER=1.
 *   ZERK_FAULT_RENAME_SIGNAL=S the process sends itself signal S at its
 *                            first rename, before it (a render interrupted
 *                            while its temporary file is there).
 *   ZERK_FAULT_RENAME_RMDIR=D the folder D is removed at the first rename,
 *                            before it (the folder the run started in,
 *                            removed while it runs).
 *   ZERK_FAULT_FCHMOD=TEXT   fchmod of a file whose path holds TEXT fails
 *                            with EPERM (a file system that keeps no
 *                            permissions).
 * Only a process named zerk is affected.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static long g_calls = 0;
static long g_kill_at = -1;
static int g_kill_after = 0;
static long long g_disk_left = -1; /* -1: no limit */
static int g_disk_full = 0;        /* a write was refused */
static int g_rename_signal = 0;
static const char* g_rename_rmdir = NULL;
static int g_renamed = 0;
static const char* g_fchmod_fails = NULL;

__attribute__((constructor)) static void Setup(void) {
  /* Only the program: not the timeout or env that start it. */
  if (strcmp(program_invocation_short_name, "zerk") != 0) return;
  const char* v = getenv("ZERK_FAULT_KILL_AT");
  if (v != NULL && *v != 0) g_kill_at = atol(v);
  v = getenv("ZERK_FAULT_KILL_AFTER");
  g_kill_after = v != NULL && v[0] == '1';
  v = getenv("ZERK_FAULT_DISK_BYTES");
  if (v != NULL && *v != 0) g_disk_left = atoll(v);
  v = getenv("ZERK_FAULT_RENAME_SIGNAL");
  if (v != NULL && *v != 0) g_rename_signal = atoi(v);
  v = getenv("ZERK_FAULT_RENAME_RMDIR");
  if (v != NULL && *v != 0) g_rename_rmdir = v;
  v = getenv("ZERK_FAULT_FCHMOD");
  if (v != NULL && *v != 0) g_fchmod_fails = v;
}

/* The faults of the first rename. */
static void AtRename(void) {
  if (g_renamed++ != 0) return;
  if (g_rename_rmdir != NULL) rmdir(g_rename_rmdir);
  if (g_rename_signal > 0) raise(g_rename_signal);
}

static void Before(void) {
  ++g_calls;
  if (g_calls == g_kill_at && !g_kill_after) raise(SIGKILL);
}

static void After(void) {
  if (g_calls == g_kill_at && g_kill_after) raise(SIGKILL);
}

static int IsRegular(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

typedef ssize_t (*WriteFn)(int, const void*, size_t);
typedef int (*FdFn)(int);
typedef int (*RenameFn)(const char*, const char*);
typedef int (*RenameAtFn)(int, const char*, int, const char*);
typedef int (*PathFn)(const char*);
typedef int (*TruncateFn)(int, off_t);

#define NEXT(name, type)          \
  static type next_##name = NULL; \
  if (next_##name == NULL) next_##name = (type)dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* buf, size_t n) {
  NEXT(write, WriteFn);
  Before();
  ssize_t r;
  if (g_disk_left >= 0 && IsRegular(fd) && (long long)n > g_disk_left) {
    if (g_disk_left > 0) {
      r = next_write(fd, buf, (size_t)g_disk_left);
      if (r > 0) g_disk_left -= r;
    } else {
      g_disk_full = 1;
      errno = ENOSPC;
      r = -1;
    }
  } else {
    r = next_write(fd, buf, n);
    if (r > 0 && g_disk_left >= 0 && IsRegular(fd)) g_disk_left -= r;
  }
  After();
  return r;
}

static int DiskFullSync(int fd) {
  if (g_disk_full && IsRegular(fd)) {
    errno = ENOSPC;
    return 1;
  }
  return 0;
}

int fsync(int fd) {
  NEXT(fsync, FdFn);
  Before();
  int r = DiskFullSync(fd) ? -1 : next_fsync(fd);
  After();
  return r;
}

int fdatasync(int fd) {
  NEXT(fdatasync, FdFn);
  Before();
  int r = DiskFullSync(fd) ? -1 : next_fdatasync(fd);
  After();
  return r;
}

int close(int fd) {
  NEXT(close, FdFn);
  Before();
  int r = next_close(fd);
  After();
  return r;
}

int rename(const char* from, const char* to) {
  NEXT(rename, RenameFn);
  AtRename();
  Before();
  int r = next_rename(from, to);
  After();
  return r;
}

int renameat(int fd1, const char* from, int fd2, const char* to) {
  NEXT(renameat, RenameAtFn);
  AtRename();
  Before();
  int r = next_renameat(fd1, from, fd2, to);
  After();
  return r;
}

int unlink(const char* path) {
  NEXT(unlink, PathFn);
  Before();
  int r = next_unlink(path);
  After();
  return r;
}

int ftruncate(int fd, off_t len) {
  NEXT(ftruncate, TruncateFn);
  Before();
  int r = next_ftruncate(fd, len);
  After();
  return r;
}

typedef int (*FchmodFn)(int, mode_t);

int fchmod(int fd, mode_t mode) {
  NEXT(fchmod, FchmodFn);
  if (g_fchmod_fails != NULL) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    path[n > 0 ? n : 0] = 0;
    if (strstr(path, g_fchmod_fails) != NULL) {
      errno = EPERM;
      return -1;
    }
  }
  return next_fchmod(fd, mode);
}
