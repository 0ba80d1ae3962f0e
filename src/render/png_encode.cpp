/*
 * Sets up libpng through a PngEncoder, asks the caller for each row in turn and hands back the
 * collected bytes. Header, palette, pixel shape and compression settings must all be in place
 * before png_write_info.
 */
#include "render/png_encode.h"

#include "pc/png_encoder.h"

std::string EncodePng(const PngSpec& spec, const PngRowFn& row) {
  pc::PngEncoder enc;
  enc.bytes().reserve(static_cast<std::size_t>(spec.width) * static_cast<std::size_t>(spec.height) / 8 + 1024);
  png_structp png = enc.png();
  png_infop info = enc.info();
  png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height), spec.depth,
               spec.rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> plte;
  if (!spec.rgb) {
    // An incomplete triple at the end of the palette is dropped.
    for (std::size_t i = 0; i + 2 < spec.palette.size(); i += 3)
      plte.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
  }
  // Pixels per unit across and down: the narrower pixel has more of them.
  if (!spec.aspect.Square())
    png_set_pHYs(png, info, static_cast<png_uint_32>(spec.aspect.y), static_cast<png_uint_32>(spec.aspect.x),
                 PNG_RESOLUTION_UNKNOWN);
  // Few colours in long runs: no row filter, run-length matching.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, 3 /* Z_RLE */);
  png_set_compression_buffer_size(png, 1 << 17);
  png_write_info(png, info);
  // Without interlacing each row is asked for once, from the top down; PicturePng's row function
  // relies on that order.
  for (int y = 0; y < spec.height; ++y) png_write_row(png, row(y));
  png_write_end(png, nullptr);
  // The bytes belong to enc, so without the move they would be copied.
  return std::move(enc.bytes());
}
