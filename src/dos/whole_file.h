// Files written whole or not at all. Every file the program writes goes
// through WholeFile: the bytes go to a temporary file beside the target,
// which is flushed to the disk and then renamed over the target's name, so
// that a full disk, a failed write or a killed process leaves the old file
// exactly as it was (or no file when there was none). Where the name is a
// symbolic link the file it points to is replaced. A character device (a
// printer port, /dev/null, /dev/full) is written directly, its errors
// reported as they come. Any other kind of file (a FIFO, a socket, a
// directory) is refused without being opened, so no output can block.
// The temporary file is named ".NAME.PID.XXXXXX" after its writer: a writer
// of NAME removes those whose process no longer runs (killed writers).
//
// Paths here are host paths; error results are DOS codes: 0 success,
// 3 path not found, 5 access denied (also for a name that is no regular
// file or character device), 101 disk write error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

class WholeFile {
 public:
  WholeFile() = default;
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  // A file neither committed nor abandoned is abandoned: the old file stays.
  ~WholeFile();

  // Starts writing the file named host_path (nothing of it is touched yet).
  int Open(const std::string& host_path);
  bool IsOpen() const { return fd_ >= 0; }
  // Appends bytes; the first error sticks and is returned by every later
  // call and by Commit.
  int Write(const void* data, std::size_t n);
  int Write(std::string_view s) { return Write(s.data(), s.size()); }
  // Writes out what is buffered, flushes it to the disk and puts the new
  // file in the place of the old one. On any failure the temporary file is
  // removed and the old file stays. 0 or the error code.
  int Commit();
  // Drops what was written; the old file stays as it was.
  void Abandon();
  // What failed in the last Open where the code alone would mislead (a
  // folder that cannot be written, permissions that cannot be set); "" else.
  const std::string& Detail() const { return detail_; }

 private:
  int FlushBuffer();
  void Reset();
  int fd_ = -1;
  bool device_ = false;
  int error_ = 0;
  int slot_ = -1;       // its place among the temporary files a signal removes
  std::string detail_;  // see Detail
  std::string target_;  // the file that is replaced (links followed)
  std::string temp_;    // the temporary file beside it
  std::string buf_;
};

// The code Open would give for host_path, found without creating, opening
// or truncating the file itself: 0 when it can be written.
int CheckWritable(const std::string& host_path);

// The same, with Open's Detail.
int CheckWritable(const std::string& host_path, std::string& detail);

// Writes bytes as the whole content of host_path (Open, Write, Commit).
int WriteWholeFile(const std::string& host_path, std::string_view bytes);

// A few words for an error code of the file layer, for messages on stderr.
const char* ErrorText(int code);

// detail when there is one, else ErrorText(code).
std::string FailureText(int code, const std::string& detail);

// SIGTERM, SIGINT and SIGHUP remove the temporary files being written and
// then end the process as the signal would (for runs that install no other
// handler: the batch render).
void RemoveTempFilesOnSignals();

// The DOS code of an errno value from opening (creating) or writing a file.
int ErrnoCode(int err, bool creating);

}  // namespace dos
