/*
 * Translates between a browser page's byte messages and the program's own terms, and reads the
 * parts of an HTTP request that go with them. DecodePageMessage checks and splits what the page
 * sends, and WebKeyStrokes turns the key it found into strokes. For the way back, ChangedRects
 * compares two screens, EncodeFrame or EncodeIndexedFrame packs the rectangles, and ApplyFrame
 * undoes that packing on a copy of the screen. Framed and TakeFramed mark message boundaries on a
 * byte stream. Nothing is remembered between calls: the previous screen, the receive buffer and
 * the copy belong to the caller.
 */
#include "front/web_proto.h"

#include <zlib.h>

#include <cstring>

#include "core/cp866.h"
#include "dos/dos.h"
#include "pc/keys.h"

namespace front {

namespace {

using key::ExtendedKey;

// Pairs a browser key code, which names the position of a key and not its character, with the one
// stroke it yields.
struct NamedCode {
  std::string_view code;
  pc::KeyStroke stroke;
};

const NamedCode kNavigation[] = {
    {"ArrowUp", ExtendedKey(key::kUp)},     {"ArrowDown", ExtendedKey(key::kDown)},
    {"ArrowLeft", ExtendedKey(key::kLeft)}, {"ArrowRight", ExtendedKey(key::kRight)},
    {"Home", ExtendedKey(key::kHome)},      {"End", ExtendedKey(key::kEnd)},
    {"PageUp", ExtendedKey(key::kPgUp)},    {"PageDown", ExtendedKey(key::kPgDn)},
    {"Insert", ExtendedKey(key::kIns)},     {"Delete", ExtendedKey(key::kDel)},
};

// The keypad: the digit (with NumLock) and the key under it (without).
struct PadCode {
  std::string_view code;
  char digit;
  std::uint8_t scan;  // 0: no key without NumLock
};
const PadCode kPad[] = {
    {"Numpad0", '0', key::kIns},   {"Numpad1", '1', key::kEnd},       {"Numpad2", '2', key::kDown},
    {"Numpad3", '3', key::kPgDn},  {"Numpad4", '4', key::kLeft},      {"Numpad5", '5', 0},
    {"Numpad6", '6', key::kRight}, {"Numpad7", '7', key::kHome},      {"Numpad8", '8', key::kUp},
    {"Numpad9", '9', key::kPgUp},  {"NumpadDecimal", '.', key::kDel},
};

// Converts one UTF-16 unit to its CP866 byte and adds the stroke for it. Zero means the key has no
// character, and a character that does not convert to a positive code is dropped silently, so the
// caller may get an empty list.
void AppendChar(char16_t ch, std::vector<pc::KeyStroke>& out) {
  const int c = ch == 0 ? -1 : cp866::FromUnicode(ch);
  if (c > 0) out.push_back(key::Typed(static_cast<std::uint8_t>(c)));
}

// The n of a code "<prefix>n" with n in lo..hi, else 0.
int Numbered(std::string_view code, std::string_view prefix, int lo, int hi) {
  // At least one digit must follow the prefix, so "F" alone gives 0.
  if (code.size() <= prefix.size() || code.substr(0, prefix.size()) != prefix) return 0;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    // The limit stops long digit strings before n can overflow: n is at most 100 when another
    // digit is taken, so it never passes 1009.
    if (c < '0' || c > '9' || n > 100) return 0;
    n = n * 10 + (c - '0');
  }
  // A leading zero is refused, so "F01" is not taken for F1.
  if (code[prefix.size()] == '0') return 0;
  return n >= lo && n <= hi ? n : 0;
}

// The space counts as unprintable here. Bytes from 0x80 up fail whether char is signed (they are
// negative) or unsigned (they lie above '~').
bool PrintableAscii(std::string_view s) {
  for (char c : s)
    if (c <= ' ' || c > '~') return false;
  return true;
}

}  // namespace

bool IsPlainDosName(std::string_view name) {
  // A dot may only separate name and extension: "A.TXT" passes this line, while ".TXT" and "A." do
  // not.
  if (!dos::Fits83(name) || name.back() == '.' || name.front() == '.') return false;
  for (char c : name) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum && c != '.' && std::strchr("_-$!#%&'()@^{}~", c) == nullptr) return false;
  }
  return true;
}

// The tests run from the most specific key to the plain character, and the first that matches
// decides. An empty result means the key has no meaning for the program.
std::vector<pc::KeyStroke> WebKeyStrokes(const WebKey& k) {
  std::vector<pc::KeyStroke> out;
  const std::string_view code = k.code;
  // Some systems report AltGr as Ctrl+Alt. Clearing both when AltGr is down lets characters typed
  // with it reach the plain case at the end, where the Alt or Ctrl branch would otherwise swallow
  // them.
  const bool altgr = (k.mods & kModAltGraph) != 0;
  const bool ctrl = (k.mods & kModCtrl) != 0 && !altgr;
  const bool alt = (k.mods & kModAlt) != 0 && !altgr;
  const bool shift = (k.mods & kModShift) != 0;
  const bool num = (k.mods & kModNumLock) != 0;
  // Modifiers are not consulted for these keys, so Ctrl+Left gives the same stroke as Left.
  for (const NamedCode& n : kNavigation)
    if (code == n.code) return {n.stroke};
  // F11 and F12 are out of range, give 0 and fall through to the later cases.
  if (int f = Numbered(code, "F", 1, 10)) return {ExtendedKey(key::F(f))};
  if (code == "Enter" || code == "NumpadEnter") return {ctrl ? key::kCtrlEnterStroke : key::kEnterStroke};
  if (code == "Escape") return {key::kEscStroke};
  if (code == "Backspace") return {key::kBackspaceStroke};
  if (code == "Tab") return {shift ? ExtendedKey(key::kShiftTab) : key::kTabStroke};
  for (const PadCode& p : kPad) {
    if (code != p.code) continue;
    // The browser names the digit (or point) as the key's character with
    // NumLock; Shift with NumLock gives the key under it with the digit's
    // code (Shift+Ins on the keypad is "0"), as the BIOS has it.
    if (k.ch != 0) {
      AppendChar(k.ch, out);
    } else if (num && shift) {
      // The stroke carries both the digit and the scan code: Numpad0 gives '0' together with the
      // scan of Ins.
      out.push_back({static_cast<std::uint8_t>(p.digit), p.scan});
    } else if (p.scan != 0) {
      out.push_back(ExtendedKey(static_cast<key::Code>(p.scan)));
    }
    return out;
  }
  // With Alt held only the digits 1 to 9 count. Returning here even without a match keeps
  // Alt+letter from being typed as the letter.
  if (alt) {
    if (int d = Numbered(code, "Digit", 1, 9)) out.push_back(ExtendedKey(key::Alt(d)));
    return out;
  }
  if (ctrl) {
    // By position, so that Ctrl+Y is the same on every layout.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
      out.push_back(key::Typed(static_cast<std::uint8_t>(1 + code[3] - 'A')));
    // Ctrl with a key that is not a letter ends here with no stroke. For letters the control code
    // is the place in the alphabet: KeyY gives 1 + 24 = 25.
    return out;
  }
  AppendChar(k.ch, out);
  return out;
}

// The first byte selects the kind and the layout of the rest. The result is reset first, but a
// refused message may leave it partly filled, so it is meaningful only when true is returned.
bool DecodePageMessage(std::string_view m, PageMessage& out) {
  out = PageMessage{};
  if (m.empty() || m.size() > kMaxPageMessage) return false;
  switch (m[0]) {
    case kPageKey: {
      // Layout: kind, modifiers, two bytes of character, then the code up to the end. The minimum
      // of 5 means a code of at least one character.
      if (m.size() < 5 || m.size() > 4 + kMaxKeyCode) return false;
      out.kind = kPageKey;
      out.key.mods = static_cast<std::uint8_t>(m[1]);
      // Only the five low bits are accepted as modifiers.
      if ((out.key.mods & ~0x1F) != 0) return false;
      out.key.ch = static_cast<char16_t>(GetU16(m, 2));
      out.key.code = std::string(m.substr(4));
      // A lone surrogate is no character.
      if (out.key.ch >= 0xD800 && out.key.ch <= 0xDFFF) return false;
      return PrintableAscii(out.key.code);
    }
    case kPageUpload: {
      if (m.size() < 3) return false;
      const std::uint8_t flags = static_cast<std::uint8_t>(m[1]);
      const std::size_t len = static_cast<std::uint8_t>(m[2]);
      // Layout: kind, flags, name length, name, contents. Unknown flags are refused, and the
      // length test must precede the cuts below: a name of 5 bytes needs a message of at least 8.
      // The contents may be empty.
      if ((flags & ~kUploadReplace) != 0 || m.size() < 3 + len) return false;
      out.kind = kPageUpload;
      out.replace = (flags & kUploadReplace) != 0;
      out.name = std::string(m.substr(3, len));
      out.bytes = m.substr(3 + len);
      return IsPlainDosName(out.name) && out.bytes.size() <= kMaxUploadBytes;
    }
    case kPageList: out.kind = kPageList; return m.size() == 1;
    case kPageDownload:
      out.kind = kPageDownload;
      out.name = std::string(m.substr(1));
      return IsPlainDosName(out.name);
    case kPagePicture:
      out.kind = kPagePicture;
      if (m.size() != 2) return false;
      out.what = static_cast<std::uint8_t>(m[1]);
      return out.what <= kPictureGeoJson;
    default: return false;
  }
}

// Gives at most one rectangle for each band of kBandRows rows, as high as the band and as wide as
// the span of its changes. If one row changed in columns 10 to 20 and another in 15 to 40, the
// rectangle starts at 10 and is 31 wide.
std::vector<Rect> ChangedRects(const std::vector<std::uint8_t>& prev, const std::vector<std::uint8_t>& cur, int w,
                               int h, int pixel_bytes) {
  std::vector<Rect> out;
  const std::size_t px = static_cast<std::size_t>(pixel_bytes);
  const std::size_t row_bytes = static_cast<std::size_t>(w) * px;
  // A size that differs from the previous screen's, as with an empty first one, makes the whole
  // screen count as changed.
  const bool all = prev.size() != cur.size();
  for (int y0 = 0; y0 < h; y0 += kBandRows) {
    const int y1 = std::min(h, y0 + kBandRows);
    // An empty span: hi stays below lo until a row differs, and a band without changes yields no
    // rectangle.
    int lo = w, hi = -1;
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* a = all ? nullptr : &prev[static_cast<std::size_t>(y) * row_bytes];
      const std::uint8_t* b = &cur[static_cast<std::size_t>(y) * row_bytes];
      if (a != nullptr && std::memcmp(a, b, row_bytes) == 0) continue;
      if (a == nullptr) {
        lo = 0, hi = w - 1;
        break;
      }
      // Only pixels left of the edge found so far are compared, since others cannot widen the
      // span; the scan from the right does the same. The row is known to differ, so on a band's
      // first changed row both scans stop at a changed pixel.
      int x = 0;
      while (x < lo && std::memcmp(a + x * px, b + x * px, px) == 0) ++x;
      lo = std::min(lo, x);
      int r = w - 1;
      while (r > hi && std::memcmp(a + r * px, b + r * px, px) == 0) --r;
      hi = std::max(hi, r);
    }
    if (hi >= lo) out.push_back({lo, y0, hi - lo + 1, y1 - y0});
  }
  return out;
}

// Writes the low byte first, so 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
void PutU16(std::string& s, unsigned v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::string& s, std::uint32_t v) {
  PutU16(s, v & 0xFFFF);
  PutU16(s, v >> 16);
}

// The caller must make sure that at + 1 is inside the string. Going through uint8_t keeps a byte
// from 0x80 up from being sign-extended into the high bits.
unsigned GetU16(std::string_view s, std::size_t at) {
  return static_cast<unsigned>(static_cast<std::uint8_t>(s[at])) |
         static_cast<unsigned>(static_cast<std::uint8_t>(s[at + 1])) << 8;
}

std::uint32_t GetU32(std::string_view s, std::size_t at) {
  return GetU16(s, at) | static_cast<std::uint32_t>(GetU16(s, at + 2)) << 16;
}

namespace {

// The colours of the rectangles as a palette and an index per pixel (the
// screens have at most 256 colours); false when there are more.
bool Indexed(const std::vector<std::uint8_t>& cur, int w, const std::vector<Rect>& rects, std::string& palette,
             std::string& indices) {
  constexpr std::size_t kSlots = 4096;
  // An open-addressed hash table from colour to palette index; -1 marks a free slot, which no
  // 24-bit colour can equal.
  std::vector<std::int32_t> key(kSlots, -1);
  std::vector<std::uint8_t> index(kSlots, 0);
  int count = 0;
  std::int32_t last = -1;
  std::uint8_t last_index = 0;
  for (const Rect& r : rects)
    for (int y = r.y; y < r.y + r.h; ++y) {
      const std::uint8_t* p = &cur[(static_cast<std::size_t>(y) * w + r.x) * 3];
      for (int x = 0; x < r.w; ++x, p += 3) {
        const std::int32_t c = p[0] << 16 | p[1] << 8 | p[2];
        // Runs of one colour skip the lookup.
        if (c != last) {
          // The top 12 bits of the 32-bit product select one of the 4096 slots. With at most 256
          // used, the probing below always reaches the colour or a free slot.
          std::size_t slot = (static_cast<std::uint32_t>(c) * 2654435761u >> 20) & (kSlots - 1);
          while (key[slot] != -1 && key[slot] != c) slot = (slot + 1) & (kSlots - 1);
          if (key[slot] == -1) {
            // The 257th colour ends the attempt, because an index is one byte. Palette and indices
            // are then half-built and must be discarded.
            if (count == 256) return false;
            key[slot] = c;
            index[slot] = static_cast<std::uint8_t>(count++);
            // Palette entries stand in order of first appearance: pixels red, red, blue give the
            // palette red, blue and the indices 0, 0, 1.
            palette.append(reinterpret_cast<const char*>(p), 3);
          }
          last = c;
          last_index = index[slot];
        }
        indices.push_back(static_cast<char>(last_index));
      }
    }
  return true;
}

std::string Deflated(const std::string& raw) {
  // compressBound gives the worst-case size for this input; compress2 then replaces it with the
  // real size, to which the string is cut.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  // Level 1: the screens are flat colours, which the fastest level already
  // packs well, and the time counts towards every key.
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 1);
  packed.resize(size);
  return packed;
}

}  // namespace

namespace {

// Seven bytes (kind, width, height, rectangle count) and then eight for each rectangle. ApplyFrame
// computes its offsets from the same numbers, so both must change together.
std::string FrameHeader(int w, int h, const std::vector<Rect>& rects) {
  std::string msg(1, static_cast<char>(kProgFrame));
  PutU16(msg, static_cast<unsigned>(w));
  PutU16(msg, static_cast<unsigned>(h));
  PutU16(msg, static_cast<unsigned>(rects.size()));
  for (const Rect& r : rects)
    for (int v : {r.x, r.y, r.w, r.h}) PutU16(msg, static_cast<unsigned>(v));
  return msg;
}

// Format byte, number of colours, three bytes for each colour, then the deflated indices. Only the
// indices are compressed.
std::string IndexedBody(std::string_view palette, const std::string& indices) {
  std::string body(1, static_cast<char>(kPixelsIndexed));
  PutU16(body, static_cast<unsigned>(palette.size() / 3));
  return body.append(palette) + Deflated(indices);
}

}  // namespace

// Expects three bytes per pixel in cur. Rectangles are packed one after the other, row by row,
// with no separators, so the reader must walk them in the same order. Above 256 colours the pixels
// go as plain RGB.
std::string EncodeFrame(const std::vector<std::uint8_t>& cur, int w, int h, const std::vector<Rect>& rects) {
  std::string msg = FrameHeader(w, h, rects);
  std::string palette, indices;
  if (Indexed(cur, w, rects, palette, indices)) return msg + IndexedBody(palette, indices);
  std::string raw;
  for (const Rect& r : rects)
    for (int y = r.y; y < r.y + r.h; ++y)
      raw.append(reinterpret_cast<const char*>(&cur[(static_cast<std::size_t>(y) * w + r.x) * 3]),
                 static_cast<std::size_t>(r.w) * 3);
  msg += static_cast<char>(kPixelsRgb);
  return msg + Deflated(raw);
}

// For a screen that already holds one index per pixel. The palette goes out whole as given, so the
// indices keep their meaning; ApplyFrame refuses an index beyond its end.
std::string EncodeIndexedFrame(const std::vector<std::uint8_t>& indices, int w, int h, const std::vector<Rect>& rects,
                               std::string_view palette) {
  std::string picked;
  for (const Rect& r : rects)
    for (int y = r.y; y < r.y + r.h; ++y)
      picked.append(reinterpret_cast<const char*>(&indices[static_cast<std::size_t>(y) * w + r.x]),
                    static_cast<std::size_t>(r.w));
  return FrameHeader(w, h, rects) + IndexedBody(palette, picked);
}

// The inverse of the two encoders. When the frame has the size in w and h, screen must already
// hold w * h * 3 bytes, since only the rectangles are written.
bool ApplyFrame(std::string_view msg, int& w, int& h, std::vector<std::uint8_t>& screen) {
  if (msg.size() < 7 || msg[0] != kProgFrame) return false;
  const int fw = static_cast<int>(GetU16(msg, 1)), fh = static_cast<int>(GetU16(msg, 3));
  const std::size_t n = GetU16(msg, 5);
  // The offset of the format byte: with two rectangles, 7 + 16 = 23.
  std::size_t at = 7 + n * 8;
  if (msg.size() < at + 1 || fw == 0 || fh == 0) return false;
  std::size_t pixels = 0;
  std::vector<Rect> rects;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t o = 7 + i * 8;
    Rect r{static_cast<int>(GetU16(msg, o)), static_cast<int>(GetU16(msg, o + 2)), static_cast<int>(GetU16(msg, o + 4)),
           static_cast<int>(GetU16(msg, o + 6))};
    // Keeps the pixel writes at the end inside the screen.
    if (r.x + r.w > fw || r.y + r.h > fh) return false;
    pixels += static_cast<std::size_t>(r.w) * r.h;
    rects.push_back(r);
  }
  const std::uint8_t format = static_cast<std::uint8_t>(msg[at++]);
  std::string_view palette;
  if (format == kPixelsIndexed) {
    if (msg.size() < at + 2) return false;
    const std::size_t colours = GetU16(msg, at);
    at += 2;
    // No colours are acceptable only when there are no pixels, as in a frame without rectangles.
    if ((colours == 0 && pixels > 0) || colours > 256 || msg.size() < at + colours * 3) return false;
    palette = msg.substr(at, colours * 3);
    at += colours * 3;
  } else if (format != kPixelsRgb) {
    return false;
  }
  const std::size_t raw_size = format == kPixelsIndexed ? pixels : pixels * 3;
  std::string_view packed = msg.substr(at);
  std::string raw(raw_size, '\0');
  uLongf got = static_cast<uLongf>(raw_size);
  const bool unpacked = raw_size == 0 || uncompress(reinterpret_cast<Bytef*>(raw.data()), &got,
                                                    reinterpret_cast<const Bytef*>(packed.data()),
                                                    static_cast<uLong>(packed.size())) == Z_OK;
  // The data must unpack to exactly the size that the rectangles call for; a shorter result is
  // refused as well.
  if (!unpacked || got != raw_size) return false;
  // A new size starts from a black screen, so parts outside the rectangles do not keep old pixels.
  // This waits until the data has unpacked.
  if (fw != w || fh != h) {
    w = fw, h = fh;
    screen.assign(static_cast<std::size_t>(w) * h * 3, 0);
  }
  std::size_t from = 0;
  for (const Rect& r : rects)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        std::uint8_t* to = &screen[(static_cast<std::size_t>(y) * w + x) * 3];
        if (format == kPixelsRgb) {
          std::memcpy(to, &raw[from], 3);
          from += 3;
        } else {
          const std::size_t i = static_cast<std::uint8_t>(raw[from++]);
          // With two colours the palette is 6 bytes, so index 2 is refused. Pixels before the bad
          // one have already been written by then.
          if (i * 3 >= palette.size()) return false;
          std::memcpy(to, &palette[i * 3], 3);
        }
      }
  return true;
}

std::string JsonString(std::string_view cp866_text) {
  const std::string utf8 = cp866::ToUtf8(cp866_text);
  std::string out = "\"";
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The four-byte length, low byte first, does not count itself: "abc" becomes 03 00 00 00 and the
// three letters.
std::string Framed(std::string_view msg) {
  std::string out;
  PutU32(out, static_cast<std::uint32_t>(msg.size()));
  out.append(msg);
  return out;
}

// Takes one message off the front of buf; call it again until it returns false, as several may
// have arrived together. False with bad unset means more bytes are needed. bad is never cleared
// here, so the caller must start it as false.
bool TakeFramed(std::string& buf, std::string& msg, bool& bad) {
  if (buf.size() < 4) return false;
  const std::uint32_t len = GetU32(buf, 0);
  // Tested before waiting for the body, so an oversized length is reported as soon as its four
  // bytes are there.
  if (len > kMaxProgramMessage) {
    bad = true;
    return false;
  }
  if (buf.size() < 4 + static_cast<std::size_t>(len)) return false;
  msg = buf.substr(4, len);
  buf.erase(0, 4 + static_cast<std::size_t>(len));
  return true;
}

}  // namespace front

namespace front {

std::string_view TargetPath(std::string_view target) { return target.substr(0, target.find('?')); }

// Returns the first match, without undoing percent escapes. An absent name and an empty value both
// give an empty string.
std::string QueryValue(std::string_view target, std::string_view name) {
  const std::size_t q = target.find('?');
  if (q == std::string_view::npos) return {};
  std::string_view rest = target.substr(q + 1);
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    const std::size_t eq = pair.find('=');
    if (eq != std::string_view::npos && pair.substr(0, eq) == name) return std::string(pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    rest = rest.substr(amp + 1);
  }
  return {};
}

std::string CookieValue(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const std::size_t semi = header.find(';');
    std::string_view pair = header.substr(0, semi);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // The first '=' divides the pair, so a value may contain more of them: "id=x=y" gives "x=y".
    const std::size_t eq = pair.find('=');
    if (eq != std::string_view::npos && pair.substr(0, eq) == name) return std::string(pair.substr(eq + 1));
    if (semi == std::string_view::npos) break;
    header = header.substr(semi + 1);
  }
  return {};
}

bool SameOrigin(std::string_view origin, std::string_view host) {
  if (host.empty()) return false;
  // The length test comes first because substr throws when origin is shorter than the scheme. For
  // the host "box:80" with http, origin must be exactly 7 + 6 = 13 characters. The comparison is
  // case-sensitive and includes the port.
  for (std::string_view scheme : {"http://", "https://"})
    if (origin.size() == scheme.size() + host.size() && origin.substr(0, scheme.size()) == scheme &&
        origin.substr(scheme.size()) == host)
      return true;
  return false;
}

bool ParseListen(const std::string& listen, std::string& host, unsigned short& port, std::string& error) {
  // The last colon separates the port, so a bracketed IPv6 host keeps its own colons.
  std::size_t colon = listen.rfind(':');
  if (colon == std::string::npos) {
    error = "--listen takes HOST:PORT, not \"" + listen + "\"";
    return false;
  }
  host = listen.substr(0, colon);
  const std::string p = listen.substr(colon + 1);
  // Brackets come off before the test for an empty host, so "[]" is refused too.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty() || host == "*") {
    error = "--listen must name the host to listen on (127.0.0.1 for this machine alone), not \"" + listen + "\"";
    return false;
  }
  // The tests for length and digits come before std::stoul, which would throw on text without a
  // number or on too large a value. Port 0 is accepted.
  if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos || std::stoul(p) > 65535) {
    error = "--listen takes a port from 0 to 65535, not \"" + p + "\"";
    return false;
  }
  port = static_cast<unsigned short>(std::stoul(p));
  return true;
}

// The differences of all bytes are gathered before deciding, so the time taken does not show where
// the first mismatch lies. Two empty strings do not match, so an unset secret admits nobody.
bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a.empty()) return false;
  unsigned diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned>(static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
  return diff == 0;
}

}  // namespace front
