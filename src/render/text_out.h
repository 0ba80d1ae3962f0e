// A text output made piece by piece: the pieces gather in `s`, which goes
// to the file in slices as it grows (the file put in place whole by
// Finish), so that a large output is never held whole in memory. Without a
// file the text stays in `s`.
#pragma once

#include <memory>
#include <string>

#include "dos/whole_file.h"

// An output that could not be written, with the reason.
struct OutputFailure {
  std::string text;
};

// Writes the file whole or not at all (through the program's file layer).
// Throws OutputFailure.
void WriteWhole(const std::string& path, const std::string& bytes);

class TextOut {
 public:
  TextOut() = default;
  // Writes to host_path; throws OutputFailure when it cannot be started.
  explicit TextOut(const std::string& host_path);
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  std::string s;  // append here, then Spill now and then

  // Hands what gathered to the file once it is larger than a slice.
  void Spill() {
    if (file_ && s.size() >= kSlice) Drain();
  }
  // The rest to the file and the file in its place; throws OutputFailure.
  void Finish();

 private:
  static constexpr std::size_t kSlice = 1u << 16;
  void Drain();
  std::unique_ptr<dos::WholeFile> file_;
};
