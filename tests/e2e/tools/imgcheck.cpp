// imgcheck FILE QUERY ...: answers one question about a screen shot (PNG) or
// a BMP file of the program, for the check.sh scripts of the end-to-end
// cases. Rectangles are inclusive corners x1 y1 x2 y2 and must lie inside
// the picture. Exit 0 = answered (or equal), 1 = colour absent (bbox) or
// pictures differ (same), 2 = bad use or unreadable file.
//
//   size                          WxH
//   pixel X Y                     rrggbb
//   index X Y                     palette index (BMP only)
//   count rrggbb [RECT]           number of pixels of the colour
//   bbox rrggbb [RECT]            x1 y1 x2 y2 of the colour, or "none"
//   colours [RECT]                "rrggbb N" per colour, most frequent first
//   crop RECT OUT.png             writes the rectangle as a PNG
//   same OTHER [RECT]             equal pixels (and equal sizes without RECT)
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "imgdecode.h"

namespace {

using imgcheck::Image;
using imgcheck::Rect;
using imgcheck::Rgb;

struct Failure {
  std::string why;
};

bool ReadPng(const std::string& path, Image& out, std::string& why) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    why = img.message;
    return false;
  }
  img.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) {
    why = img.message;
    png_image_free(&img);
    return false;
  }
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (std::size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = (static_cast<Rgb>(rgb[i * 3]) << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
  png_image_free(&img);
  return true;
}

bool WritePng(const std::string& path, const Image& src) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(src.pixels.size() * 3);
  for (Rgb c : src.pixels) {
    rgb.push_back(static_cast<std::uint8_t>(c >> 16));
    rgb.push_back(static_cast<std::uint8_t>(c >> 8));
    rgb.push_back(static_cast<std::uint8_t>(c));
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(src.width);
  img.height = static_cast<png_uint_32>(src.height);
  img.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&img, path.c_str(), 0, rgb.data(), src.width * 3, nullptr);
  png_image_free(&img);
  return ok != 0;
}

Image Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{"cannot open " + path};
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Image img;
  std::string why;
  const bool is_bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  const bool ok = is_bmp ? imgcheck::DecodeBmp(bytes, img, why) : ReadPng(path, img, why);
  if (!ok) throw Failure{path + ": " + why};
  return img;
}

int Number(const std::string& text) {
  std::size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size()) throw Failure{"not a number: " + text};
  return v;
}

Rgb Colour(const std::string& text) {
  auto c = imgcheck::ParseRgb(text);
  if (!c) throw Failure{"not a colour rrggbb: " + text};
  return *c;
}

// The optional rectangle at args[at..at+3]; the whole picture when absent.
Rect RectArg(const std::vector<std::string>& args, std::size_t at, const Image& img, bool required) {
  if (args.size() == at && !required) return imgcheck::Whole(img);
  if (args.size() < at + 4) throw Failure{"a rectangle needs x1 y1 x2 y2"};
  Rect r{Number(args[at]), Number(args[at + 1]), Number(args[at + 2]), Number(args[at + 3])};
  if (!imgcheck::Inside(img, r)) throw Failure{"rectangle outside the picture"};
  return r;
}

void Expect(const std::vector<std::string>& args, std::size_t min, std::size_t max) {
  if (args.size() < min || args.size() > max) throw Failure{"wrong number of arguments for " + args[0]};
}

int Run(const std::string& path, const std::vector<std::string>& args) {
  const Image img = Load(path);
  const std::string& q = args[0];
  if (q == "size") {
    Expect(args, 1, 1);
    std::printf("%dx%d\n", img.width, img.height);
  } else if (q == "pixel" || q == "index") {
    Expect(args, 3, 3);
    const int x = Number(args[1]), y = Number(args[2]);
    if (!imgcheck::Inside(img, Rect{x, y, x, y})) throw Failure{"pixel outside the picture"};
    if (q == "pixel") {
      std::printf("%s\n", imgcheck::FormatRgb(img.At(x, y)).c_str());
    } else {
      if (img.indices.empty()) throw Failure{"index needs a BMP file"};
      std::printf("%d\n", img.indices[static_cast<std::size_t>(y) * img.width + x]);
    }
  } else if (q == "count" || q == "bbox") {
    Expect(args, 2, 6);
    const Rgb c = Colour(args[1]);
    const Rect r = RectArg(args, 2, img, false);
    if (q == "count") {
      std::printf("%ld\n", imgcheck::Count(img, c, r));
    } else {
      auto box = imgcheck::BBox(img, c, r);
      if (!box) {
        std::printf("none\n");
        return 1;
      }
      std::printf("%d %d %d %d\n", box->x1, box->y1, box->x2, box->y2);
    }
  } else if (q == "colours") {
    Expect(args, 1, 5);
    const Rect r = RectArg(args, 1, img, false);
    std::map<Rgb, long> seen;
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x) ++seen[img.At(x, y)];
    std::vector<std::pair<Rgb, long>> list(seen.begin(), seen.end());
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.second > b.second; });
    for (auto& [c, n] : list) std::printf("%s %ld\n", imgcheck::FormatRgb(c).c_str(), n);
  } else if (q == "crop") {
    Expect(args, 6, 6);
    const Rect r = RectArg(args, 1, img, true);
    if (!WritePng(args[5], imgcheck::Crop(img, r))) throw Failure{"cannot write " + args[5]};
  } else if (q == "same") {
    Expect(args, 2, 6);
    const Image other = Load(args[1]);
    const bool whole = args.size() == 2;
    if (whole && (other.width != img.width || other.height != img.height)) {
      std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", img.width, img.height, other.width, other.height);
      return 1;
    }
    const Rect r = RectArg(args, 2, img, false);
    if (!imgcheck::Inside(other, r)) throw Failure{"rectangle outside the other picture"};
    if (!imgcheck::Same(img, other, r)) {
      std::fprintf(stderr, "pictures differ\n");
      return 1;
    }
  } else {
    throw Failure{"unknown query " + q};
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: imgcheck FILE size|pixel|index|count|bbox|colours|crop|same ...\n");
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  try {
    return Run(argv[1], args);
  } catch (const Failure& f) {
    std::fprintf(stderr, "imgcheck: %s\n", f.why.c_str());
    return 2;
  }
}
