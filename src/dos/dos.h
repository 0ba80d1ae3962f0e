// DOS file services on the host file system. DOS paths use "\" or "/";
// a leading drive letter is dropped; every component is matched without
// regard to case (an exact match first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/rt.h"
#include "dos/whole_file.h"

namespace dos {

// Host path for a DOS path (components resolved case-insensitively where
// they exist; the rest kept as written).
std::string HostPath(std::string_view dos_path);

// Opens return DOS error codes: 0 success, 2 file not found, 3 path not
// found, 4 too many open files, 5 access denied, 103 file not open, ...

// A text file read on demand, from its start as far as the reads go (a
// check of the first lines reads only them); written through a buffer.
class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  // A file being written that is not closed (a failure came first) is
  // dropped: the old file stays as it was.
  ~TextFile();
  void Assign(std::string_view dos_path) { name_ = dos_path; }
  const std::string& Name() const { return name_; }
  // Opens for reading (and reads its start); a later read that fails is
  // run-time error 100. A file larger than max_bytes is refused unread
  // (kErrTooLarge): the bound of what its format can hold.
  int Reset(std::size_t max_bytes = SIZE_MAX);
  // The file's length when it was opened (of the bytes, for ResetFrom).
  std::size_t Size() const { return size_; }
  // Reads the given bytes as the file's content (the readers' tests and
  // fuzzers).
  void ResetFrom(std::string bytes);
  int Rewrite();  // start writing (the file is replaced whole by Close)
  int Close();    // puts a written file in place; its error code
  // What a failed Rewrite could not do where its code alone would mislead
  // (WholeFile::Detail); "" else.
  const std::string& WriteDetail() const { return out_.Detail(); }

  // Reading. A line ends at CR (an LF right after it is skipped), at a lone
  // LF, at code 26 or at the end of the data.
  bool Eof() const;                        // at the end of the data or at code 26
  bool Empty() const { return !Have(0); }  // a file of 0 bytes
  bool Eoln() const;                       // at a line end or Eof
  long Line() const;                       // the line (from 1) of the reading position
  // Reads the rest of the line (at most cap characters stored) and skips its
  // end.
  std::string ReadLn(std::size_t cap = 255);
  void SkipLine();
  // Skips characters 0-32 (stopping at code 26), then returns the next run
  // of characters above 32 (at most 64 kept). Empty at the end of the file.
  std::string ReadToken();
  // The rest of the data from the position, the whole file read for it
  // (valid until the next read); SkipRest then moves to its end.
  std::string_view Rest();
  void SkipRest() { pos_ = data_.size(); }
  // Number reads: 0 on success (a number missing at the end of the file
  // reads as 0), 106 for a malformed number.
  int ReadReal(Real& v);
  int ReadInteger(long& v);  // decimal, 16-bit range is the caller's check

  // Writing (CR LF line ends) through WholeFile; errors collected in the
  // result of Close.
  void Write(std::string_view s);
  void WriteLn(std::string_view s = {});

 private:
  // Reads the rest of the line without skipping its end.
  std::string ReadStr(std::size_t cap);
  // True when byte i of the file is in data_, reading on as far as needed.
  bool Have(std::size_t i) const { return i < data_.size() || More(i); }
  bool More(std::size_t i) const;
  // ReadToken's token, valid until the next read.
  std::string_view NextToken();
  // Reads the next piece of the file into data_; a DOS code.
  int Fill() const;
  static constexpr std::size_t kFirstChunk = 4096, kLastChunk = 1 << 20;

  // Notes this file's current line as the place of a failed read.
  void NoteFault(std::string_view token);
  std::string name_;
  // What has been read so far: the reads are logically const.
  mutable std::string data_;
  mutable int in_fd_ = -1;
  mutable std::size_t chunk_ = kFirstChunk;
  std::size_t size_ = 0;  // the file's length when it was opened
  std::size_t pos_ = 0;
  bool reading_ = false;
  WholeFile out_;
};

// Where the last failed read of a text file stood: the file as named to
// Assign, its line (from 1) and the text read there. Set by a malformed
// number and by a file that a failure leaves open; the batch renderer names
// them in its messages. Empty file: no fault since the last Clear.
struct ReadFaultType {
  std::string file;
  long line = 0;
  std::string token;
  void Clear() { *this = ReadFaultType{}; }
};

// A file this run could not write (a text or binary file that could not be
// created or put in place, a name refused by CheckOutputName): its host path
// and what failed (FailureText). The program shows its own message; the
// entry names the file on stderr.
struct WriteFaultType {
  std::string file;
  std::string why;
};

// The process-wide state of files and folders: the outcome of the last
// search (DosError: 0, or 18 when no more files, 3 when the folder is
// missing), the last failed read, the files that could not be written (in
// order, a repeat of the last one not kept), the program's folder and the
// folder of config.zrk. ResetDos puts it back as at start and forgets the folder
// listings kept for the searches.
struct DosState {
  int DosError = 0;
  ReadFaultType LastReadFault;
  std::vector<WriteFaultType> WriteFaults;
  std::string exe_dir = "./";
  std::string conf_dir;
  std::string folder;  // the folder relative names are taken from (host bytes); "": the process's
};
extern DosState fs;
void ResetDos();
// Relative names of the program's files are taken from this folder (host
// bytes) from now on, without changing the process's current folder; ""
// for the process's own.
void SetCurrentFolder(std::string host_dir);

// An untyped file: binary output (BMP, printer files) written whole through
// WholeFile, or an existing file opened by Reset.
class BinFile {
 public:
  BinFile() = default;
  BinFile(const BinFile&) = delete;
  BinFile& operator=(const BinFile&) = delete;
  ~BinFile();
  int Rewrite(std::string_view dos_path);
  int Reset(std::string_view dos_path, bool write_access = true);  // opens an existing file
  int BlockWrite(const void* data, std::size_t n);                 // error code; buffered
  int Close();                                                     // a written file is put in place; its error code
  bool IsOpen() const { return fd_ >= 0 || out_.IsOpen(); }

 private:
  int fd_ = -1;
  std::string out_name_;  // the host path being written
  WholeFile out_;
};

// 0 when the file could be written (BinFile::Rewrite would succeed), else
// its error code; the file itself is neither created nor truncated.
int CheckOutputName(std::string_view dos_path);

// Wildcard search of ordinary files; only names that fit 8.3 are delivered,
// upper-cased, sorted.
struct SearchRec {
  std::string Name;
  Byte Attr = 0x20;
  LongInt Size = 0;
  // search state
  std::vector<std::string> names_;
  std::size_t next_ = 0;
};
void FindFirst(std::string_view pattern, Byte attr, SearchRec& s);
void FindNext(SearchRec& s);

// Splits a path into directory (with its trailing separator), name and
// extension (with its point).
void FSplit(std::string_view path, std::string& dir, std::string& name, std::string& ext);
// The full path: relative paths are taken from the current directory.
std::string FExpand(std::string_view path);

// True when the name fits 8.3 (name up to 8, extension up to 3 characters).
bool Fits83(std::string_view name);
// DOS wildcard match ("*.XY", "?"), case-insensitive.
bool WildMatch(std::string_view pattern, std::string_view name);

// The directory of the running program, as set by the entry (ends with "/").
void SetExeDir(std::string dir);
const std::string& ExeDir();

}  // namespace dos
