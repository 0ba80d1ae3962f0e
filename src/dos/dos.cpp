#include "dos/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <utility>

#include "core/cp866.h"
#include "core/numtext.h"
#include "core/state_reset.h"

namespace dos {

DosState fs;

namespace {

// Notes a file that could not be written (code not 0).
void NoteWriteFault(std::string file, int code, const std::string& detail) {
  if (code == 0) return;
  WriteFaultType f{std::move(file), FailureText(code, detail)};
  if (!fs.WriteFaults.empty() && fs.WriteFaults.back().file == f.file && fs.WriteFaults.back().why == f.why) return;
  fs.WriteFaults.push_back(std::move(f));
}

}  // namespace

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

bool Exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

bool IsDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The code of a file that could not be opened for reading: "file not found"
// when its directory exists, "path not found" when it does not.
int OpenCode(const std::string& host, int err) {
  if (err != ENOENT) return ErrnoCode(err, false);
  std::size_t slash = host.rfind('/');
  std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : host.substr(0, slash));
  return IsDir(parent) ? kErrFileNotFound : kErrPathNotFound;
}

std::string Join(const std::string& base, const std::string& comp) {
  if (base.empty()) return comp;
  if (base.back() == '/') return base + comp;
  return base + "/" + comp;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
}

// One reading of a folder, kept while the folder stays as it was: a name
// looked up without regard to case, and the file searches, then cost no
// further listing. A folder changed within kSettle of its reading may change
// again without its time showing it (file times are coarse; FAT keeps two
// seconds): it is read anew at each use.
struct Listing {
  struct Entry {
    std::uint32_t at;  // the name's first byte in records
    std::uint16_t length;
    unsigned char type;  // d_type: DT_REG, DT_DIR, DT_LNK, DT_UNKNOWN...
    std::uint32_t tail;  // the name's Tail
  };
  std::string dir;
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  bool settled = false;
  // The system's records of the entries as they were read, names among
  // them: kept whole rather than copied name by name.
  std::unique_ptr<char[]> records;
  std::size_t records_size = 0;
  std::size_t records_capacity = 0;
  std::vector<Entry> entries;
  // The spellings of the ASCII names the searches delivered, by the name in
  // upper case, sorted: the files chosen from a search are then opened
  // without another pass over the folder. Every spelling of such a name
  // passed the same search, as the search does not regard case.
  std::vector<std::pair<std::string, std::string_view>> found;

  std::string_view Name(const Entry& e) const { return {records.get() + e.at, e.length}; }

  // Room for n more bytes of records.
  char* Room(std::size_t n) {
    if (records_size + n > records_capacity) {
      const std::size_t capacity = std::max(records_capacity * 2, records_size + n);
      auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
      if (records_size > 0) std::memcpy(bigger.get(), records.get(), records_size);
      records = std::move(bigger);
      records_capacity = capacity;
    }
    return records.get() + records_size;
  }

  // The name as it is spelt in the folder (the first spelling in byte order
  // of those equal but for case); empty when no entry has it.
  std::string Spelling(std::string_view name) const {
    if (!found.empty() && IsAscii(name)) {
      const std::string upper = UpperAscii(name);
      auto at = std::lower_bound(found.begin(), found.end(), upper,
                                 [](const auto& f, const std::string& u) { return f.first < u; });
      if (at != found.end() && at->first == upper) return std::string(at->second);
    }
    std::string_view best;
    for (const Entry& e : entries) {
      if (e.length != name.size()) continue;
      std::string_view n = Name(e);
      if (SameNoCase(n, name) && (best.empty() || n < best)) best = n;
    }
    return std::string(best);
  }
};

// The listings kept for the searches, the most recent last (ResetDos
// forgets them).
std::vector<std::unique_ptr<Listing>> g_listings;

// The last four bytes of a name (fewer for a short one, the last one in the
// highest byte) with the bit that tells a small letter from a capital set in
// each: a point and an extension of letters and digits at the end of a name
// then show as one comparison, without regard to case.
std::uint32_t Tail(std::string_view name) {
  std::uint32_t t = 0;
  if (std::endian::native == std::endian::little && name.size() >= 4) {
    std::memcpy(&t, name.data() + name.size() - 4, 4);
  } else {
    for (std::size_t k = name.size() > 4 ? name.size() - 4 : 0; k < name.size(); ++k)
      t = t >> 8 | static_cast<std::uint32_t>(static_cast<unsigned char>(name[k])) << 24;
  }
  return t | 0x20202020u;
}

constexpr std::time_t kSettle = 2;  // seconds
constexpr std::size_t kListingsKept = 4;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The folder's listing, read now or kept from before; null when the folder
// cannot be read.
Listing* ListFolder(const std::string& dir) {
  std::vector<std::unique_ptr<Listing>>& kept = g_listings;
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const Listing& l = *kept[k];
    if (l.dir == dir && l.settled && l.dev == st.st_dev && l.ino == st.st_ino && SameTime(l.mtime, st.st_mtim)) {
      std::rotate(kept.begin() + static_cast<std::ptrdiff_t>(k), kept.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                  kept.end());
      return kept.back().get();
    }
  }
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // A stale listing of the folder lends its storage to the new one.
  std::unique_ptr<Listing> l;
  for (std::unique_ptr<Listing>& k : kept)
    if (k->dir == dir) l = std::move(k);
  std::erase(kept, nullptr);
  if (l == nullptr) l = std::make_unique<Listing>();
  l->dir = dir;
  l->dev = st.st_dev;
  l->ino = st.st_ino;
  l->mtime = st.st_mtim;
  l->settled = st.st_mtim.tv_sec + kSettle < std::time(nullptr);
  l->records_size = 0;
  l->entries.clear();
  l->found.clear();
  // Read in blocks straight from the system: readdir's lock and call per
  // entry cost as much as the rest of a search in a large folder.
  constexpr std::size_t kBlock = 32768;
  ssize_t got = 0;
  while ((got = ::getdents64(fd, l->Room(kBlock), kBlock)) > 0) {
    const std::size_t start = l->records_size;
    l->records_size += static_cast<std::size_t>(got);
    for (std::size_t at = start; at < l->records_size;) {
      const auto* e = reinterpret_cast<const dirent64*>(l->records.get() + at);
      if (e->d_reclen == 0) break;
      constexpr std::size_t kHead = offsetof(dirent64, d_name);
      const std::size_t length = std::strlen(e->d_name);
      l->entries.push_back({static_cast<std::uint32_t>(at + kHead), static_cast<std::uint16_t>(length), e->d_type,
                            Tail({e->d_name, length})});
      at += e->d_reclen;
    }
  }
  ::close(fd);
  if (kept.size() >= kListingsKept) kept.erase(kept.begin());
  kept.push_back(std::move(l));
  return kept.back().get();
}

}  // namespace

std::string HostPath(std::string_view dos_path) {
  std::string s(dos_path);
  if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':') s.erase(0, 2);
  std::replace(s.begin(), s.end(), '\\', '/');
  // A relative name is taken from the program's current folder, as DOS
  // kept one: the process's own unless one was set (SetCurrentFolder).
  std::string result = (!s.empty() && s[0] == '/') ? std::string("/") : fs.folder;
  bool resolving = true;
  std::size_t i = 0;
  while (i <= s.size()) {
    std::size_t j = s.find('/', i);
    if (j == std::string::npos) j = s.size();
    std::string comp = s.substr(i, j - i);
    i = j + 1;
    if (comp.empty()) continue;
    // A name the program made or read from its files is CP866; a folder the
    // system named (the program's own, --home, a task on the command line)
    // comes as the host's bytes and is taken as it is when it exists.
    std::string name = cp866::ToUtf8(comp);
    if (resolving && name != comp && Exists(Join(result, comp))) name = comp;
    // The name as written when it exists; else the first entry (in name
    // order) equal to it, or to the host's bytes, but for case.
    if (resolving && comp != "." && comp != ".." && !Exists(Join(result, name))) {
      const Listing* l = ListFolder(result.empty() ? "." : result);
      std::string spelling = l ? l->Spelling(name) : std::string();
      if (spelling.empty() && l != nullptr && name != comp) spelling = l->Spelling(comp);
      if (spelling.empty()) {
        resolving = false;
      } else {
        name = std::move(spelling);
      }
    }
    result = Join(result, name);
  }
  return result.empty() ? "." : result;
}

// --- TextFile -------------------------------------------------------------

TextFile::~TextFile() {
  if (reading_ && std::uncaught_exceptions() > 0 && fs.LastReadFault.file.empty()) NoteFault({});
  if (in_fd_ >= 0) ::close(in_fd_);
}

long TextFile::Line() const {
  long line = 1;
  const std::size_t end = std::min(pos_, data_.size());
  for (std::size_t k = 0; k < end; ++k) {
    const char c = data_[k];
    if (c == '\r' || (c == '\n' && (k == 0 || data_[k - 1] != '\r'))) ++line;
  }
  return line;
}

void TextFile::NoteFault(std::string_view token) {
  // A token read up to the end of its line leaves the position on that line.
  fs.LastReadFault = ReadFaultType{name_, Line(), std::string(token)};
}

int TextFile::Reset(std::size_t max_bytes) {
  Close();
  std::string host = HostPath(name_);
  // Only a regular file is data: a device or a pipe named in a settings file
  // would be read without end or block (no wait at the open either).
  int fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return OpenCode(host, errno);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kErrAccessDenied;
  }
  if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
    ::close(fd);
    return kErrTooLarge;
  }
  in_fd_ = fd;
  chunk_ = kFirstChunk;
  size_ = static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0);
  data_.clear();
  pos_ = 0;
  reading_ = true;
  // The start is read now: a file that cannot be read is refused at once.
  int code = Fill();
  if (code != 0) Close();
  return code;
}

void TextFile::ResetFrom(std::string bytes) {
  Close();
  data_ = std::move(bytes);
  size_ = data_.size();
  pos_ = 0;
  reading_ = true;
}

int TextFile::Fill() const {
  if (in_fd_ < 0) return 0;
  const std::size_t have = data_.size();
  // Past the start the rest is wanted: all of it at once (one byte more
  // sees the end), or in growing pieces where the length was not known.
  const bool rest = have > 0 && size_ > have;
  const std::size_t want = rest ? size_ - have + 1 : chunk_;
  data_.resize(have + want);
  ssize_t n;
  do {
    n = ::read(in_fd_, data_.data() + have, want);
  } while (n < 0 && errno == EINTR);
  const int err = errno;
  data_.resize(have + static_cast<std::size_t>(n > 0 ? n : 0));
  chunk_ = std::min(chunk_ * 2, kLastChunk);
  // Less than the rest and the byte past it is the end: no further read,
  // which would grow the buffer to twice the file for nothing.
  if (n <= 0 || (rest && static_cast<std::size_t>(n) < want)) {
    ::close(in_fd_);
    in_fd_ = -1;
  }
  if (n < 0) {
    int code = ErrnoCode(err, false);
    return code == kErrAccessDenied ? 100 : code;
  }
  return 0;
}

bool TextFile::More(std::size_t i) const {
  while (i >= data_.size() && in_fd_ >= 0) {
    // A read that fails past the start is a disk read error.
    if (int code = Fill(); code != 0) throw RunError{code};
  }
  return i < data_.size();
}

int TextFile::Rewrite() {
  Close();
  std::string host = HostPath(name_);
  const int code = out_.Open(host);
  NoteWriteFault(std::move(host), code, out_.Detail());
  return code;
}

int TextFile::Close() {
  int code = 0;
  if (out_.IsOpen()) {
    code = out_.Commit();
    NoteWriteFault(HostPath(name_), code, out_.Detail());
  }
  if (in_fd_ >= 0) ::close(in_fd_);
  in_fd_ = -1;
  if (reading_) {
    reading_ = false;
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
  }
  return code;
}

bool TextFile::Eof() const { return !Have(pos_) || data_[pos_] == 26; }

bool TextFile::Eoln() const { return Eof() || data_[pos_] == '\r' || data_[pos_] == '\n'; }

std::string TextFile::ReadStr(std::size_t cap) {
  std::string s;
  while (!Eoln()) {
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
    if (Have(pos_) && data_[pos_] == '\n') ++pos_;
  } else {
    ++pos_;  // a lone LF
  }
}

std::string TextFile::ReadLn(std::size_t cap) {
  std::string s = ReadStr(cap);
  SkipLine();
  return s;
}

std::string TextFile::ReadToken() { return std::string(NextToken()); }

std::string_view TextFile::Rest() {
  while (in_fd_ >= 0) More(data_.size());
  return std::string_view(data_).substr(std::min(pos_, data_.size()));
}

// Scans what has been read, and reads on only at its end: the loaders take
// every number through here.
std::string_view TextFile::NextToken() {
  for (;;) {
    const char* d = data_.data();
    const std::size_t n = data_.size();
    while (pos_ < n && d[pos_] != 26 && static_cast<unsigned char>(d[pos_]) <= 32) ++pos_;
    if (pos_ < n || !More(pos_)) break;
  }
  const std::size_t start = pos_;
  for (;;) {
    const char* d = data_.data();
    const std::size_t n = std::min(data_.size(), start + 64);
    while (pos_<n&& static_cast<unsigned char>(d[pos_])> 32) ++pos_;
    if (pos_ - start >= 64 || pos_ < data_.size() || !More(pos_)) break;
  }
  return std::string_view(data_).substr(start, pos_ - start);
}

int TextFile::ReadReal(Real& v) {
  const std::string_view t = NextToken();
  if (t.empty()) {
    v = 0;
    return 0;
  }
  if (ValReal(t, v)) return 0;
  NoteFault(t);
  return kErrInvalidNumber;
}

int TextFile::ReadInteger(long& v) {
  const std::string_view t = NextToken();
  if (t.empty()) {
    v = 0;
    return 0;
  }
  if (ValInt(t, v)) return 0;
  NoteFault(t);
  return kErrInvalidNumber;
}

void TextFile::Write(std::string_view s) { out_.Write(s); }

void TextFile::WriteLn(std::string_view s) {
  Write(s);
  Write("\r\n");
}

// --- BinFile -------------------------------------------------------------

BinFile::~BinFile() {
  if (fd_ >= 0) ::close(fd_);
}

int BinFile::Rewrite(std::string_view dos_path) {
  Close();
  out_name_ = HostPath(dos_path);
  const int code = out_.Open(out_name_);
  NoteWriteFault(out_name_, code, out_.Detail());
  return code;
}

int BinFile::Reset(std::string_view dos_path, bool write_access) {
  Close();
  std::string host = HostPath(dos_path);
  // Only a regular file, as for text files: a FIFO would hold the program
  // in its open, a device would be read without end.
  fd_ = ::open(host.c_str(), (write_access ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return OpenCode(host, errno);
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return kErrAccessDenied;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return 0;
}

int BinFile::BlockWrite(const void* data, std::size_t n) { return out_.Write(data, n); }

int BinFile::Close() {
  if (out_.IsOpen()) {
    const int code = out_.Commit();
    NoteWriteFault(out_name_, code, out_.Detail());
    return code;
  }
  if (fd_ < 0) return 0;
  const int code = ::close(fd_) != 0 ? 101 : 0;
  fd_ = -1;
  return code;
}

int CheckOutputName(std::string_view dos_path) {
  std::string host = HostPath(dos_path);
  std::string detail;
  const int code = CheckWritable(host, detail);
  NoteWriteFault(std::move(host), code, detail);
  return code;
}

// --- search and paths ------------------------------------------------------

bool Fits83(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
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
  return PartMatch(pb, nb) && PartMatch(pe, ne);
}

void FindFirst(std::string_view pattern, Byte /*attr*/, SearchRec& s) {
  s.names_.clear();
  s.next_ = 0;
  std::string p(pattern);
  std::size_t cut = p.find_last_of("\\/:");
  std::string dir = cut == std::string::npos ? "." : p.substr(0, cut + 1);
  std::string mask = cut == std::string::npos ? p : p.substr(cut + 1);
  if (dir.size() == 2 && dir[1] == ':') dir = std::string(".");
  std::string host = HostPath(dir);
  Listing* l = ListFolder(host);
  if (l == nullptr) {
    fs.DosError = kErrPathNotFound;
    return;
  }
  // The name first: only the few names that match are looked at on disk,
  // and only when the listing does not tell their kind. The extension
  // decides for most names, and an ASCII one reads the same in CP866: a name
  // whose extension cannot match is passed over unconverted.
  std::string_view mask_base, mask_ext;
  SplitExt(mask, mask_base, mask_ext);
  // A plain extension of letters and digits (the usual "*.XY") is decided
  // by the last bytes of a name: nothing outside ASCII converts to a letter,
  // a digit or a point, so a name that does not end in the point and the
  // extension cannot match. Other extensions are matched name by name.
  const bool plain_ext = !mask_ext.empty() && std::all_of(mask_ext.begin(), mask_ext.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  // Names whose tail differs cannot end in the point and an extension of up
  // to three characters.
  const bool by_tail = plain_ext && mask_ext.size() <= 3;
  const std::uint32_t want_tail = by_tail ? Tail("." + std::string(mask_ext)) : 0;
  const std::uint32_t tail_bits = by_tail ? 0xFFFFFFFFu << (8 * (3 - mask_ext.size())) : 0;
  std::vector<std::pair<std::string, std::string_view>> found;
  const std::vector<Listing::Entry>& entries = l->entries;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // Passing over most names in a loop of its own keeps it in registers.
    if (by_tail)
      while (k < entries.size() && ((entries[k].tail ^ want_tail) & tail_bits) != 0) ++k;
    if (k == entries.size()) break;
    const Listing::Entry& e = entries[k];
    const std::string_view raw = l->Name(e);
    if (plain_ext) {
      if (raw.size() <= mask_ext.size() || raw[raw.size() - mask_ext.size() - 1] != '.' ||
          !SameNoCase(raw.substr(raw.size() - mask_ext.size()), mask_ext))
        continue;
    } else {
      std::string_view raw_base, raw_ext;
      SplitExt(raw, raw_base, raw_ext);
      if (IsAscii(raw_ext) && !PartMatch(mask_ext, raw_ext)) continue;
    }
    // Most names are ASCII, the same in CP866: no conversion for them.
    const bool ascii = IsAscii(raw);
    std::string converted = ascii ? std::string() : cp866::FromUtf8(raw);
    const std::string_view name = ascii ? raw : std::string_view(converted);
    if (!WildMatch(mask, name) || name.find('?') != std::string_view::npos || !Fits83(name)) continue;
    if (ascii) found.emplace_back(UpperAscii(raw), raw);
    if (e.type != DT_REG) {
      struct stat st;
      if (e.type != DT_LNK && e.type != DT_UNKNOWN) continue;
      if (::stat(Join(host, std::string(raw)).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    }
    s.names_.push_back(UpperAscii(name));
  }
  std::sort(s.names_.begin(), s.names_.end());
  s.names_.erase(std::unique(s.names_.begin(), s.names_.end()), s.names_.end());
  // The first spelling in byte order of each name stays.
  l->found.insert(l->found.end(), found.begin(), found.end());
  std::sort(l->found.begin(), l->found.end());
  l->found.erase(
      std::unique(l->found.begin(), l->found.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
      l->found.end());
  FindNext(s);
}

void FindNext(SearchRec& s) {
  if (s.next_ >= s.names_.size()) {
    fs.DosError = 18;  // no more files
    return;
  }
  s.Name = s.names_[s.next_++];
  s.Attr = 0x20;
  fs.DosError = 0;
}

void FSplit(std::string_view path, std::string& dir, std::string& name, std::string& ext) {
  std::size_t cut = path.find_last_of("\\/:");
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

std::string FExpand(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty() || p[0] != '/') {
    char cwd[PATH_MAX];
    std::string base = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("/");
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
  if (out.empty()) out = std::string("/");
  if (!p.empty() && p.back() == '/' && out != "/") out += '/';
  return out;
}

void SetExeDir(std::string dir) {
  if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
  fs.exe_dir = std::move(dir);
}

const std::string& ExeDir() { return fs.exe_dir; }

void SetCurrentFolder(std::string host_dir) { fs.folder = std::move(host_dir); }

void ResetDos() {
  fs = DosState{};
  g_listings.clear();
}

namespace {
[[maybe_unused]] const bool kDosReset = rt::RegisterStateReset(rt::kRankDos, ResetDos);
}  // namespace

}  // namespace dos
