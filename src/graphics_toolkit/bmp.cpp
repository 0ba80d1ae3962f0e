/*
 * Turns a rectangle of the graphics screen into an uncompressed BMP with one byte a pixel, either
 * in a file or in a string. Both ways share one writer, which hands header, palette and rows in
 * that order to a sink and throws on its first nonzero code. The interactive save asks for a name
 * until it is accepted or Esc is pressed, then writes the file with a countdown on the prompt
 * line. Pixels, palette and video driver are read from the live screen, so it must not change
 * during a save.
 */
#include "graphics_toolkit/bmp.h"

#include <functional>

#include "core/cp866.h"
#include "core/lang.h"
#include "core/numtext.h"
#include "dos/dos.h"
#include "graphics_toolkit/cursor.h"
#include "graphics_toolkit/gedit.h"
#include "graphics_toolkit/gscr.h"
#include "model/state.h"
#include "pc/crt.h"
#include "pc/keys.h"

namespace {

constexpr std::string_view kNamePrompt = "ВВЕДИТЕ ИМЯ BMP-ФАЙЛА: "_866;
constexpr std::string_view kBadName = "НЕВЕРНОЕ ИМЯ ФАЙЛА В СИСТЕМЕ. Нажмите любую клавишу..."_866;
// ShowRemaining overwrites the number at the end, so a translation must also end in three digits
// and a percent sign.
constexpr std::string_view kSaving = "ПОДОЖДИТЕ НЕМНОГО. Сохраняю рисунок. ОСТАЛОСЬ 100%"_866;

void Put16(Byte* p, unsigned v) {
  p[0] = static_cast<Byte>(v);
  p[1] = static_cast<Byte>(v >> 8);
}
void Put32(Byte* p, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<Byte>(v >> (8 * k));
}

// Unwritten bytes are lost data: the shell's failure path takes over.
void Check(int code) {
  if (code != 0) throw RunError{code};
}

// Where the bytes of a BMP go, piece by piece: an error code out.
using BmpSink = std::function<int(const void*, std::size_t)>;

void WritePalette(const BmpSink& put, int nColors) {
  TRGBSet rgb;
  GetRGB(rgb);
  PaletteType pal;
  GetPalette(pal);
  std::vector<Byte> out(static_cast<std::size_t>(4 * nColors));
  for (int i = 0; i < nColors; ++i) {
    // With 16 colours a pixel value goes through the palette to its RGB register; with 256 it is
    // the register number itself.
    const int r = nColors == 256 ? i : (pal.Colors[i] & 0xFF);
    // BMP stores blue first. The factor 4 widens the 6-bit components of the VGA, so 63 becomes
    // 252.
    out[4 * i] = static_cast<Byte>(4 * rgb[r].b);
    out[4 * i + 1] = static_cast<Byte>(4 * rgb[r].g);
    out[4 * i + 2] = static_cast<Byte>(4 * rgb[r].r);
    out[4 * i + 3] = 0;
  }
  Check(put(out.data(), out.size()));
}

}  // namespace

TBMPHeader BmpHeader(int l, int h, int nColors) {
  TBMPHeader hd;
  // The filler counts as part of the picture's width: 10 pixels by 5 rows give Width 12 and 60
  // bytes of pixels after OffBits.
  hd.Width = l + BmpFiller(l);
  hd.Height = h;
  hd.OffBits = static_cast<std::uint32_t>(4 * nColors + kBmpHeaderSize);
  hd.SizeBMP = static_cast<std::uint32_t>(hd.Height) * static_cast<std::uint32_t>(hd.Width) + hd.OffBits;
  return hd;
}

std::array<Byte, kBmpHeaderSize> BmpHeaderBytes(const TBMPHeader& h) {
  // Fields not set below stay 0, compression among them, which means plain pixels.
  std::array<Byte, kBmpHeaderSize> b{};
  b[0] = 'B';
  b[1] = 'M';
  Put32(&b[2], h.SizeBMP);
  Put32(&b[10], h.OffBits);
  Put32(&b[14], 40);
  Put32(&b[18], static_cast<std::uint32_t>(h.Width));
  Put32(&b[22], static_cast<std::uint32_t>(h.Height));
  Put16(&b[26], 1);
  Put16(&b[28], h.BitCount);
  Put32(&b[38], 23000);
  Put32(&b[42], 23000);
  return b;
}

// BMP rows are multiples of 4 bytes: 10 pixels need 2 more, and the outer remainder turns the 4 of
// an 8-pixel row into 0.
int BmpFiller(int l) { return (4 - l % 4) % 4; }

BmpMode BmpModeOf(BmpColours colours) {
  switch (colours) {
    case BmpColours::kBlackOnWhite: return BmpMode::BlackOnWhite;
    case BmpColours::kWhiteOnBlack: return BmpMode::WhiteOnBlack;
    default: return BmpMode::Screen;
  }
}

BmpMode BmpModeOf(std::string_view word) { return BmpModeOf(Setting<BmpColours>::Read(word).Value()); }

Byte BmpPixel(int screen_colour, BmpMode m) {
  switch (m) {
    // The results are palette indices, so their actual colours are entries 15 and 0 of the palette
    // that WritePalette stores.
    case BmpMode::BlackOnWhite: return screen_colour == 0 ? 15 : 0;
    case BmpMode::WhiteOnBlack: return screen_colour != 0 ? 15 : 0;
    default: return static_cast<Byte>(screen_colour);
  }
}

std::string OutputDefaultName(std::string_view dir, std::string_view name, std::string_view ext) {
  std::string full =
      (dir.empty() || dir == " " || dir == ".") ? std::string(name) : std::string(dir) + "\\" + std::string(name);
  std::string d, n, e;
  dos::FSplit(full, d, n, e);
  // The extension of name is dropped for ext: OUT and MAP.DAT with .BMP give OUT\MAP.BMP.
  return d + n + std::string(ext);
}

namespace {
// A row of screen pixels in the colours of mode m: one loop per mode, which
// the compiler makes a copy or a comparison of many pixels at a time.
template <BmpMode m>
void MapRow(const Byte* px, Byte* out, int l) {
  for (int i = 0; i < l; ++i) out[i] = BmpPixel(px[i], m);
}
}  // namespace

void ShowRemaining(Integer xi, Integer yi, std::size_t msg_len, long long percent) {
  // Characters are 8 pixels wide, so this is where the final "100%" starts. Only the 24 pixels of
  // the digits are cleared and the percent sign stays.
  const int xs = xi + 8 * (static_cast<int>(msg_len) - 4);
  ClearRect(xs, yi, xs + 23, yi + 8);
  SetViewPort(xs, yi, xs + 23, yi + 8, true);
  OutTextXY(4, 0, StrInt(percent));
  // Back to the whole screen, since the callers draw in screen coordinates.
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

namespace {

// The BMP of the rectangle into put; Info shows the progress on (xi, yi).
void WriteBmp(Integer x1, Integer y1, Integer x2, Integer y2, bool Info, Integer xi, Integer yi, BmpMode mode,
              const BmpSink& put) {
  const int l = x2 - x1 + 1;
  const int d = BmpFiller(l);
  const bool svga = gs.grDriver == SVGA;
  const int nColors = svga ? 256 : 16;
  const TBMPHeader hd = BmpHeader(l, y2 - y1 + 1, nColors);

  const auto head = BmpHeaderBytes(hd);
  Check(put(head.data(), head.size()));
  WritePalette(put, nColors);

  // Zeroed once: MapRow writes only the first l bytes, so the filler stays 0 in every row.
  std::vector<Byte> row(static_cast<std::size_t>(l + d), 0);
  std::vector<Byte> block;
  // A positive height in the header means that the bottom row comes first.
  for (int y = y2; y >= y1; --y) {
    GetImage(x1, y, x2, y, block);
    // The pixels follow a 4-byte image header, one byte each.
    const Byte* px = block.data() + 4;
    switch (mode) {
      case BmpMode::BlackOnWhite: MapRow<BmpMode::BlackOnWhite>(px, row.data(), l); break;
      case BmpMode::WhiteOnBlack: MapRow<BmpMode::WhiteOnBlack>(px, row.data(), l); break;
      default: MapRow<BmpMode::Screen>(px, row.data(), l);
    }
    Check(put(row.data(), row.size()));
    // A one-row rectangle has nothing left after its row.
    if (Info) ShowRemaining(xi, yi, lang::Tr(kSaving).size(), y2 == y1 ? 0 : Round((y - y1) * 100.0 / (y2 - y1)));
  }
}

}  // namespace

void Scr2Bmp(Integer x1, Integer y1, Integer x2, Integer y2, std::string_view FName, bool Info, Integer xi, Integer yi,
             BmpMode mode) {
  if (Info) {
    ClearRect(xi, yi, x2, yi + 8);
    OutTextXY(xi, yi, kSaving);
  }
  dos::BinFile f;
  Check(f.Rewrite(FName));
  WriteBmp(x1, y1, x2, y2, Info, xi, yi, mode, [&f](const void* data, std::size_t n) { return f.BlockWrite(data, n); });
  // Close is checked as well, so an error it returns is not lost.
  Check(f.Close());
}

std::string BmpImage(const ViewPortType& w, BmpMode mode) {
  std::string out;
  WriteBmp(w.x1, w.y1, w.x2, w.y2, false, 0, 0, mode, [&out](const void* data, std::size_t n) {
    out.append(static_cast<const char*>(data), n);
    // Appending reports no error code, so Check does not throw here.
    return 0;
  });
  return out;
}

void SaveAsBMP(const ViewPortType& w, Integer xi, Integer yi, std::string_view dir, std::string_view name) {
  const std::string def = OutputDefaultName(dir, name, ".BMP");
  std::string fname = def;
  for (;;) {
    ClearRect(xi, yi, GetMaxX(), yi + 8);
    OutTextXY(xi, yi, lang::Tr(kNamePrompt));
    // Done on each pass, because a rejected name brings back def, which may be too long for the
    // editor.
    if (fname.size() > static_cast<std::size_t>(kGLineMax)) fname.resize(kGLineMax);
    Integer x = ToInt(static_cast<long>(fname.size()) + 1);
    // The prompt's 23 characters take 184 pixels, so the input starts clear of it at 200; a
    // translation has to fit in 25. The cursor starts behind the last character.
    const char c = StrGEdit(PointType{ToInt(xi + 200), yi}, fname, x, "", false);
    if (c == key::kEsc) {
      ClearRect(xi, yi, GetMaxX(), yi + 8);
      return;
    }
    if (dos::CheckOutputName(fname) == 0) break;
    ClearRect(xi, yi, GetMaxX(), yi + 8);
    OutTextXY(xi, yi, lang::Tr(kBadName));
    ReadKey();
    fname = def;
  }
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  Scr2Bmp(w.x1, w.y1, w.x2, w.y2, fname, true, xi, yi, BmpModeOf(cfg.BMPcolor.Value()));
  ClearRect(xi, yi, GetMaxX(), yi + 8);
}
