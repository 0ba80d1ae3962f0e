// The messages between the browser page, the web server and the program of
// one session. The page sends small binary messages (keys, file requests);
// the program sends frames, bells and file answers that the server relays
// to the page unchanged. The decoders are pure functions, so that they can
// be tested with tables and fuzzed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"

namespace front {

// --- page to program ---------------------------------------------------------
// Every message starts with its kind.
enum PageKind : std::uint8_t {
  kPageKey = 1,       // [mods][char lo][char hi][KeyboardEvent.code ...]
  kPageUpload = 2,    // [flags][name length][name][bytes ...]
  kPageList = 3,      // nothing more
  kPageDownload = 4,  // [name ...]
  kPagePicture = 5,   // [what]
};
// Only the server sends this one, to the program: a frame has been handed to
// the page's connection, the next may follow.
inline constexpr std::uint8_t kServerFrameDone = 0x80;

// The modifier bits of a key message.
enum WebMod : std::uint8_t {
  kModShift = 1,
  kModCtrl = 2,
  kModAlt = 4,
  kModAltGraph = 8,
  kModNumLock = 16,
};
inline constexpr std::uint8_t kUploadReplace = 1;  // flag: an existing file may be replaced
enum PictureWhat : std::uint8_t { kPicturePng = 0, kPictureSvg = 1, kPictureGeoJson = 2 };

// Bounds of what the page may send.
inline constexpr std::size_t kMaxKeyCode = 24;            // the longest KeyboardEvent.code taken
inline constexpr std::size_t kMaxUploadBytes = 4u << 20;  // an uploaded file
inline constexpr std::size_t kMaxPageMessage = kMaxUploadBytes + 64;

// One key event of the page: KeyboardEvent.code, the modifiers and the
// character of KeyboardEvent.key when it is one (0 otherwise).
struct WebKey {
  std::string code;
  std::uint8_t mods = 0;
  char16_t ch = 0;
};

struct PageMessage {
  PageKind kind = kPageList;
  WebKey key;        // kPageKey
  std::string name;  // kPageUpload, kPageDownload: a plain 8.3 name
  bool replace = false;
  std::string_view bytes;  // kPageUpload: into the decoded message
  std::uint8_t what = 0;   // kPagePicture
};

// Decodes one message of the page; false for anything malformed (an
// unknown kind, a wrong length, a name that is no plain 8.3 name, a file over
// the bound, a code that is no KeyboardEvent.code of printable ASCII).
bool DecodePageMessage(std::string_view bytes, PageMessage& out);

// A plain file name the program can open: 8.3, of letters, digits and
// "_-$!#%&'()@^{}~", no path, no point alone.
bool IsPlainDosName(std::string_view name);

// The PC keys of one key event, with the window's mapping: arrows, F1-F10,
// Ins, Del, Home, End, PgUp, PgDn, Esc, Enter, Tab, Backspace, the keypad,
// Ctrl+letters by their place on the keyboard, Alt+1..9, and characters
// (Cyrillic included) as their CP866 codes.
std::vector<pc::KeyStroke> WebKeyStrokes(const WebKey& k);

// --- program to page ---------------------------------------------------------
enum ProgramKind : std::uint8_t {
  kProgFrame = 1,   // [w u16][h u16][n u16][n x (x, y, w, h u16)][pixels] (below)
  kProgBell = 2,    // [hz u16][ms u16]
  kProgIdle = 3,    // [keys taken u32]: waiting for a key, the screen sent whole
  kProgFiles = 4,   // JSON: {"dir": ..., "files": [{"name", "size", "written"}]}
  kProgFile = 5,    // [what][name length][name][bytes]: a download (what as kPagePicture, 255 a file)
  kProgNotice = 6,  // JSON: {"upload": name, "result": ...} or {"error": ...}
  kProgCursor = 7,  // [shown][column][row][top line][bottom line][R][G][B]: the text cursor, blinking
};

// The pixels of a frame's rectangles, row by row, one rectangle after the
// other: [kPixelsIndexed][colours u16][colours x RGB][zlib of an index a
// pixel], or (more than 256 colours) [kPixelsRgb][zlib of RGB].
enum PixelFormat : std::uint8_t { kPixelsRgb = 0, kPixelsIndexed = 1 };

// A changed rectangle of the screen.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The rectangles where cur differs from prev (both w*h pixels of
// pixel_bytes, RGB or colour indices): one per band of kBandRows rows that
// changed, from its first to its last changed column. A prev of another
// size counts as all changed.
inline constexpr int kBandRows = 16;
std::vector<Rect> ChangedRects(const std::vector<std::uint8_t>& prev, const std::vector<std::uint8_t>& cur, int w,
                               int h, int pixel_bytes = 3);
// The frame message of the rectangles of cur (w*h RGB).
std::string EncodeFrame(const std::vector<std::uint8_t>& cur, int w, int h, const std::vector<Rect>& rects);
// The same of a screen of colour indices (w*h) and its palette (RGB of each
// index), as the graphics screen is kept.
std::string EncodeIndexedFrame(const std::vector<std::uint8_t>& indices, int w, int h, const std::vector<Rect>& rects,
                               std::string_view palette);
// The frame decoded onto screen (w*h RGB, resized when the size differs);
// false for a malformed message. The page does the same in JavaScript.
bool ApplyFrame(std::string_view msg, int& w, int& h, std::vector<std::uint8_t>& screen);

// Little-endian helpers of the message formats.
void PutU16(std::string& s, unsigned v);
void PutU32(std::string& s, std::uint32_t v);
unsigned GetU16(std::string_view s, std::size_t at);
std::uint32_t GetU32(std::string_view s, std::size_t at);
// A JSON string literal of bytes shown as CP866.
std::string JsonString(std::string_view cp866_text);

// --- the stream between the server and a program ------------------------------
// Each message is its length (u32) and its bytes.
inline constexpr std::size_t kMaxProgramMessage = 64u << 20;
std::string Framed(std::string_view msg);
// Takes the next whole message off the front of buf; false when none is
// whole yet. A length over the bound sets bad.
bool TakeFramed(std::string& buf, std::string& msg, bool& bad);

}  // namespace front

namespace front {

// --- the server's checks -----------------------------------------------------
// The value of name in the query of a request target ("/?token=T"), "" when
// there is none.
std::string QueryValue(std::string_view target, std::string_view name);
// The path of a request target, without its query.
std::string_view TargetPath(std::string_view target);
// The value of the cookie name in a Cookie header, "" when there is none.
std::string CookieValue(std::string_view header, std::string_view name);
// True when the Origin of a request names the server it was sent to: the
// Host of the request (as http or https, as a reverse proxy passes it on).
bool SameOrigin(std::string_view origin, std::string_view host);
// Splits zerk serve's --listen HOST:PORT ("[::1]:80" too); false with a
// sentence in error for a malformed address or one that names no host.
bool ParseListen(const std::string& listen, std::string& host, unsigned short& port, std::string& error);
// Compares in a time that does not tell where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace front
