// The terminal front-end's image protocols against a fake terminal: a
// pseudo-terminal whose far end answers the start-up queries as a kitty,
// a sixel or a plain terminal would, and reads what the program sends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "front/image_protocols.h"

namespace {

std::vector<unsigned char> Unbase64(const std::string& s) {
  std::vector<unsigned char> out;
  unsigned v = 0;
  int bits = 0;
  for (char c : s) {
    int d = c >= 'A' && c <= 'Z'   ? c - 'A'
            : c >= 'a' && c <= 'z' ? c - 'a' + 26
            : c >= '0' && c <= '9' ? c - '0' + 52
            : c == '+'             ? 62
            : c == '/'             ? 63
                                   : -1;
    if (d < 0) continue;
    v = (v << 6) | static_cast<unsigned>(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>((v >> bits) & 0xFF));
    }
  }
  return out;
}

// One kitty image as sent: its first chunk's keys and the unpacked pixels.
struct KittyPicture {
  std::string keys;
  std::vector<unsigned char> rgb;
  int w = 0, h = 0;
  int bit_depth = 0;  // of the PNG
  int chunks = 0;
  bool whole = false;
};
int Key(const std::string& keys, const std::string& name) {
  std::size_t at = ("," + keys).find("," + name + "=");
  return at == std::string::npos ? -1 : std::atoi(keys.c_str() + at + name.size() + 1);
}
KittyPicture ParseKitty(const std::string& bytes, std::size_t from) {
  KittyPicture p;
  std::string data;
  // From the image's first chunk on; deletions and the like come before it.
  for (std::size_t at = bytes.find("\x1b_Ga=T", from); at != std::string::npos; at = bytes.find("\x1b_G", at)) {
    std::size_t semi = bytes.find(';', at), end = bytes.find("\x1b\\", at);
    if (semi == std::string::npos || end == std::string::npos || semi > end) break;
    std::string keys = bytes.substr(at + 3, semi - at - 3);
    if (p.chunks == 0) p.keys = keys;
    ++p.chunks;
    data += bytes.substr(semi + 1, end - semi - 1);
    at = end + 2;
    if (keys.find("m=0") != std::string::npos) {
      p.whole = true;
      break;
    }
  }
  std::vector<unsigned char> png = Unbase64(data);
  if (!p.whole || png.size() < 25) return p;
  p.bit_depth = png[24];  // of the header chunk, after the signature
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, png.data(), png.size())) return p;
  img.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(img));
  if (png_image_finish_read(&img, nullptr, p.rgb.data(), 0, nullptr)) {
    p.w = static_cast<int>(img.width);
    p.h = static_cast<int>(img.height);
  } else {
    p.rgb.clear();
  }
  png_image_free(&img);
  return p;
}

// The probe program on a pseudo-terminal of the given size.
// How long a wait for what must come lasts: a loaded machine or a
// sanitizer build runs the probe many times slower.
constexpr int kPatienceMs = 30000;

class FakeTerminal {
 public:
  FakeTerminal(int cols, int rows, int px_w, int px_h, const char* graphics_env) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    std::string slave_name = ::ptsname(master_);
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_xpixel = static_cast<unsigned short>(px_w);
    ws.ws_ypixel = static_cast<unsigned short>(px_h);
    ::ioctl(master_, TIOCSWINSZ, &ws);
    log_ = "/tmp/zerk-kitty-" + std::to_string(::getpid()) + ".log";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      int slave = ::open(slave_name.c_str(), O_RDWR);
      if (slave < 0) ::_exit(126);
      ::ioctl(slave, TIOCSCTTY, 0);
      ::dup2(slave, 0);
      ::dup2(slave, 1);
      ::dup2(slave, 2);
      ::close(master_);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::unsetenv("ZERK_SIXEL");
      // The fake terminal is no multiplexer, wherever the tests run.
      for (const char* name : {"TMUX", "STY", "ZELLIJ"}) ::unsetenv(name);
      if (graphics_env != nullptr) {
        ::setenv("ZERK_GRAPHICS", graphics_env, 1);
      } else {
        ::unsetenv("ZERK_GRAPHICS");
      }
      ::execl(ZERK_PROBE, ZERK_PROBE, log_.c_str(), ZERK_BUILD_DIR, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~FakeTerminal() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    std::remove(log_.c_str());
  }
  bool Started() const { return master_ >= 0 && pid_ > 0; }

  // Reads for up to timeout_ms, answering the queries as told; true once
  // the output holds `until` after position `from`.
  bool ReadUntil(const std::string& until, std::size_t from = 0, int timeout_ms = kPatienceMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end) {
      if (out_.find(until, from) != std::string::npos) return true;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[65536];
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      out_.append(buf, static_cast<std::size_t>(n));
      Answer();
    }
    return out_.find(until, from) != std::string::npos;
  }
  // Reads until a whole kitty image has come after `from`.
  bool ReadImage(std::size_t from) {
    if (!ReadUntil("m=0;", from)) return false;
    return ReadUntil("\x1b\\", out_.find("m=0;", from));
  }
  void Send(const std::string& keys) { [[maybe_unused]] ssize_t n = ::write(master_, keys.data(), keys.size()); }
  const std::string& Output() const { return out_; }
  bool Ended() {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (std::chrono::steady_clock::now() < end) {
      // Drains what comes; once the program has closed its end, waits.
      if (!ReadUntil("\x01", out_.size(), 20)) ::usleep(20000);
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
      }
    }
    return false;
  }

  std::string kitty_reply, attributes_reply = "\x1b[?62;22c";

 private:
  void Answer() {
    if (!kitty_answered_ && out_.find("\x1b_Gi=31,") != std::string::npos) {
      kitty_answered_ = true;
      Send(kitty_reply);
    }
    if (!attributes_answered_ && out_.find("\x1b[c") != std::string::npos) {
      attributes_answered_ = true;
      Send(attributes_reply);
    }
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::string log_, out_;
  bool kitty_answered_ = false, attributes_answered_ = false;
};

TEST(TtyKitty, AnsweringTerminalGetsSharpKittyImages) {
  struct Case {
    int cols, rows, px_w, px_h;
    int want_w, want_h;  // the image sent for the 640x480 screen
  } cases[] = {
      {100, 35, 800, 560, 640, 480},     // 8x16 cells: the screen's own size
      {100, 30, 1600, 1020, 1280, 960},  // 16x34 cells ask for twice the size
      {200, 60, 1600, 960, 640, 480},    // room for more, but the cells ask for none
      {80, 25, 640, 400, 512, 384},      // too small: shrunk
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows) + " of " + std::to_string(c.px_w) + "x" +
                 std::to_string(c.px_h));
    FakeTerminal term(c.cols, c.rows, c.px_w, c.px_h, nullptr);
    ASSERT_TRUE(term.Started());
    term.kitty_reply = "\x1b_Gi=31;OK\x1b\\";
    ASSERT_TRUE(term.ReadUntil("ready")) << term.Output();
    // The query went first, with the attributes' query after it.
    std::size_t q = term.Output().find(std::string(front::kKittyQuery));
    ASSERT_NE(q, std::string::npos);
    EXPECT_NE(term.Output().find("\x1b[c", q), std::string::npos);
    std::size_t mark = term.Output().size();
    term.Send("g");
    ASSERT_TRUE(term.ReadImage(mark)) << "no kitty image";
    KittyPicture pic = ParseKitty(term.Output(), mark);
    ASSERT_TRUE(pic.whole);
    EXPECT_EQ(Key(pic.keys, "f"), 100) << pic.keys;
    EXPECT_EQ(pic.bit_depth, 1) << "a palette of the two colours in the frame";
    EXPECT_NE(pic.keys.find("a=T"), std::string::npos) << pic.keys;
    EXPECT_NE(pic.keys.find("q=2"), std::string::npos) << "the terminal would answer each image";
    EXPECT_NE(pic.keys.find("C=1"), std::string::npos) << "the image would move the cursor";
    EXPECT_EQ(pic.w, c.want_w);
    EXPECT_EQ(pic.h, c.want_h);
    ASSERT_EQ(pic.rgb.size(), static_cast<std::size_t>(c.want_w) * c.want_h * 3);
    // The probe's picture: its left half yellow (255, 255, 85), the rest black.
    const unsigned char* left = &pic.rgb[(static_cast<std::size_t>(c.want_h / 2) * c.want_w + 2) * 3];
    const unsigned char* right = &pic.rgb[(static_cast<std::size_t>(c.want_h / 2) * c.want_w + c.want_w - 3) * 3];
    EXPECT_EQ(std::vector<int>(left, left + 3), (std::vector<int>{255, 255, 85}));
    EXPECT_EQ(std::vector<int>(right, right + 3), (std::vector<int>{0, 0, 0}));
    // The same picture drawn again is not sent again; a changed one is.
    mark = term.Output().size();
    term.Send("r");
    term.ReadUntil("\x1b_Ga=T", mark, 600);
    EXPECT_EQ(term.Output().find("\x1b_Ga=T", mark), std::string::npos) << "an unchanged frame was sent again";
    term.Send("c");
    ASSERT_TRUE(term.ReadImage(mark)) << "the changed frame was not sent";
    KittyPicture red = ParseKitty(term.Output(), term.Output().find("\x1b_Ga=T", mark));
    ASSERT_EQ(red.rgb.size(), pic.rgb.size());
    const unsigned char* now = &red.rgb[(static_cast<std::size_t>(c.want_h / 2) * c.want_w + 2) * 3];
    EXPECT_EQ(std::vector<int>(now, now + 3), (std::vector<int>{255, 85, 85}));
    // Back to the text screen: the image goes.
    mark = term.Output().size();
    term.Send("t");
    EXPECT_TRUE(term.ReadUntil("\x1b_Ga=d,d=I", mark)) << "the image stays over the text screen";
    term.Send("q");
    EXPECT_TRUE(term.Ended());
  }
}

TEST(TtyKitty, ProtocolByRepliesAndVariables) {
  struct Case {
    const char* what;
    const char* env;
    std::string kitty_reply;
    bool kitty, asked;
  } cases[] = {
      {"a terminal without images", nullptr, "", false, true},
      {"a kitty terminal told to use text", "text", "\x1b_Gi=31;OK\x1b\\", false, false},
      {"a kitty terminal refusing the format", nullptr, "\x1b_Gi=31;EINVAL:bad format\x1b\\", false, true},
      {"kitty by the variable, unasked", "kitty", "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeTerminal term(100, 30, 800, 480, c.env);
    ASSERT_TRUE(term.Started());
    term.kitty_reply = c.kitty_reply;
    ASSERT_TRUE(term.ReadUntil("ready")) << term.Output();
    EXPECT_EQ(term.Output().find(std::string(front::kKittyQuery)) != std::string::npos, c.asked);
    std::size_t mark = term.Output().size();
    term.Send("g");
    if (c.kitty) {
      EXPECT_TRUE(term.ReadImage(mark));
    } else {
      EXPECT_TRUE(term.ReadUntil("█", mark)) << "no picture in blocks";
      EXPECT_EQ(term.Output().find("\x1b_Ga=T", mark), std::string::npos);
    }
    term.Send("q");
    EXPECT_TRUE(term.Ended());
  }
}

// Sixel images as the terminal gets them: one per key that changes the
// picture, showing it finished, even when the user took longer than the
// present interval to press the key; none for a key that changes nothing.
TEST(TtySixel, OneFinishedImagePerRedrawingKey) {
  FakeTerminal term(100, 35, 800, 560, "sixel");
  ASSERT_TRUE(term.Started());
  ASSERT_TRUE(term.ReadUntil("ready")) << term.Output();
  // The images sent after from, whole ones only.
  auto images = [&](std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t at = term.Output().find("\x1bPq", from); at != std::string::npos;
         at = term.Output().find("\x1bPq", at + 3)) {
      std::size_t end = term.Output().find("\x1b\\", at);
      if (end == std::string::npos) break;
      out.push_back(term.Output().substr(at, end - at));
    }
    return out;
  };
  std::size_t mark = term.Output().size();
  term.Send("g");
  ASSERT_TRUE(term.ReadUntil("\x1bPq", mark)) << "no sixel image";
  ASSERT_TRUE(term.ReadUntil("\x1b\\", term.Output().find("\x1bPq", mark)));
  mark = term.Output().size();
  term.Send("r");
  term.ReadUntil("\x1bPq", mark, 600);
  EXPECT_TRUE(images(mark).empty()) << "an unchanged frame was sent again";
  for (int key = 0; key < 3; ++key) {
    SCOPED_TRACE("key " + std::to_string(key));
    // The user thinks; the program waits, the screen shown.
    term.ReadUntil("\x01", term.Output().size(), 300);
    mark = term.Output().size();
    term.Send("m");
    ASSERT_TRUE(term.ReadUntil("\x1bPq", mark)) << "the moved picture was not sent";
    // Whatever else would come for this key comes within the interval.
    term.ReadUntil("\x01", term.Output().size(), 400);
    std::vector<std::string> sent = images(mark);
    ASSERT_EQ(sent.size(), 1u);
    // The finished picture has the bar's colour beside the background.
    EXPECT_TRUE(std::regex_search(sent[0], std::regex("#[01];2;100;100;33"))) << sent[0].substr(0, 200);
  }
  term.Send("q");
  EXPECT_TRUE(term.Ended());
}

TEST(ImageProtocols, ChoiceOfProtocol) {
  const std::string kitty_ok = "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c";
  const std::string sixel_da = "\x1b[?62;4;22c";
  struct Case {
    const char* graphics;
    const char* sixel;
    std::string replies;
    bool sixel_built;
    front::ImageProtocol want;
    bool query;
  } cases[] = {
      {nullptr, nullptr, kitty_ok, true, front::ImageProtocol::kKitty, true},
      {nullptr, nullptr, sixel_da, true, front::ImageProtocol::kSixel, true},
      {nullptr, nullptr, sixel_da, false, front::ImageProtocol::kNone, true},
      {nullptr, nullptr, "\x1b_Gi=31;OK\x1b\\" + sixel_da, true, front::ImageProtocol::kKitty, true},
      {nullptr, nullptr, "\x1b[?62;22c", true, front::ImageProtocol::kNone, true},
      {nullptr, nullptr, "", true, front::ImageProtocol::kNone, true},
      {"kitty", nullptr, "", true, front::ImageProtocol::kKitty, false},
      {"sixel", nullptr, kitty_ok, true, front::ImageProtocol::kSixel, false},
      {"text", "1", kitty_ok, true, front::ImageProtocol::kNone, false},
      {nullptr, "1", "", true, front::ImageProtocol::kSixel, false},
      {nullptr, "0", sixel_da, true, front::ImageProtocol::kNone, false},
      // An unknown word is not a choice: the terminal is asked.
      {"png", nullptr, kitty_ok, true, front::ImageProtocol::kKitty, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.graphics ? c.graphics : "-") + " " + (c.sixel ? c.sixel : "-"));
    EXPECT_EQ(front::ChooseProtocol(c.graphics, c.sixel, c.replies, c.sixel_built), c.want);
    EXPECT_EQ(front::ProtocolNeedsQuery(c.graphics, c.sixel), c.query);
  }
}

// An unknown ZERK_GRAPHICS is refused with the choices, not passed over.
TEST(ImageProtocols, UnknownGraphicsWordIsRefused) {
  for (const char* fine : {static_cast<const char*>(nullptr), "", "kitty", "sixel", "text"})
    EXPECT_EQ(front::GraphicsEnvProblem(fine), "") << (fine ? fine : "unset");
  for (const char* word : {"png", "Kitty", "sixel "}) {
    const std::string why = front::GraphicsEnvProblem(word);
    EXPECT_NE(why.find(std::string("ZERK_GRAPHICS=") + word), std::string::npos) << why;
    EXPECT_NE(why.find("kitty, sixel and text"), std::string::npos) << why;
  }
}

// Inside tmux, screen or zellij the kitty query is not sent: it would stay
// as the pane's title.
TEST(ImageProtocols, MultiplexerFromTheEnvironment) {
  struct Case {
    const char *term, *tmux, *sty, *zellij;
    bool inside;
  } cases[] = {
      {"xterm-256color", nullptr, nullptr, nullptr, false},
      {"xterm-kitty", "", "", nullptr, false},
      {"screen-256color", nullptr, nullptr, nullptr, true},
      {"tmux-256color", nullptr, nullptr, nullptr, true},
      {"xterm-256color", "/tmp/tmux-0/default,123,0", nullptr, nullptr, true},
      {"xterm", nullptr, "1234.pts-0.host", nullptr, true},
      {"xterm-256color", nullptr, nullptr, "0", true},
      {nullptr, nullptr, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term ? c.term : "-") + " " + (c.tmux ? c.tmux : "-") + " " + (c.sty ? c.sty : "-"));
    EXPECT_EQ(front::InMultiplexer(c.term, c.tmux, c.sty, c.zellij), c.inside);
  }
}

TEST(ImageProtocols, KittyImageComesInChunks) {
  // Noise packs badly, so the image needs several chunks.
  std::vector<std::uint8_t> px(300 * 200), palette(256 * 3);
  unsigned x = 1;
  for (auto* v : {&px, &palette})
    for (auto& b : *v) b = static_cast<std::uint8_t>((x = x * 1103515245 + 12345) >> 16);
  std::string seq = front::KittyImage(px, 300, 200, palette, 7);
  KittyPicture p = ParseKitty(seq, 0);
  ASSERT_TRUE(p.whole);
  EXPECT_GT(p.chunks, 2);
  EXPECT_EQ(Key(p.keys, "i"), 7);
  EXPECT_EQ(p.bit_depth, 8);
  ASSERT_EQ(p.w, 300);
  ASSERT_EQ(p.h, 200);
  std::vector<std::uint8_t> rgb;
  for (std::uint8_t i : px) rgb.insert(rgb.end(), &palette[i * 3], &palette[i * 3] + 3);
  EXPECT_EQ(p.rgb, rgb);
  // Every chunk but the last holds 4096 characters; only the first has keys.
  std::size_t second = seq.find("\x1b_G", 1);
  EXPECT_EQ(seq.compare(second, 7, "\x1b_Gm=1;"), 0);
  EXPECT_EQ(seq.find('\x1b', second + 7) - (second + 7), 4096u);
}

// The palette of a picture is the colours it uses, in the order met, and
// the bit depth of the PNG follows its size.
TEST(ImageProtocols, PaletteOfTheUsedColours) {
  std::uint8_t rgb[256][3] = {};
  for (int i = 0; i < 256; ++i)
    rgb[i][0] = static_cast<std::uint8_t>(i), rgb[i][2] = static_cast<std::uint8_t>(255 - i);
  struct Case {
    std::vector<std::uint8_t> px, want_px, want_palette;
    int depth;
  } cases[] = {
      {{200, 200, 7, 200}, {0, 0, 1, 0}, {200, 0, 55, 7, 0, 248}, 1},
      {{9, 0, 3, 0}, {0, 1, 2, 1}, {9, 0, 246, 0, 0, 255, 3, 0, 252}, 2},
      {{255, 255, 255, 255}, {0, 0, 0, 0}, {255, 0, 0}, 1},
  };
  for (Case& c : cases) {
    std::vector<std::uint8_t> px = c.px;
    const std::vector<std::uint8_t> palette = front::UsedColours(px, rgb);
    EXPECT_EQ(px, c.want_px);
    EXPECT_EQ(palette, c.want_palette);
    KittyPicture p = ParseKitty(front::KittyImage(px, 2, 2, palette, 1), 0);
    EXPECT_EQ(p.bit_depth, c.depth);
    std::vector<std::uint8_t> want_rgb;
    for (std::uint8_t i : c.px) want_rgb.insert(want_rgb.end(), rgb[i], rgb[i] + 3);
    EXPECT_EQ(p.rgb, want_rgb);
  }
  std::vector<std::uint8_t> px(4, 0);
  EXPECT_EQ(front::KittyImage(px, 2, 2, {}, 1), "") << "no palette";
  EXPECT_EQ(front::KittyImage(px, 3, 2, {1, 2, 3}, 1), "") << "fewer pixels than the size";
}

}  // namespace
