#include "pc/png_encoder.h"

namespace pc {

namespace {

void Append(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
void NoFlush(png_structp) {}
// libpng wants its error function not to return: the failure is thrown out
// of it, and the encoder's destructor frees libpng's state.
[[noreturn]] void Fail(png_structp, png_const_charp msg) { throw PngFailure{msg}; }
void NoWarning(png_structp, png_const_charp) {}

}  // namespace

PngEncoder::PngEncoder() {
  png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, NoWarning);
  if (png_ == nullptr) throw PngFailure{"out of memory"};
  info_ = png_create_info_struct(png_);
  if (info_ == nullptr) {
    png_destroy_write_struct(&png_, nullptr);
    throw PngFailure{"out of memory"};
  }
  png_set_write_fn(png_, &out_, Append, NoFlush);
}

PngEncoder::~PngEncoder() { png_destroy_write_struct(&png_, &info_); }

}  // namespace pc
