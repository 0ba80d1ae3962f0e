/*
 * Encodes a picture as PNG in memory with libpng. EncodePng describes the image, then asks the row
 * callback for the rows from top to bottom, while PngWrite appends the compressed bytes to the
 * string that is returned. A libpng error leaves as an OutputFailure exception, and a local guard
 * frees the writer on that path as well.
 */
#include "shell/png_encode.h"

#include <png.h>

#include "shell/render_out.h"

namespace {

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), n);
}
void PngFlush(png_structp) {}
// libpng requires that its error handler does not return; throwing meets that in place of the
// usual longjmp.
[[noreturn]] void PngError(png_structp, png_const_charp msg) { throw OutputFailure{std::string("PNG: ") + msg}; }
void PngWarning(png_structp, png_const_charp) {}

}  // namespace

std::string EncodePng(const PngSpec& spec, const PngRowFn& row) {
  std::string out;
  out.reserve(static_cast<std::size_t>(spec.width) * static_cast<std::size_t>(spec.height) / 8 + 1024);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (png == nullptr) throw OutputFailure{"PNG: out of memory"};
  png_infop info = png_create_info_struct(png);
  // The writer goes however the writing ends (PngError throws out of it).
  struct PngGuard {
    png_structp& png;
    png_infop& info;
    // Holds references and is set up before the check of info, so the writer is freed even when
    // info could not be created.
    ~PngGuard() { png_destroy_write_struct(&png, &info); }
  } guard{png, info};
  if (info == nullptr) throw OutputFailure{"PNG: out of memory"};
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height), spec.depth,
               spec.rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> plte;
  if (!spec.rgb) {
    // Three bytes make one colour; the bound i + 2 leaves out an incomplete triple at the end.
    for (std::size_t i = 0; i + 2 < spec.palette.size(); i += 3)
      plte.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
  }
  // No row filter, the lowest compression level and run-length matching favour speed over size,
  // which suits pictures with long runs of one colour.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, 3 /* Z_RLE */);
  png_set_compression_buffer_size(png, 1 << 17);
  png_write_info(png, info);
  for (int y = 0; y < spec.height; ++y) png_write_row(png, row(y));
  png_write_end(png, nullptr);
  return out;
}
