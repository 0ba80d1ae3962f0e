/*
 * Gives a program DOS-style files, searches and path handling on top of POSIX calls. Names pass
 * through HostPath, which turns code page bytes into UTF-8 and looks for an entry that differs
 * only in case, before anything is opened or listed. TextFile loads a whole file at Reset and
 * parses it from memory, while its writes and those of BinFile collect in a buffer that Close must
 * send out. Failures come back as DOS codes, except that the searches leave theirs in DosError and
 * a failed text read also fills LastReadFault.
 */
#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>

#include "platform/cp866.h"
#include "platform/numtext.h"

namespace dos {

int DosError = 0;
ReadFaultType LastReadFault;

namespace {

std::string g_exe_dir = "./";

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Folds only a to z, so bytes outside ASCII, such as UTF-8 Cyrillic, must be identical to match.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

bool Exists(const std::string& p) {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as an existing name.
  return ::lstat(p.c_str(), &st) == 0;
}

bool IsDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The DOS code of a failed open or write.
int DosCode(int err, bool creating) {
  switch (err) {
    case ENOENT:
      // When creating, a missing file is no error, so ENOENT can only mean that a directory on the
      // way is missing.
      return creating ? kErrPathNotFound : kErrFileNotFound;
    case ENOTDIR:
      return kErrPathNotFound;
    case EMFILE:
    case ENFILE:
      return 4;
    case ENOSPC:
    case EDQUOT:
      return 101;  // disk write error
    case EIO:
      return creating ? 101 : 100;
    default:
      return kErrAccessDenied;
  }
}

// The code of a file that could not be opened for reading: "file not found"
// when its directory exists, "path not found" when it does not.
int OpenCode(const std::string& host, int err) {
  if (err != ENOENT) return DosCode(err, false);
  std::size_t slash = host.rfind('/');
  std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : host.substr(0, slash));
  return IsDir(parent) ? kErrFileNotFound : kErrPathNotFound;
}

std::string Join(const std::string& base, const std::string& comp) {
  if (base.empty()) return comp;
  if (base.back() == '/') return base + comp;
  return base + "/" + comp;
}

}  // namespace

// Builds the host path one component at a time, each looked up in the directory resolved so far.
// With "Data/a.txt" on disk, "C:\DATA\A.TXT" loses its drive and becomes "/Data/a.txt" if the root
// holds Data. Empty components vanish, so doubled and trailing separators do too.
std::string HostPath(std::string_view dos_path) {
  std::string s(dos_path);
  if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':') s.erase(0, 2);
  std::replace(s.begin(), s.end(), '\\', '/');
  std::string result = (!s.empty() && s[0] == '/') ? "/" : "";
  bool resolving = true;
  std::size_t i = 0;
  while (i <= s.size()) {
    std::size_t j = s.find('/', i);
    if (j == std::string::npos) j = s.size();
    std::string comp = s.substr(i, j - i);
    i = j + 1;
    if (comp.empty()) continue;
    std::string name = cp866::ToUtf8(comp);
    if (resolving && comp != "." && comp != ".." && !Exists(Join(result, name))) {
      // No exact match: the first entry (in name order) equal but for case.
      std::string dir = result.empty() ? "." : result;
      std::vector<std::string> found;
      if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
          if (SameNoCase(e->d_name, name)) found.emplace_back(e->d_name);
        ::closedir(d);
      }
      if (found.empty()) {
        // Nothing below a missing component can exist, so the rest is taken as written without
        // further lookups. This is also how the name of a file about to be created gets through.
        resolving = false;
      } else {
        std::sort(found.begin(), found.end());
        name = found.front();
      }
    }
    result = Join(result, name);
  }
  return result.empty() ? "." : result;
}

// --- TextFile -------------------------------------------------------------

TextFile::~TextFile() {
  // Runs during stack unwinding, when a failure leaves a file open for reading. A fault already
  // noted, such as a malformed number, is more exact and is kept.
  if (reading_ && std::uncaught_exceptions() > 0 && LastReadFault.file.empty()) NoteFault({});
  if (fd_ >= 0) ::close(fd_);
}

void TextFile::NoteFault(std::string_view token) {
  long line = 1;
  const std::size_t end = std::min(pos_, data_.size());
  for (std::size_t k = 0; k < end; ++k) {
    const char c = data_[k];
    if (c == '\r' || (c == '\n' && (k == 0 || data_[k - 1] != '\r'))) ++line;
  }
  // A token read up to the end of its line leaves the position on that line.
  LastReadFault = ReadFaultType{name_, line, std::string(token)};
}

int TextFile::Reset() {
  Close();
  std::string host = HostPath(name_);
  // Only a regular file is data: a device or a pipe named in a settings file
  // would be read without end or block (no wait at the open either).
  int fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return OpenCode(host, errno);
  struct stat st{};
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kErrAccessDenied;
  }
  data_.clear();
  // Read straight into the buffer, sized once from the file's length.
  std::size_t have = 0;
  // The extra byte leaves room for the read that reports the end: a 10-byte file gets 11 bytes,
  // and the second read returns 0 without growing the buffer. It also keeps the size above 0,
  // which the doubling below relies on.
  data_.resize(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
  for (;;) {
    if (have == data_.size()) data_.resize(data_.size() * 2);
    ssize_t n = ::read(fd, data_.data() + have, data_.size() - have);
    if (n < 0) {
      int code = DosCode(errno, false);
      ::close(fd);
      return code == kErrAccessDenied ? 100 : code;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  data_.resize(have);
  ::close(fd);
  pos_ = 0;
  // The descriptor is already closed and fd_ stays -1 while reading; fd_ >= 0 therefore means open
  // for writing, and Close tells the two states apart by it.
  reading_ = true;
  return 0;
}

int TextFile::Rewrite() {
  Close();
  std::string host = HostPath(name_);
  fd_ = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd_ < 0) return DosCode(errno, true);
  write_error_ = 0;
  out_.clear();
  return 0;
}

int TextFile::Flush() {
  // With no file open this still reports the last write error, including that of a file closed
  // since.
  if (fd_ < 0) return write_error_;
  std::size_t off = 0;
  while (off < out_.size() && write_error_ == 0) {
    ssize_t n = ::write(fd_, out_.data() + off, out_.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The first error sticks until the next Rewrite and stops further writing. The buffer is
      // emptied all the same, so later output is dropped instead of piling up.
      write_error_ = DosCode(errno, true) == kErrAccessDenied ? 101 : DosCode(errno, true);
    } else {
      off += static_cast<std::size_t>(n);
    }
  }
  out_.clear();
  return write_error_;
}

int TextFile::Close() {
  int code = 0;
  if (fd_ >= 0) {
    code = Flush();
    // An error from the flush came first and is the one reported; a failing close counts only when
    // the flush went well.
    if (::close(fd_) != 0 && code == 0) code = 101;
    fd_ = -1;
  }
  if (reading_) {
    reading_ = false;
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
  }
  return code;
}

// Without a file open for reading data_ is empty, so this is true and the read loops stop at once.
bool TextFile::Eof() const { return pos_ >= data_.size() || data_[pos_] == 26; }

bool TextFile::Eoln() const { return Eof() || data_[pos_] == '\r' || data_[pos_] == '\n'; }

std::string TextFile::ReadStr(std::size_t cap) {
  std::string s;
  while (!Eoln()) {
    // Characters beyond cap are passed over but not stored, so the position still reaches the line
    // end that SkipLine expects.
    if (s.size() < cap) s += data_[pos_];
    ++pos_;
  }
  return s;
}

void TextFile::SkipLine() {
  while (!Eoln()) ++pos_;
  if (Eof()) return;
  if (data_[pos_] == '\r') {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  } else {
    ++pos_;  // a lone LF
  }
}

std::string TextFile::ReadLn(std::size_t cap) {
  std::string s = ReadStr(cap);
  SkipLine();
  return s;
}

std::string TextFile::ReadToken() {
  while (pos_ < data_.size() && data_[pos_] != 26 && static_cast<unsigned char>(data_[pos_]) <= 32) ++pos_;
  // Line ends are below 33 and were skipped as blanks, so a token may come from a later line than
  // the one the read began on. A run longer than 64 characters is split, and its remainder stays
  // for the next read.
  const std::size_t start = pos_;
  while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) > 32 && pos_ - start < 64) ++pos_;
  return data_.substr(start, pos_ - start);
}

int TextFile::ReadReal(Real& v) {
  std::string t = ReadToken();
  if (t.empty()) {
    v = 0;
    return 0;
  }
  if (ValReal(t, v)) return 0;
  // The position stands just behind the token, still on its line, so NoteFault finds the right
  // line number.
  NoteFault(t);
  return kErrInvalidNumber;
}

int TextFile::ReadInteger(long& v) {
  std::string t = ReadToken();
  if (t.empty()) {
    v = 0;
    return 0;
  }
  if (ValInt(t, v)) return 0;
  NoteFault(t);
  return kErrInvalidNumber;
}

void TextFile::Write(std::string_view s) {
  out_.append(s);
  // The result can be ignored here because Flush keeps it in write_error_ for Close to return.
  if (out_.size() >= 65536) Flush();
}

void TextFile::WriteLn(std::string_view s) {
  Write(s);
  Write("\r\n");
}

// --- BinFile -------------------------------------------------------------

BinFile::~BinFile() {
  // Closes without FlushBuf: bytes still buffered reach the disk only through Close.
  if (fd_ >= 0) ::close(fd_);
}

int BinFile::Rewrite(std::string_view dos_path) {
  Close();
  std::string host = HostPath(dos_path);
  fd_ = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd_ < 0) return DosCode(errno, true);
  return 0;
}

int BinFile::Reset(std::string_view dos_path, bool write_access) {
  Close();
  std::string host = HostPath(dos_path);
  fd_ = ::open(host.c_str(), write_access ? O_RDWR : O_RDONLY);
  if (fd_ < 0) return OpenCode(host, errno);
  return 0;
}

int BinFile::FlushBuf() {
  std::size_t off = 0;
  // write may take only part of the data, so the loop goes on from off until all of it is out.
  while (off < buf_.size()) {
    ssize_t n = ::write(fd_, buf_.data() + off, buf_.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      buf_.clear();
      int code = DosCode(errno, true);
      return code == kErrAccessDenied ? 101 : code;
    }
    off += static_cast<std::size_t>(n);
  }
  buf_.clear();
  return 0;
}

int BinFile::BlockWrite(const void* data, std::size_t n) {
  if (fd_ < 0) return 103;
  // Written on in 64 KB pieces: few system calls, little memory.
  constexpr std::size_t kChunk = 1u << 16;
  if (buf_.capacity() < kChunk) buf_.reserve(kChunk);
  const auto* p = static_cast<const std::uint8_t*>(data);
  buf_.insert(buf_.end(), p, p + n);
  // Sends the whole buffer once it reaches 65536 bytes: after blocks of 40000 and 30000, all 70000
  // go out. An error thus shows up in the call that crosses the limit or in Close, not necessarily
  // in the call that supplied the data.
  if (buf_.size() >= kChunk) return FlushBuf();
  return 0;
}

int BinFile::Close() {
  if (fd_ < 0) return 0;
  int code = FlushBuf();
  if (::close(fd_) != 0 && code == 0) code = 101;
  fd_ = -1;
  return code;
}

// --- search and paths ------------------------------------------------------

bool Fits83(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  // The split was at the first point, so a second one lands in the extension and rules the name
  // out: "A.B.C" does not fit.
  if (ext.find('.') != std::string_view::npos) return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 32 || std::strchr("\"*+,/:;<=>?[\\]|", c) != nullptr) return false;
  }
  return true;
}

namespace {
// '*' matches the rest of the part, '?' one character or none at its end.
bool PartMatch(std::string_view pat, std::string_view s) {
  // Counts the characters of s matched so far. "AB?" accepts "AB" and "ABC" but not "ABCD", since
  // all of s must be used up unless a '*' ends the comparison early.
  std::size_t i = 0;
  for (char p : pat) {
    if (p == '*') return true;
    if (p == '?') {
      if (i < s.size()) ++i;
      continue;
    }
    if (i >= s.size() || Upper(p) != Upper(s[i])) return false;
    ++i;
  }
  return i == s.size();
}

void SplitExt(std::string_view n, std::string_view& base, std::string_view& ext) {
  std::size_t dot = n.rfind('.');
  if (dot == std::string_view::npos) {
    base = n;
    ext = {};
  } else {
    base = n.substr(0, dot);
    ext = n.substr(dot + 1);
  }
}
}  // namespace

bool WildMatch(std::string_view pattern, std::string_view name) {
  std::string_view pb, pe, nb, ne;
  SplitExt(pattern, pb, pe);
  SplitExt(name, nb, ne);
  // Name and extension are matched apart, so "*" finds only names without an extension, while
  // "*.*" finds those with and without one.
  return PartMatch(pb, nb) && PartMatch(pe, ne);
}

// Takes a snapshot of all matches in the record, then hands out the first through FindNext. Files
// created or deleted during the search do not change the list. The attribute argument has no
// effect.
void FindFirst(std::string_view pattern, Byte /*attr*/, SearchRec& s) {
  s.names_.clear();
  s.next_ = 0;
  std::string p(pattern);
  std::size_t cut = p.find_last_of("\\/:");
  std::string dir = cut == std::string::npos ? "." : p.substr(0, cut + 1);
  std::string mask = cut == std::string::npos ? p : p.substr(cut + 1);
  if (dir.size() == 2 && dir[1] == ':') dir = ".";
  std::string host = HostPath(dir);
  DIR* d = ::opendir(host.c_str());
  if (d == nullptr) {
    DosError = kErrPathNotFound;
    return;
  }
  while (dirent* e = ::readdir(d)) {
    std::string full = Join(host, e->d_name);
    struct stat st;
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::string name = cp866::FromUtf8(e->d_name);
    // A '?' marks a character the code page lacks; such a name could not be turned back into the
    // host name, so it is left out.
    if (name.find('?') != std::string::npos || !Fits83(name) || !WildMatch(mask, name)) continue;
    for (char& c : name) c = Upper(c);
    s.names_.push_back(name);
  }
  ::closedir(d);
  std::sort(s.names_.begin(), s.names_.end());
  // Host names that differ only in case are the same after upper-casing: "a.txt" and "A.TXT" are
  // delivered once. Sorting first is needed because unique removes only neighbours.
  s.names_.erase(std::unique(s.names_.begin(), s.names_.end()), s.names_.end());
  FindNext(s);
}

void FindNext(SearchRec& s) {
  // Also the outcome of a FindFirst without matches. Name keeps its old value, so callers must
  // test DosError before using it.
  if (s.next_ >= s.names_.size()) {
    DosError = 18;  // no more files
    return;
  }
  s.Name = s.names_[s.next_++];
  s.Attr = 0x20;
  DosError = 0;
}

void FSplit(std::string_view path, std::string& dir, std::string& name, std::string& ext) {
  std::size_t cut = path.find_last_of("\\/:");
  // The three parts joined give the path again: "C:\DATA\A.B.TXT" splits into "C:\DATA\", "A.B"
  // and ".TXT".
  std::size_t start = cut == std::string_view::npos ? 0 : cut + 1;
  dir = std::string(path.substr(0, start));
  std::string_view rest = path.substr(start);
  std::size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) {
    name = std::string(rest);
    ext.clear();
  } else {
    name = std::string(rest.substr(0, dot));
    ext = std::string(rest.substr(dot));
  }
}

// Works on the text alone and does not check that the path exists. From the current directory
// "/W/D", "..\A\.\B.TXT" becomes "/W/A/B.TXT"; a ".." at the root is ignored.
std::string FExpand(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty() || p[0] != '/') {
    char cwd[PATH_MAX];
    std::string base = ::getcwd(cwd, sizeof cwd) ? cp866::FromUtf8(cwd) : std::string("/");
    p = base + "/" + p;
  }
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= p.size()) {
    std::size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string comp = p.substr(i, j - i);
    i = j + 1;
    if (comp.empty() || comp == ".") continue;
    if (comp == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(comp);
  }
  std::string out;
  for (auto& c : parts) out += "/" + c;
  if (out.empty()) out = "/";
  // The loop dropped the final separator, which is put back so that a directory given with one
  // keeps it.
  if (!p.empty() && p.back() == '/' && out != "/") out += '/';
  return out;
}

void SetExeDir(std::string dir) {
  if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
  g_exe_dir = std::move(dir);
}

const std::string& ExeDir() { return g_exe_dir; }

}  // namespace dos
