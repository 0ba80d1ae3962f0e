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

std::string EncodePng(int width, int height, const std::uint8_t* pixels, const std::vector<std::uint8_t>& palette,
                      bool fast) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(width);
  img.height = static_cast<png_uint_32>(height);
  const bool indexed = !palette.empty();
  img.format = indexed ? PNG_FORMAT_RGB_COLORMAP : PNG_FORMAT_RGB;
  img.colormap_entries = static_cast<png_uint_32>(palette.size() / 3);
  if (fast) img.flags = PNG_IMAGE_FLAG_FAST;
  // Encoded once into room for the largest such file, not measured first.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(img);
  std::string bytes(size, '\0');
  const png_int_32 stride = indexed ? width : width * 3;
  const int ok =
      png_image_write_to_memory(&img, bytes.data(), &size, 0, pixels, stride, indexed ? palette.data() : nullptr);
  png_image_free(&img);
  if (!ok) return {};
  bytes.resize(size);
  return bytes;
}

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
