// DOS file services on the host file system. DOS paths use "\" or "/";
// a leading drive letter is dropped; every component is matched without
// regard to case (an exact match first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt.h"

namespace dos {

// Host path for a DOS path (components resolved case-insensitively where
// they exist; the rest kept as written).
std::string HostPath(std::string_view dos_path);

// Opens return DOS error codes: 0 success, 2 file not found, 3 path not
// found, 4 too many open files, 5 access denied, 103 file not open, ...

// A text file read into memory when opened; written through a buffer.
class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  // A file left open by a failure is closed; what was not flushed is lost,
  // as when the program ends without closing it.
  ~TextFile();
  void Assign(std::string_view dos_path) { name_ = dos_path; }
  const std::string& Name() const { return name_; }
  int Reset();    // open for reading
  int Rewrite();  // create or truncate for writing
  int Close();    // flushes a written file; its error code

  // Reading. A line ends at CR (an LF right after it is skipped), at a lone
  // LF, at code 26 or at the end of the data.
  bool Eof() const;   // at the end of the data or at code 26
  bool Eoln() const;  // at a line end or Eof
  // Reads the rest of the line (at most cap characters stored) and skips its
  // end.
  std::string ReadLn(std::size_t cap = 255);
  void SkipLine();
  // Skips characters 0-32 (stopping at code 26), then returns the next run
  // of characters above 32 (at most 64 kept). Empty at the end of the file.
  std::string ReadToken();
  // Number reads: 0 on success (a number missing at the end of the file
  // reads as 0), 106 for a malformed number.
  int ReadReal(Real& v);
  int ReadInteger(long& v);  // decimal, 16-bit range is the caller's check

  // Writing (CR LF line ends); errors collected in the result of Close and
  // of Flush.
  void Write(std::string_view s);
  void WriteLn(std::string_view s = {});
  int Flush();

 private:
  // Reads the rest of the line without skipping its end.
  std::string ReadStr(std::size_t cap);
  // Notes this file's current line as the place of a failed read.
  void NoteFault(std::string_view token);
  std::string name_;
  std::string data_;
  std::size_t pos_ = 0;
  int fd_ = -1;
  int write_error_ = 0;
  bool reading_ = false;
  std::string out_;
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
extern ReadFaultType LastReadFault;

// An untyped file for binary output (BMP, printer files).
class BinFile {
 public:
  BinFile() = default;
  BinFile(const BinFile&) = delete;
  BinFile& operator=(const BinFile&) = delete;
  ~BinFile();
  int Rewrite(std::string_view dos_path);
  int Reset(std::string_view dos_path, bool write_access = true);  // opens an existing file
  int BlockWrite(const void* data, std::size_t n);  // error code; buffered
  int Close();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int FlushBuf();
  int fd_ = -1;
  std::vector<std::uint8_t> buf_;
};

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
extern int DosError;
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
