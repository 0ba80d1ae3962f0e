/*
 * Feeds hand-built byte strings and small screens to the web front-end's protocol functions and
 * compares the results with expected values. Input runs from the page to the program: a key or
 * file message is decoded, and a key then maps to DOS keystrokes. Output runs the other way:
 * changed rectangles are found, encoded and applied to a page buffer that must end up equal to the
 * screen. The remaining tests cover request checks, listen addresses and the length-framed stream.
 * The tests share no state, but inside the frame and stream tests a buffer carries over from step
 * to step, so the order of calls there matters.
 */
#include <gtest/gtest.h>

#include <random>

#include "front/web_proto.h"
#include "pc/keys.h"

namespace front {
namespace {

using key::ExtendedKey;
using pc::KeyStroke;

// Builds the string byte by byte, so zero bytes stay in it; a string literal converted to
// std::string would end at the first one.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

// Lays out a key message: kind byte, modifier byte, 16-bit character, then the key's code name
// running to the end with no length of its own.
std::string KeyMessage(std::uint8_t mods, char16_t ch, const std::string& code) {
  std::string m = Bytes({kPageKey, mods});
  PutU16(m, ch);
  return m + code;
}

TEST(WebKeys, TheWindowsMapping) {
  struct Case {
    const char* code;
    std::uint8_t mods;
    char16_t ch;
    // Empty means the key must give no keystroke at all.
    std::vector<KeyStroke> want;
  };
  // A character of 0 stands for a key event without one. The numpad rows show why it matters:
  // Numpad4 with Num Lock and '4' types the digit, while without either it is the left arrow.
  const Case cases[] = {
      {"ArrowUp", 0, 0, {ExtendedKey(key::kUp)}},
      {"PageDown", kModShift, 0, {ExtendedKey(key::kPgDn)}},
      {"Insert", 0, 0, {ExtendedKey(key::kIns)}},
      {"Delete", 0, 0, {ExtendedKey(key::kDel)}},
      {"F1", 0, 0, {ExtendedKey(key::kF1)}},
      {"F10", 0, 0, {ExtendedKey(key::kF10)}},
      {"F11", 0, 0, {}},
      {"F01", 0, 0, {}},
      {"Enter", 0, 0, {key::kEnterStroke}},
      {"NumpadEnter", kModCtrl, 0, {key::kCtrlEnterStroke}},
      {"Escape", 0, 0, {key::kEscStroke}},
      {"Backspace", 0, 0, {key::kBackspaceStroke}},
      {"Tab", 0, 0, {key::kTabStroke}},
      {"Tab", kModShift, 0, {ExtendedKey(key::kShiftTab)}},
      {"KeyY", kModCtrl, u'y', {key::Typed(key::kCtrlY)}},
      // By place: Ctrl+Z on a Russian layout (the key of "я").
      {"KeyZ", kModCtrl, u'я', {key::Typed(key::kCtrlZ)}},
      {"KeyC", kModCtrl, u'c', {key::Typed(3)}},
      {"Digit1", kModCtrl, u'1', {}},
      {"Digit3", kModAlt, u'3', {ExtendedKey(key::Alt(3))}},
      {"Digit0", kModAlt, u'0', {}},
      {"KeyQ", kModAlt, u'q', {}},
      // AltGr types its character.
      {"KeyQ", kModCtrl | kModAlt | kModAltGraph, u'@', {key::Typed('@')}},
      {"KeyA", 0, u'a', {key::Typed('a')}},
      {"KeyA", kModShift, u'A', {key::Typed('A')}},
      {"Semicolon", 0, u'ж', {key::Typed(0xA6)}},
      {"KeyF", kModShift, u'А', {key::Typed(0x80)}},
      {"Backquote", 0, u'ё', {key::Typed(0xF1)}},
      {"Space", 0, u' ', {key::Typed(' ')}},
      {"Digit7", kModShift, u'&', {key::Typed('&')}},
      // No CP866 byte, no key.
      {"KeyE", 0, u'€', {}},
      {"Numpad4", kModNumLock, u'4', {key::Typed('4')}},
      {"Numpad4", 0, 0, {ExtendedKey(key::kLeft)}},
      {"Numpad0", kModNumLock | kModShift, 0, {key::kShiftInsStroke}},
      {"Numpad5", 0, 0, {}},
      {"NumpadDecimal", 0, 0, {ExtendedKey(key::kDel)}},
      {"NumpadAdd", 0, u'+', {key::Typed('+')}},
      {"ShiftLeft", kModShift, 0, {}},
  };
  for (const Case& c : cases) {
    const std::vector<KeyStroke> got = WebKeyStrokes({c.code, c.mods, c.ch});
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the size of
    // one.
    ASSERT_EQ(got.size(), c.want.size()) << c.code << " mods " << int(c.mods);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].ch, c.want[i].ch) << c.code;
      EXPECT_EQ(got[i].scan, c.want[i].scan) << c.code;
    }
  }
}

TEST(PageMessages, DecodesWhatThePageSendsAndRefusesTheRest) {
  struct Case {
    std::string bytes;
    bool ok;
    PageKind kind;
  };
  // The header is kind, replace flag and name length: 7 covers "GRID.XY", and whatever follows the
  // name is the file's contents.
  std::string upload = Bytes({kPageUpload, 0, 7}) + "GRID.XY" + "3 3\r\n";
  // No bytes follow the name here, so an empty file is an accepted upload.
  std::string replace = Bytes({kPageUpload, kUploadReplace, 7}) + "GRID.XY";
  // The limits are inclusive: a code of kMaxKeyCode letters passes and one more fails. The upload
  // limit counts the contents alone, as kMaxUploadBytes of them pass with the header and name on
  // top. In the refused rows the kind is a filler that is not compared.
  const Case cases[] = {
      {KeyMessage(0, 0, "Enter"), true, kPageKey},
      {KeyMessage(kModShift | kModNumLock, u'Ж', "Semicolon"), true, kPageKey},
      {KeyMessage(0, 0, ""), false, kPageKey},
      {KeyMessage(0x20, 0, "Enter"), false, kPageKey},
      {KeyMessage(0, 0xD800, "KeyA"), false, kPageKey},
      {KeyMessage(0, 0, "Key A"), false, kPageKey},
      {KeyMessage(0, 0, std::string(kMaxKeyCode, 'A')), true, kPageKey},
      {KeyMessage(0, 0, std::string(kMaxKeyCode + 1, 'A')), false, kPageKey},
      {Bytes({kPageKey, 0, 0}), false, kPageKey},
      {upload, true, kPageUpload},
      {replace, true, kPageUpload},
      {Bytes({kPageUpload, 2, 7}) + "GRID.XY", false, kPageUpload},
      {Bytes({kPageUpload, 0, 9}) + "../G.XY..", false, kPageUpload},
      {Bytes({kPageUpload, 0, 8}) + "/tmp/G.X", false, kPageUpload},
      {Bytes({kPageUpload, 0, 9}) + "GRID.XY", false, kPageUpload},
      {Bytes({kPageUpload, 0, 6}) + "G.XY" + std::string(kMaxUploadBytes, 'x'), false, kPageUpload},
      {Bytes({kPageUpload, 0, 4}) + "G.XY" + std::string(kMaxUploadBytes, 'x'), true, kPageUpload},
      {Bytes({kPageList}), true, kPageList},
      {Bytes({kPageList, 0}), false, kPageList},
      {Bytes({kPageDownload}) + "PICT.BMP", true, kPageDownload},
      {Bytes({kPageDownload}) + "A\\B.BMP", false, kPageDownload},
      {Bytes({kPageDownload}), false, kPageDownload},
      {Bytes({kPagePicture, kPictureGeoJson}), true, kPagePicture},
      {Bytes({kPagePicture, 3}), false, kPagePicture},
      {Bytes({kPagePicture}), false, kPagePicture},
      {Bytes({kServerFrameDone}), false, kPageList},
      {Bytes({0}), false, kPageList},
      {"", false, kPageList},
  };
  for (const Case& c : cases) {
    PageMessage m;
    // The cut to 40 bytes keeps a failing upload row from printing its whole contents.
    EXPECT_EQ(DecodePageMessage(c.bytes, m), c.ok) << c.bytes.substr(0, 40);
    if (c.ok) {
      EXPECT_EQ(m.kind, c.kind);
    }
  }
  // The table checks only acceptance and kind; from here the decoded fields are compared too.
  PageMessage m;
  ASSERT_TRUE(DecodePageMessage(upload, m));
  EXPECT_EQ(m.name, "GRID.XY");
  EXPECT_FALSE(m.replace);
  EXPECT_EQ(m.bytes, "3 3\r\n");
  ASSERT_TRUE(DecodePageMessage(KeyMessage(kModCtrl, u'я', "KeyZ"), m));
  EXPECT_EQ(m.key.code, "KeyZ");
  EXPECT_EQ(m.key.mods, kModCtrl);
  EXPECT_EQ(m.key.ch, u'я');
}

// A name has 1 to 8 characters and, after a single dot, an extension of 1 to 3. Separators, drive
// colons, wildcards, spaces, control characters and non-ASCII bytes are refused, so "12345678.123"
// is the longest form accepted.
TEST(PageMessages, PlainDosNames) {
  for (const char* good : {"A", "GRID.XY", "ANNULUS.F2D", "A_1-$.B~", "12345678.123", "pict.bmp"})
    EXPECT_TRUE(IsPlainDosName(good)) << good;
  for (const char* bad : {"", ".", "..", ".XY", "A.", "123456789.XY", "A.XYZW", "A.B.C", "A/B", "A\\B", "C:A.XY",
                          "A B.XY", "A*.XY", "\xD0\x96.XY", "A\x01"})
    EXPECT_FALSE(IsPlainDosName(bad)) << bad;
}

TEST(Frames, ChangedRectanglesCarryTheScreenExactly) {
  // The fixed seed gives the same spots on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (const auto& [w, h] : {std::pair{640, 400}, std::pair{1024, 768}, std::pair{33, 17}}) {
    // The page starts empty with size 0x0, as before any frame, so round 0 must build the whole
    // screen and later rounds only update it.
    std::vector<std::uint8_t> page, cur(static_cast<std::size_t>(w) * h * 3);
    int pw = 0, ph = 0;
    for (int round = 0; round < 6; ++round) {
      // A few changed spots (none in round 3: no rectangle at all).
      for (int n = 0; round != 3 && n < 1 + round * 3; ++n) {
        const std::size_t at = rng() % cur.size();
        cur[at] = static_cast<std::uint8_t>(rng());
      }
      const std::vector<Rect> rects = ChangedRects(page, cur, w, h);
      if (round == 3 && !page.empty()) {
        EXPECT_TRUE(rects.empty());
      }
      for (const Rect& r : rects) EXPECT_LE(r.h, kBandRows);
      // Round 3 passes no rectangles, and that frame must still be accepted and leave the page as
      // it was.
      ASSERT_TRUE(ApplyFrame(EncodeFrame(cur, w, h, rects), pw, ph, page));
      EXPECT_EQ(pw, w);
      EXPECT_EQ(ph, h);
      EXPECT_EQ(page, cur) << w << "x" << h << " round " << round;
    }
  }
  // A frame of one changed pixel is small.
  std::vector<std::uint8_t> a(640 * 400 * 3, 0), b = a;
  // Changes the first byte of the pixel at column 300, row 200.
  b[(200 * 640 + 300) * 3] = 170;
  const std::vector<Rect> one = ChangedRects(a, b, 640, 400);
  ASSERT_EQ(one.size(), 1u);
  // Columns are trimmed to the change, but rows are not: a change in row 200 gives a rectangle
  // starting at row 192, the top of its band.
  EXPECT_EQ(one[0].x, 300);
  EXPECT_EQ(one[0].w, 1);
  EXPECT_EQ(one[0].y, 192);
  const std::string small = EncodeFrame(b, 640, 400, one);
  // The whole screen would be 640 * 400 * 3 = 768000 bytes.
  EXPECT_LT(small.size(), 64u);
  // A screen's few colours go as a palette and indices.
  EXPECT_EQ(small[7 + 8], kPixelsIndexed);
  std::vector<std::uint8_t> page = a;
  int w = 640, h = 400;
  ASSERT_TRUE(ApplyFrame(small, w, h, page));
  EXPECT_EQ(page, b);
}

TEST(Frames, TheGraphicsScreensIndicesGoWithTheirColours) {
  const int w = 40, h = 20;
  std::string palette(256 * 3, '\0');
  // The values wrap at 256. Entry k begins with 21 * k mod 256, which differs for all 256 entries,
  // so a wrong index cannot show the right colour.
  for (int i = 0; i < 256 * 3; ++i) palette[static_cast<std::size_t>(i)] = static_cast<char>(i * 7);
  std::vector<std::uint8_t> before(w * h, 0), after = before;
  // Steps of 13 reach 59 * 13 = 767, below the 800 pixels, so no pixel is written twice. The first
  // write stores 0 and changes nothing, which leaves 59 changed pixels.
  for (int i = 0; i < 60; ++i)
    after[static_cast<std::size_t>(i * 13) % after.size()] = static_cast<std::uint8_t>(i * 5);
  std::vector<std::uint8_t> page;
  int pw = 0, ph = 0;
  for (const auto* screen : {&before, &after}) {
    // Either branch yields a temporary, an empty vector or a copy of before, and the reference
    // keeps it alive until the end of the pass.
    const std::vector<std::uint8_t>& prev = screen == &before ? std::vector<std::uint8_t>() : before;
    // The last argument is the bytes per pixel: 1 for palette indices, where the RGB screens above
    // use 3. The page still receives RGB.
    const std::vector<Rect> rects = ChangedRects(prev, *screen, w, h, 1);
    ASSERT_TRUE(ApplyFrame(EncodeIndexedFrame(*screen, w, h, rects, palette), pw, ph, page));
    for (std::size_t p = 0; p < screen->size(); ++p)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(page[p * 3 + c], static_cast<std::uint8_t>(palette[(*screen)[p] * 3u + c])) << p;
  }
}

TEST(Frames, MalformedFramesAreRefused) {
  std::vector<std::uint8_t> cur(4 * 4 * 3, 9), page;
  int w = 0, h = 0;
  const std::string good = EncodeFrame(cur, 4, 4, {{0, 0, 4, 4}});
  // The intact frame has to pass first, so that the refusals below come from the damage alone.
  ASSERT_TRUE(ApplyFrame(good, w, h, page));
  std::string beyond = good;
  // The rectangle follows a 7-byte header, so this is the low byte of its x. Its right edge
  // becomes 3 + 4 = 7 on a screen 4 wide.
  beyond[7] = 3;  // x 3 with width 4
  std::string truncated = good.substr(0, good.size() - 2);
  for (const std::string& bad : {beyond, truncated, good.substr(0, 6), std::string("\x02") + good.substr(1)})
    EXPECT_FALSE(ApplyFrame(bad, w, h, page));
}

// Names must match whole, so "xtoken" is not "token", and a query value ends at the next "&". An
// origin matches on host and port under either http or https. Empty strings never match as origins
// or secrets, not even each other, so an unset token admits nobody.
TEST(ServerChecks, TokensCookiesAndOrigins) {
  EXPECT_EQ(QueryValue("/?token=abc", "token"), "abc");
  EXPECT_EQ(QueryValue("/?x=1&token=abc&y", "token"), "abc");
  EXPECT_EQ(QueryValue("/?xtoken=abc", "token"), "");
  EXPECT_EQ(QueryValue("/token=abc", "token"), "");
  EXPECT_EQ(TargetPath("/session?token=1"), "/session");
  EXPECT_EQ(CookieValue("a=1; zerk_token=t0k; b=2", "zerk_token"), "t0k");
  EXPECT_EQ(CookieValue("xzerk_token=t0k", "zerk_token"), "");
  EXPECT_EQ(CookieValue("", "zerk_token"), "");
  EXPECT_TRUE(SameOrigin("http://127.0.0.1:8866", "127.0.0.1:8866"));
  EXPECT_TRUE(SameOrigin("https://zerk.example.org", "zerk.example.org"));
  EXPECT_FALSE(SameOrigin("http://evil.example", "127.0.0.1:8866"));
  EXPECT_FALSE(SameOrigin("http://127.0.0.1:8867", "127.0.0.1:8866"));
  EXPECT_FALSE(SameOrigin("null", "127.0.0.1:8866"));
  EXPECT_FALSE(SameOrigin("", ""));
  EXPECT_TRUE(SameSecret("abc", "abc"));
  EXPECT_FALSE(SameSecret("abc", "abd"));
  EXPECT_FALSE(SameSecret("abc", "ab"));
  EXPECT_FALSE(SameSecret("", ""));
}

// The host is required and loses its IPv6 brackets; the port must be a plain number from 0 to
// 65535.
TEST(ServerChecks, ListenAddresses) {
  struct Case {
    const char* listen;
    bool ok;
    const char* host;
    unsigned port;
  };
  const Case cases[] = {
      {"127.0.0.1:8866", true, "127.0.0.1", 8866},
      {"localhost:0", true, "localhost", 0},
      {"[::1]:80", true, "::1", 80},
      {"0.0.0.0:65535", true, "0.0.0.0", 65535},
      {":8866", false, "", 0},
      {"*:8866", false, "", 0},
      {"127.0.0.1", false, "", 0},
      {"127.0.0.1:", false, "", 0},
      {"127.0.0.1:65536", false, "", 0},
      {"127.0.0.1:8x", false, "", 0},
      {"127.0.0.1:-1", false, "", 0},
  };
  for (const Case& c : cases) {
    std::string host, error;
    // Starts at 1 so that the row expecting port 0 proves the value was written.
    unsigned short port = 1;
    EXPECT_EQ(ParseListen(c.listen, host, port, error), c.ok) << c.listen;
    if (c.ok) {
      EXPECT_EQ(host, c.host);
      EXPECT_EQ(port, c.port);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ProgramStream, MessagesComeWholeAndBounded) {
  // Two whole messages, then the start of a third: its 4-byte length and the letter "t".
  std::string buf = Framed("one") + Framed("") + Framed("three").substr(0, 5);
  std::string msg;
  bool bad = false;
  ASSERT_TRUE(TakeFramed(buf, msg, bad));
  EXPECT_EQ(msg, "one");
  ASSERT_TRUE(TakeFramed(buf, msg, bad));
  // An empty message counts as taken, so the return value, not the text, tells whether one
  // arrived.
  EXPECT_EQ(msg, "");
  // An incomplete message is left in the buffer and is no error; the next lines append its
  // remainder and take it whole.
  EXPECT_FALSE(TakeFramed(buf, msg, bad));
  buf += Framed("three").substr(5);
  ASSERT_TRUE(TakeFramed(buf, msg, bad));
  EXPECT_EQ(msg, "three");
  EXPECT_FALSE(bad);
  std::string huge;
  // Only a length, one above the limit, with no body: it must be refused at once instead of
  // waiting for the bytes.
  PutU32(huge, static_cast<std::uint32_t>(kMaxProgramMessage + 1));
  EXPECT_FALSE(TakeFramed(huge, msg, bad));
  EXPECT_TRUE(bad);
}

// Quotes and backslashes are escaped, and CP866 bytes come out as UTF-8: 0x86 becomes "Ж".
TEST(ProgramStream, JsonStringsOfCp866) {
  EXPECT_EQ(JsonString("A\"\\"), "\"A\\\"\\\\\"");
  EXPECT_EQ(JsonString("\x86.XY"), "\"Ж.XY\"");
}

}  // namespace
}  // namespace front
