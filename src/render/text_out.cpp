#include "render/text_out.h"

#include "dos/dos.h"

TextOut::TextOut(const std::string& host_path) : file_(std::make_unique<dos::WholeFile>()) {
  if (int e = file_->Open(host_path); e != 0) throw OutputFailure{dos::ErrorText(e)};
  s.reserve(2 * kSlice);
}

void TextOut::Drain() {
  // A write error sticks in the file and comes out of Commit.
  file_->Write(s);
  s.clear();
}

void TextOut::Finish() {
  if (!file_) return;
  Drain();
  if (int e = file_->Commit(); e != 0) throw OutputFailure{dos::ErrorText(e)};
}

void WriteWhole(const std::string& path, const std::string& bytes) {
  dos::WholeFile f;
  int e = f.Open(path);
  if (e != 0) throw OutputFailure{dos::FailureText(e, f.Detail())};
  // In slices, so that the file's buffer stays small rather than a copy of it all.
  constexpr std::size_t kSlice = 1u << 16;
  for (std::size_t at = 0; e == 0 && at < bytes.size(); at += kSlice)
    e = f.Write(std::string_view(bytes).substr(at, kSlice));
  if (e == 0) e = f.Commit();
  if (e != 0) throw OutputFailure{dos::ErrorText(e)};
}
