#include "dos/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "core/rt.h"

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
    case kErrDiskWrite: return "disk write error";
    default: return "file error";
  }
}

WholeFile::~WholeFile() { Abandon(); }

void WholeFile::Reset() {
  fd_ = -1;
  device_ = false;
  error_ = 0;
  target_.clear();
  temp_.clear();
  buf_.clear();
}

int WholeFile::Open(const std::string& host_path) {
  Abandon();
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
  // Unique names: two programs saving the same file never share a temporary.
  std::string name = NameOf(target_);
  if (name.size() > 200) name.resize(200);
  std::string temp = FolderOf(target_) + "." + name + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return ErrnoCode(errno, true);
  fd_ = fd;
  temp_ = temp;
  ::fchmod(fd_, exists ? (st.st_mode & 07777) : NewFileMode());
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
  WholeFile f;
  return f.Open(host_path);
}

int WriteWholeFile(const std::string& host_path, std::string_view bytes) {
  WholeFile f;
  if (int e = f.Open(host_path); e != 0) return e;
  f.Write(bytes);
  return f.Commit();
}

}  // namespace dos
