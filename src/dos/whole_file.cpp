#include "dos/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "core/rt.h"
#include "core/state_reset.h"

namespace dos {

namespace {

constexpr int kErrDiskWrite = 101;
constexpr int kErrFileNotOpen = 103;
// Written out in pieces of this size: few system calls, little memory.
constexpr std::size_t kChunk = 1u << 16;

// The folder part of a path, with its "/" ("" for a bare name).
std::string FolderOf(const std::string& p) {
  std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

std::string NameOf(const std::string& p) {
  std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// The file a name stands for, symbolic links followed (a relative link from
// the link's own folder). exists is false for a name not there yet, or a
// link to such a name.
int Resolve(const std::string& path, std::string& target, struct stat& st, bool& exists) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) return ErrnoCode(errno, true);
      exists = false;
      target = p;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      target = p;
      return 0;
    }
    std::vector<char> buf(PATH_MAX);
    ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size());
    if (n < 0) return ErrnoCode(errno, true);
    std::string link(buf.data(), static_cast<std::size_t>(n));
    p = (!link.empty() && link[0] == '/') ? link : FolderOf(p) + link;
  }
  return kErrAccessDenied;  // a loop of links
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

// The temporary files being written, kept ready for a signal handler: it
// may only read them and unlink (no allocation, no locks).
struct PendingTempsType {
  static constexpr int kSlots = 4;
  std::atomic<bool> used[kSlots] = {};
  char path[kSlots][PATH_MAX] = {};
};
PendingTempsType g_pending;
// A test starts with no file being written.
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankDos, [] {
  for (auto& u : g_pending.used) u.store(false);
});

int NoteTemp(const std::string& temp) {
  if (temp.size() >= PATH_MAX) return -1;
  for (int k = 0; k < PendingTempsType::kSlots; ++k) {
    if (g_pending.used[k].load()) continue;
    std::memcpy(g_pending.path[k], temp.c_str(), temp.size() + 1);
    g_pending.used[k].store(true);
    return k;
  }
  return -1;
}

void ForgetTemp(int slot) {
  if (slot >= 0) g_pending.used[slot].store(false);
}

void RemoveTempsAndDie(int sig) {
  for (int k = 0; k < PendingTempsType::kSlots; ++k)
    if (g_pending.used[k].load()) ::unlink(g_pending.path[k]);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// The writer's process id from a temporary name ".NAME.PID.XXXXXX" of the
// target name; 0 when entry is no such name.
pid_t TempOwner(const std::string& entry, const std::string& prefix) {
  if (entry.size() < prefix.size() + 9 || entry.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string rest = entry.substr(prefix.size());
  const std::size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string::npos || rest.size() - dot - 1 != 6 || dot > 9) return 0;
  long pid = 0;
  for (std::size_t k = 0; k < dot; ++k) {
    if (rest[k] < '0' || rest[k] > '9') return 0;
    pid = pid * 10 + (rest[k] - '0');
  }
  return static_cast<pid_t>(pid);
}

// Temporary files of this target left by writers that were killed: the
// process named in the name is gone, and the file is the user's own.
void RemoveStaleTemps(const std::string& folder, const std::string& prefix) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    const pid_t pid = TempOwner(entry, prefix);
    if (pid <= 0 || pid == ::getpid()) continue;
    struct stat st {};
    const std::string path = folder + entry;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(path.c_str());
  }
  ::closedir(d);
}

// The folder as a message names it.
std::string FolderShown(const std::string& folder) {
  if (folder.empty()) return ".";
  return folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
}

// The rename is only as durable as the folder that records it.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int ErrnoCode(int err, bool creating) {
  switch (err) {
    case ENOENT: return creating ? kErrPathNotFound : kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EMFILE:
    case ENFILE: return 4;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskWrite;
    case EIO: return creating ? kErrDiskWrite : 100;
    default: return kErrAccessDenied;
  }
}

const char* ErrorText(int code) {
  switch (code) {
    case kErrFileNotFound: return "file not found";
    case kErrPathNotFound: return "no such folder";
    case 4: return "too many open files";
    case kErrAccessDenied: return "access denied (or not a regular file)";
    case kErrTooLarge: return "larger than such a file can be";
    case kErrDiskWrite: return "disk write error";
    default: return "file error";
  }
}

WholeFile::~WholeFile() { Abandon(); }

void WholeFile::Reset() {
  ForgetTemp(slot_);
  slot_ = -1;
  fd_ = -1;
  device_ = false;
  error_ = 0;
  target_.clear();
  temp_.clear();
  buf_.clear();
}

int WholeFile::Open(const std::string& host_path) {
  Abandon();
  detail_.clear();
  struct stat st {};
  bool exists = false;
  if (int e = Resolve(host_path, target_, st, exists); e != 0) return e;
  if (exists && S_ISCHR(st.st_mode)) {
    // Written directly. Opened without waiting, so that a port nobody
    // listens on cannot hold the program in its open.
    int fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ErrnoCode(errno, true);
    struct stat now {};
    if (::fstat(fd, &now) != 0 || !S_ISCHR(now.st_mode)) {
      ::close(fd);
      return kErrAccessDenied;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    device_ = true;
    return 0;
  }
  // A FIFO, a socket, a directory: never opened for writing.
  if (exists && !S_ISREG(st.st_mode)) return kErrAccessDenied;
  // A file that may not be written is not replaced either.
  if (exists && ::access(target_.c_str(), W_OK) != 0) return ErrnoCode(errno, true);
  // Unique names: two programs saving the same file never share a
  // temporary. The writer's process id in the name tells a later writer
  // whether the file is still being written.
  std::string name = NameOf(target_);
  if (name.size() > 200) name.resize(200);
  const std::string folder = FolderOf(target_), prefix = "." + name + ".";
  RemoveStaleTemps(folder, prefix);
  std::string temp = folder + prefix + std::to_string(::getpid()) + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    // The new file is made beside the old one: a folder that may not be
    // written keeps even a writable file from being replaced.
    if (err == EACCES || err == EPERM || err == EROFS)
      detail_ = "the folder " + FolderShown(folder) + " cannot be written: " + std::strerror(err);
    return ErrnoCode(err, true);
  }
  fd_ = fd;
  temp_ = temp;
  slot_ = NoteTemp(temp_);
  const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
  // A file system without permissions refuses the change and gives its own
  // (fine unless narrower than wanted: the temporary file's 0600 would stay).
  const int err = ::fchmod(fd_, mode) == 0 ? 0 : errno;
  struct stat now {};
  if (err != 0 && (::fstat(fd_, &now) != 0 || (now.st_mode & mode) != mode)) {
    Abandon();
    detail_ = std::string("the new file's permissions cannot be set: ") + std::strerror(err);
    return ErrnoCode(err, true);
  }
  // Where the program may, the new file keeps the old one's owner.
  if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd_, st.st_uid, st.st_gid) != 0) {
    // not permitted: the file becomes the writer's, as a new file would
  }
  return 0;
}

int WholeFile::FlushBuffer() {
  std::size_t off = 0;
  while (off < buf_.size() && error_ == 0) {
    ssize_t n = ::write(fd_, buf_.data() + off, buf_.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int code = n < 0 ? ErrnoCode(errno, true) : kErrDiskWrite;
      error_ = code == kErrAccessDenied ? kErrDiskWrite : code;
    } else {
      off += static_cast<std::size_t>(n);
    }
  }
  buf_.clear();
  return error_;
}

int WholeFile::Write(const void* data, std::size_t n) {
  if (fd_ < 0) return error_ != 0 ? error_ : kErrFileNotOpen;
  if (error_ != 0) return error_;
  if (buf_.capacity() < kChunk) buf_.reserve(kChunk);
  buf_.append(static_cast<const char*>(data), n);
  if (buf_.size() >= kChunk) return FlushBuffer();
  return 0;
}

int WholeFile::Commit() {
  if (fd_ < 0) return error_ != 0 ? error_ : kErrFileNotOpen;
  int code = error_ != 0 ? error_ : FlushBuffer();
  // A device has nothing to flush to a disk.
  if (code == 0 && !device_ && ::fsync(fd_) != 0) code = kErrDiskWrite;
  if (::close(fd_) != 0 && code == 0) code = kErrDiskWrite;
  fd_ = -1;
  if (!device_) {
    if (code == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) code = ErrnoCode(errno, true);
    if (code != 0)
      ::unlink(temp_.c_str());
    else
      SyncFolder(FolderOf(target_));
  }
  Reset();
  error_ = code;
  return code;
}

void WholeFile::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    if (!device_) ::unlink(temp_.c_str());
  }
  Reset();
}

int CheckWritable(const std::string& host_path) {
  std::string detail;
  return CheckWritable(host_path, detail);
}

int CheckWritable(const std::string& host_path, std::string& detail) {
  WholeFile f;
  const int code = f.Open(host_path);
  detail = f.Detail();
  return code;
}

std::string FailureText(int code, const std::string& detail) { return detail.empty() ? ErrorText(code) : detail; }

void RemoveTempFilesOnSignals() {
  struct sigaction sa {};
  sa.sa_handler = RemoveTempsAndDie;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    // An ignored signal stays ignored (nohup, a background job).
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
}

int WriteWholeFile(const std::string& host_path, std::string_view bytes) {
  WholeFile f;
  if (int e = f.Open(host_path); e != 0) return e;
  f.Write(bytes);
  return f.Commit();
}

}  // namespace dos
