// Build-time generator of the CP866 glyph tables from the PSF console fonts
// (8x16 and 8x8), which carry a Unicode table for every glyph.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/cp866.h"
#include "core/utf8.h"

namespace {

struct Psf {
  int height = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;
  std::map<char32_t, int> by_code;
};

bool ReadGz(const std::string& path, std::vector<std::uint8_t>& out) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::uint8_t buf[65536];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  gzclose(f);
  return !out.empty();
}

// The UTF-8 character at d[i], i moved past it.
utf8::Decoded Utf8At(const std::vector<std::uint8_t>& d, std::size_t& i) {
  const std::string_view rest(reinterpret_cast<const char*>(d.data()) + i, d.size() - i);
  const utf8::Decoded c = utf8::Decode(rest);
  i += c.size;
  return c;
}

bool Load(const std::string& path, Psf& psf) {
  std::vector<std::uint8_t> d;
  if (!ReadGz(path, d)) return false;
  std::size_t count, size, off;
  bool unicode, v2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {  // PSF 1
    count = (d[2] & 1) ? 512 : 256;
    unicode = (d[2] & 2) != 0;
    size = d[3];
    psf.height = d[3];
    off = 4;
  } else if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) {  // PSF 2
    auto u32 = [&](int at) {
      return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
    };
    off = u32(8);
    unicode = (u32(12) & 1) != 0;
    count = u32(16);
    size = u32(20);
    psf.height = static_cast<int>(u32(24));
    if (u32(28) != 8) return false;
    v2 = true;
  } else {
    return false;
  }
  for (std::size_t g = 0; g < count; ++g)
    psf.glyphs.emplace_back(d.begin() + off + g * size, d.begin() + off + (g + 1) * size);
  if (!unicode) return true;
  std::size_t i = off + count * size;
  for (std::size_t g = 0; g < count && i < d.size(); ++g) {
    if (v2) {
      while (i < d.size() && d[i] != 0xFF) {
        if (d[i] == 0xFE) {  // sequences are not single characters
          while (i < d.size() && d[i] != 0xFF) ++i;
          break;
        }
        const utf8::Decoded c = Utf8At(d, i);
        if (c.ok) psf.by_code.emplace(c.code, static_cast<int>(g));
      }
      ++i;
    } else {
      for (;;) {
        std::uint16_t u = static_cast<std::uint16_t>(d[i] | d[i + 1] << 8);
        i += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) continue;
        psf.by_code.emplace(u, static_cast<int>(g));
      }
    }
  }
  return true;
}

// The VGA8 console fonts draw Г, П and Ф (shared with Greek Γ, Π, Φ) with
// wrong bitmaps; those three come from the 8x16 font, scaled to seven rows.
bool BrokenIn8x8(char32_t cp) { return cp == 0x413 || cp == 0x41F || cp == 0x424; }

const std::vector<std::uint8_t>* Find(const std::vector<Psf>& fonts, char32_t cp) {
  for (const auto& f : fonts) {
    auto it = f.by_code.find(cp);
    if (it != f.by_code.end()) return &f.glyphs[static_cast<std::size_t>(it->second)];
  }
  return nullptr;
}

// The letter of an 8x16 glyph (its rows from the first to the last that is
// not blank) brought to the seven rows the 8x8 capitals use: every source
// row is ORed into one of them.
std::vector<std::uint8_t> Folded(const std::vector<std::uint8_t>& g16) {
  int top = 0, bottom = 15;
  while (top < 15 && g16[top] == 0) ++top;
  while (bottom > top && g16[bottom] == 0) --bottom;
  const int h = bottom - top + 1;
  std::vector<std::uint8_t> g(8, 0);
  for (int r = 0; r < h; ++r) g[r * 7 / h] |= g16[top + r];
  return g;
}

// The Uni and Cyr console fonts map the double-line box characters to their
// single-line glyphs; the frames of the text screen need them double.
bool DoubleLine(char32_t cp) { return cp >= 0x2550 && cp <= 0x256C; }

// A glyph for every CP866 byte, from the first font of the list that has it
// (the double-line box characters from the first of boxes that has them).
void Emit(std::FILE* out, const char* name, const std::vector<Psf>& fonts, const std::vector<Psf>& boxes, int height,
          const std::vector<Psf>* fonts16 = nullptr) {
  std::fprintf(out, "const std::uint8_t %s[256][%d] = {\n", name, height);
  for (int b = 0; b < 256; ++b) {
    char32_t cp = cp866::kToUnicode[b];
    if (b == 0 || b == 0xFF) cp = U' ';
    const std::vector<std::uint8_t>* glyph = DoubleLine(cp) ? Find(boxes, cp) : nullptr;
    if (glyph == nullptr) glyph = Find(fonts, cp);
    std::vector<std::uint8_t> folded;
    if (fonts16 != nullptr && BrokenIn8x8(cp)) {
      if (const auto* g16 = Find(*fonts16, cp)) {
        folded = Folded(*g16);
        glyph = &folded;
      }
    }
    if (glyph == nullptr) {
      std::fprintf(stderr, "mkfont: %s: byte %02X (U+%04X) has no glyph; shown blank\n", name, b,
                   static_cast<unsigned>(cp));
      auto it = fonts.front().by_code.find(U' ');
      glyph = &fonts.front().glyphs[static_cast<std::size_t>(it->second)];
    }
    std::fputs("  {", out);
    for (int r = 0; r < height; ++r)
      std::fprintf(out, "0x%02X%s", (*glyph)[static_cast<std::size_t>(r)], r + 1 < height ? "," : "");
    std::fputs("},\n", out);
  }
  std::fputs("};\n", out);
}

// Loads every font of the list that is there.
std::vector<Psf> LoadAll(const std::string& dir, const std::vector<std::string>& names, int height) {
  std::vector<Psf> fonts;
  for (const auto& n : names) {
    Psf f;
    if (Load(dir + "/" + n, f) && f.height == height && f.by_code.count(U' ') != 0) fonts.push_back(std::move(f));
  }
  return fonts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkfont FONTDIR OUT.cpp\n");
    return 2;
  }
  std::string dir = argv[1];
  auto f16 = LoadAll(dir, {"Uni2-VGA16.psf.gz", "CyrKoi-VGA16.psf.gz", "Uni1-VGA16.psf.gz", "Lat15-VGA16.psf.gz"}, 16);
  auto f8 = LoadAll(dir, {"Uni2-VGA8.psf.gz", "CyrKoi-VGA8.psf.gz", "Uni1-VGA8.psf.gz", "Lat15-VGA8.psf.gz"}, 8);
  auto boxes16 = LoadAll(dir, {"FullCyrSlav-VGA16.psf.gz", "FullGreek-VGA16.psf.gz"}, 16);
  auto boxes8 = LoadAll(dir, {"FullCyrSlav-VGA8.psf.gz", "FullGreek-VGA8.psf.gz"}, 8);
  if (f16.empty() || f8.empty() || boxes16.empty() || boxes8.empty()) {
    std::fprintf(stderr, "mkfont: no VGA console fonts in %s (install console-setup-linux)\n", dir.c_str());
    return 1;
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (out == nullptr) return 1;
  std::fputs("// Generated by mkfont from the console fonts. Do not edit.\n#include \"pc/fonts.h\"\nnamespace pc {\n",
             out);
  Emit(out, "kFont8x16", f16, boxes16, 16);
  Emit(out, "kFont8x8", f8, boxes8, 8, &f16);
  std::fputs("}  // namespace pc\n", out);
  return std::fclose(out) == 0 ? 0 : 1;
}
