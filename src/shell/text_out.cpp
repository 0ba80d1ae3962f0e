#include "shell/text_out.h"

#include "shell/render_out.h"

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
