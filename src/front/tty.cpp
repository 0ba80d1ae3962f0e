#define NCURSES_WIDECHAR 1
#include "front/tty.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#ifdef ZERK_HAVE_SIXEL
#include <sixel.h>
#endif

#include "core/cp866.h"
#include "front/cell_choice.h"
#include "front/front.h"
#include "front/image_protocols.h"
#include "front/keys_tty.h"

namespace front {

namespace {

// The terminal as it was found, for every way out (also signal handlers).
struct SavedTerminal {
  termios tio{};
  bool valid = false;
  bool curses_on = false;
};
SavedTerminal g_saved;
SCREEN* g_screen = nullptr;

const char kResetSeq[] = "\x1b[0m\x1b[?25h";

void WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
}

// The RGB values of the frame's colour indices as they are now.
struct ColourTable {
  std::uint8_t rgb[256][3];
};
ColourTable FrameColours() {
  ColourTable t;
  for (int i = 0; i < 256; ++i) pc::ColourRGB(i, t.rgb[i][0], t.rgb[i][1], t.rgb[i][2]);
  return t;
}

#ifdef ZERK_HAVE_SIXEL
constexpr bool kSixelBuilt = true;
#else
constexpr bool kSixelBuilt = false;
#endif

// The image protocol of the terminal: ask it (kitty graphics, then device
// attributes for sixel) before curses owns the input, unless ZERK_GRAPHICS
// or ZERK_SIXEL decides.
ImageProtocol TerminalGraphics() {
  const char* graphics_env = std::getenv("ZERK_GRAPHICS");
  const char* sixel_env = std::getenv("ZERK_SIXEL");
  std::string reply;
  if (ProtocolNeedsQuery(graphics_env, sixel_env)) {
    termios raw = g_saved.tio;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return ImageProtocol::kNone;
    // A multiplexer would show the kitty query as its title and keep it.
    std::string query =
        InMultiplexer(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"), std::getenv("ZELLIJ"))
            ? std::string()
            : std::string(kKittyQuery);
    query += kAttributesQuery;
    WriteAll(STDOUT_FILENO, query.data(), query.size());
    // The attributes' reply ends with the "c" after its "ESC [ ?".
    auto complete = [&reply] {
      std::size_t start = reply.find("\x1b[?");
      return start != std::string::npos && reply.find('c', start) != std::string::npos;
    };
    for (int i = 0; i < 64 && !complete(); ++i) {
      pollfd p{STDIN_FILENO, POLLIN, 0};
      if (::poll(&p, 1, 300) <= 0) break;
      char buf[256];
      ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) break;
      reply.append(buf, static_cast<std::size_t>(n));
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved.tio);
  }
  return ChooseProtocol(graphics_env, sixel_env, reply, kSixelBuilt);
}

// PC colour order (blue first) to curses order (red first).
const int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

enum class Palette { k256, k16, k8 };

int NearestPc16(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  int best = 0;
  long best_d = -1;
  for (int i = 0; i < 16; ++i) {
    long dr = r - pc::kTextRgb[i][0], dg = g - pc::kTextRgb[i][1], db = b - pc::kTextRgb[i][2];
    long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) best = i, best_d = d;
  }
  return best;
}

class TtyFrontend : public pc::Frontend {
 public:
  explicit TtyFrontend(ImageProtocol protocol) : protocol_(protocol), clock_(kPresentInterval) { SetUpColours(); }
  ~TtyFrontend() override {
    if (protocol_ == ImageProtocol::kKitty) {
      std::string seq = KittyDelete(kKittyId);
      WriteAll(STDOUT_FILENO, seq.data(), seq.size());
    }
    TtyRestore();
  }

  void WaitForKey() override {
    ThrowIfQuit();
    Present(false);
    for (;;) {
      if (ReadInput(50)) return clock_.Resumed();
      ThrowIfQuit();
    }
  }

  void PollKeys() override {
    ThrowIfQuit();
    // An image is sent whole each time: fewer of them.
    bool sixel_picture = protocol_ != ImageProtocol::kNone && pc::M().mode == pc::DisplayMode::kGraphics;
    clock_.SetInterval(sixel_picture ? std::chrono::milliseconds(100) : kPresentInterval);
    if (clock_.Due()) Present(false);
    ReadInput(0);
  }

  void Tone(int hz, int ms) override {
    ThrowIfQuit();
    if (clock_.Due()) Present(false);
    if (hz > 0) beep();
    // The program's time passes; keys typed meanwhile are kept.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      ReadInput(static_cast<int>(std::min<long long>(left.count(), 50)));
      ThrowIfQuit();
    }
    clock_.Resumed();
  }

  void ModeChanged() override {
    repaint_ = true;
    touched_ = true;
  }

  void Touched() override { touched_ = true; }

 private:
  // --- input ---
  // Reads what has arrived (waiting up to timeout_ms for the first unit);
  // true when keys were queued.
  bool ReadInput(int timeout_ms) {
    std::vector<TtyCode> burst;
    // Keys typed while the screen is hidden behind the "too small" notice
    // would open menus unseen (and Esc would start the shut-down); so are
    // those read before the resize that ends the notice.
    bool hidden = TooSmallForText();
    wtimeout(stdscr, timeout_ms);
    for (;;) {
      wint_t wc = 0;
      int r = wget_wch(stdscr, &wc);
      if (r == ERR) break;
      if (r == KEY_CODE_YES && wc == KEY_RESIZE) {
        if (hidden) burst.clear();
        repaint_ = true;
        Present(true);
        hidden = TooSmallForText();
      } else {
        burst.push_back({r == KEY_CODE_YES, static_cast<int>(wc)});
      }
      // A sequence the terminal database did not know may arrive in pieces.
      wtimeout(stdscr, InSequence(burst) ? 30 : 0);
    }
    if (hidden) return false;
    auto keys = DecodeTtyInput(burst);
    for (const pc::KeyStroke& k : keys) pc::M().kbd.queue.push_back(k);
    return !keys.empty();
  }

  // The text screen does not fit: the notice shows instead of it.
  static bool TooSmallForText() {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    bool graphics = pc::M().mode == pc::DisplayMode::kGraphics && !pc::Frame().pixels.empty();
    return !graphics && (cols < kTextCols || rows < kTextRows);
  }

  static bool InSequence(const std::vector<TtyCode>& burst) {
    for (std::size_t i = burst.size(); i-- > 0 && burst.size() - i <= 12;) {
      const TtyCode& c = burst[i];
      if (c.key) return false;
      if (c.value == 27) return i + 1 == burst.size() || burst[i + 1].value == '[' || burst[i + 1].value == 'O';
      bool part =
          (c.value >= '0' && c.value <= '9') || c.value == ';' || c.value == '[' || c.value == 'O' || c.value == '?';
      if (!part) return false;
    }
    return false;
  }

  // --- colours ---
  void SetUpColours() {
    if (has_colors()) {
      start_color();
      if (COLORS >= 256 && COLOR_PAIRS > 256) {
        palette_ = Palette::k256;
      } else if (COLORS >= 16 && COLOR_PAIRS > 128) {
        palette_ = Palette::k16;
      } else {
        palette_ = Palette::k8;
      }
    }
    max_pairs_ = std::min(COLOR_PAIRS, 32767);
  }

  // The terminal colour of a PC text colour 0-15; bold carries brightness
  // on an eight-colour terminal.
  int TermColour(int pc, bool& bold) const {
    bold = false;
    switch (palette_) {
      case Palette::k256: return NearestXterm256(pc::kTextRgb[pc][0], pc::kTextRgb[pc][1], pc::kTextRgb[pc][2]);
      case Palette::k16: return kAnsiOfPc[pc & 7] + (pc & 8);
      case Palette::k8: bold = (pc & 8) != 0; return kAnsiOfPc[pc & 7];
    }
    return 0;
  }

  int TermColourRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
    if (palette_ == Palette::k256) return NearestXterm256(r, g, b);
    bool bold;
    return TermColour(palette_ == Palette::k8 ? NearestPc16(r, g, b) & 7 : NearestPc16(r, g, b), bold);
  }

  short Pair(int fg, int bg) {
    if (!has_colors()) return 0;
    int key = fg * 1024 + bg;
    auto it = pairs_.find(key);
    if (it != pairs_.end()) return it->second;
    if (next_pair_ >= max_pairs_) {
      // All pairs used: start over and repaint everything with fresh ones.
      pairs_.clear();
      next_pair_ = 1;
      clearok(curscr, TRUE);
    }
    short p = static_cast<short>(next_pair_++);
    init_pair(p, static_cast<short>(fg), static_cast<short>(bg));
    pairs_[key] = p;
    return p;
  }

  void PutCell(int y, int x, char32_t ch, attr_t attr, short pair) {
    wchar_t wc[2] = {static_cast<wchar_t>(ch), 0};
    cchar_t cc;
    setcchar(&cc, wc, attr, pair, nullptr);
    mvadd_wch(y, x, &cc);
  }

  // --- presentation ---
  bool TextChanged() const {
    const auto& c = pc::M().con;
    return shown_vram_ != c.vram || shown_cx_ != c.cx || shown_cy_ != c.cy || shown_cs_ != c.cursor_start ||
           shown_ce_ != c.cursor_end;
  }

  void Present(bool force) {
    clock_.Presented();
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    bool graphics = pc::M().mode == pc::DisplayMode::kGraphics && !pc::Frame().pixels.empty();
    bool size_changed = rows != shown_rows_ || cols != shown_cols_;
    bool mode_changed = graphics != shown_graphics_;
    if (size_changed || mode_changed) {
      repaint_ = true;
      keep_rows_ = 0;
    }
    if (!force && !repaint_ && !(graphics ? touched_ : TextChanged())) return;
    if (repaint_) {
      erase();
      clearok(curscr, TRUE);
      shown_image_.clear();
      if (protocol_ == ImageProtocol::kKitty) {
        std::string seq = KittyDelete(kKittyId);
        WriteAll(STDOUT_FILENO, seq.data(), seq.size());
      }
    }
    shown_rows_ = rows, shown_cols_ = cols, shown_graphics_ = graphics;
    if (!graphics && (cols < kTextCols || rows < kTextRows)) {
      ShowTooSmall(rows, cols);
    } else if (graphics) {
      if (protocol_ == ImageProtocol::kSixel) {
        PresentSixel(rows, cols);
      } else if (protocol_ == ImageProtocol::kKitty) {
        PresentKitty(rows, cols);
      } else {
        PresentCells(rows, cols);
      }
    } else {
      PresentText();
    }
    repaint_ = false;
    touched_ = false;
  }

  void ShowTooSmall(int rows, int cols) {
    erase();
    curs_set(0);
    char line[128];
    std::snprintf(line, sizeof line, "The terminal is %dx%d; ZERK needs 80x25.", cols, rows);
    mvaddnstr(0, 0, line, cols);
    mvaddnstr(1, 0, "Please make the window larger.", cols);
    refresh();
    shown_vram_.fill(0xFF);  // redraw the text once the size is right
  }

  void PresentText() {
    const auto& con = pc::M().con;
    for (int y = 0; y < kTextRows; ++y)
      for (int x = 0; x < kTextCols; ++x) {
        int i = (y * kTextCols + x) * 2;
        std::uint8_t ch = con.vram[i], at = con.vram[i + 1];
        bool bold_fg = false, bold_bg = false;
        int fg = TermColour(at & 15, bold_fg);
        int bg = TermColour((at >> 4) & 7, bold_bg);
        attr_t a = (bold_fg ? A_BOLD : 0) | ((at & 0x80) ? A_BLINK : 0);
        char32_t u = ch == 0 ? U' ' : cp866::kToUnicode[ch];
        if (!has_colors() && (at & 0x70) != 0) a |= A_REVERSE;
        PutCell(y, x, u, a, Pair(fg, bg));
      }
    bool visible = con.cursor_start < 16 && con.cursor_start <= con.cursor_end;
    if (visible) {
      // A tall shape is the block cursor of the editors' insert mode.
      curs_set(con.cursor_end - con.cursor_start >= 4 ? 2 : 1);
      move(con.cy - 1, con.cx - 1);
    } else {
      curs_set(0);
    }
    refresh();
    shown_vram_ = con.vram;
    shown_cx_ = con.cx, shown_cy_ = con.cy, shown_cs_ = con.cursor_start, shown_ce_ = con.cursor_end;
  }

  // The colour of every index as the terminal shows it.
  void TermColours(int (&term)[256]) const {
    for (int i = 0; i < 256; ++i) {
      std::uint8_t r, g, b;
      pc::ColourRGB(i, r, g, b);
      term[i] = TermColourRgb(r, g, b);
    }
  }

  // Without an image protocol: the picture in Braille dots and blocks, its
  // texts as characters (see text_layout.h).
  void PresentCells(int rows, int cols) {
    const pc::FrameBuffer& fb = pc::Frame();
    const std::vector<pc::ScreenChar> texts = WithCursors(fb, pc::ScreenTexts());
    // The picture without the texts, which come as characters.
    canvas_ = fb.pixels;
    for (const pc::ScreenChar& c : texts) EraseText(c, fb.width, fb.height);
    // The picture keeps its place while the lines of text below it come
    // and go: the rows they took stay kept in this mode and size.
    if (fb.width != keep_w_ || fb.height != keep_h_) keep_rows_ = 0;
    keep_w_ = fb.width, keep_h_ = fb.height;
    GraphicsLayout lay = LayOutGraphics(fb.width, fb.height, cols, rows, texts, canvas_.data(), keep_rows_);
    if (lay.dots_w <= 0 || lay.dots_h <= 0) return;
    keep_rows_ = std::max(keep_rows_, lay.line_rows);
    CountColours();
    int term[256];
    TermColours(term);
    erase();
    const int pic_cols = (lay.dots_w + 1) / 2, pic_rows = (lay.dots_h + 3) / 4;
    auto edge = [](int dot, int size, int dots) {
      return std::min(size, static_cast<int>(static_cast<long long>(dot) * size / dots));
    };
    // Most cells are empty: a row of cells is looked at through the OR of
    // its pixel rows first.
    band_.assign(static_cast<std::size_t>(fb.width), 0);
    for (int cy = 0; cy < pic_rows; ++cy) {
      int y0 = std::min(edge(4 * cy, fb.height, lay.dots_h), fb.height - 1);
      int y1 = std::max(y0 + 1, edge(4 * cy + 4, fb.height, lay.dots_h));
      std::fill(band_.begin(), band_.end(), 0);
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = &canvas_[static_cast<std::size_t>(y) * fb.width];
        for (int x = 0; x < fb.width; ++x) band_[static_cast<std::size_t>(x)] |= row[x];
      }
      for (int cx = 0; cx < pic_cols; ++cx) {
        int x0 = std::min(edge(2 * cx, fb.width, lay.dots_w), fb.width - 1);
        int x1 = std::max(x0 + 1, edge(2 * cx + 2, fb.width, lay.dots_w));
        bool empty = std::all_of(band_.begin() + x0, band_.begin() + x1, [](std::uint8_t v) { return v == 0; });
        CellLook look = empty ? CellLook{}
                              : ChooseCell(&canvas_[static_cast<std::size_t>(y0) * fb.width + x0], fb.width, x1 - x0,
                                           y1 - y0, &counts_);
        PutCell(lay.pic_row + cy, lay.pic_col + cx, look.glyph, 0, Pair(term[look.fg], term[look.bg]));
      }
    }
    for (const PlacedChar& p : lay.chars)
      PutCell(p.row, p.col, p.code == 0 ? U' ' : cp866::kToUnicode[p.code], 0, Pair(term[p.fg], term[p.bg]));
    curs_set(0);
    refresh();
  }

  // The colours of the picture but its background, eight pixels at a time
  // where they are all background, as most are.
  void CountColours() {
    counts_.fill(0);
    const std::size_t n = canvas_.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, &canvas_[i], 8);
      if (word == 0) continue;
      for (std::size_t k = i; k < i + 8; ++k) ++counts_[canvas_[k]];
    }
    for (; i < n; ++i) ++counts_[canvas_[i]];
  }

  // Takes a character off the picture (it is shown as a character), and
  // with it the edge of a highlight bar around it (a menu's item box is
  // one pixel larger than its text, two on the right).
  void EraseText(const pc::ScreenChar& c, int w, int h) {
    for (int r = 0; r < 8; ++r) std::memset(&canvas_[static_cast<std::size_t>(c.y + r) * w + c.x], 0, 8);
    if (c.back == 0) return;
    auto clear = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= w || y >= h) return;
      std::uint8_t& p = canvas_[static_cast<std::size_t>(y) * w + x];
      if (p == c.back) p = 0;
    };
    for (int i = -1; i <= 9; ++i) {
      clear(c.x + i, c.y - 1);
      clear(c.x + i, c.y + 8);
    }
    for (int i = 0; i < 8; ++i) {
      clear(c.x - 1, c.y + i);
      clear(c.x + 8, c.y + i);
      clear(c.x + 9, c.y + i);
    }
  }

  // The picture as the terminal's pixels will show it: enlarged only by the
  // whole factor the terminal's cells ask for (a cell of 16 pixels or more
  // in height for one of the PC's 8x16 cells), shrunk where it must be;
  // false when it is what was sent last.
  bool ImageToSend(int rows, int cols, std::vector<std::uint8_t>& px, int& w, int& h) {
    winsize ws{};
    ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
    const int px_w = ws.ws_xpixel > 0 ? ws.ws_xpixel : cols * 8;
    const int px_h = ws.ws_ypixel > 0 ? ws.ws_ypixel : rows * 16;
    const int cell_w = std::max(1, px_w / std::max(cols, 1)), cell_h = std::max(1, px_h / std::max(rows, 1));
    const int want = std::max(1, std::min(cell_w / 8, cell_h / 16));
    // One text row stays free, so that the picture never scrolls the screen.
    const int box_h = rows > 1 ? px_h * (rows - 1) / rows : px_h;
    const pc::FrameBuffer& fb = pc::Frame();
    FitPicture(fb.width, fb.height, std::min(px_w, fb.width * want), std::min(box_h, fb.height * want), w, h);
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> key(fb.pixels);
    for (int i = 0; i < fb.colours; ++i) {
      std::uint8_t r, g, b;
      pc::ColourRGB(i, r, g, b);
      key.insert(key.end(), {r, g, b});
    }
    key.insert(key.end(), {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                           static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8)});
    if (key == shown_image_) return false;
    shown_image_ = std::move(key);
    px = Resample(fb, w, h);
    return true;
  }

  void PresentKitty(int rows, int cols) {
    curs_set(0);
    refresh();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!ImageToSend(rows, cols, px, w, h)) return;
    const std::vector<std::uint8_t> palette = UsedColours(px, FrameColours().rgb);
    // At the top left, and the cursor back where curses believes it is.
    std::string seq =
        "\x1b"
        "7\x1b[H" +
        KittyImage(px, w, h, palette, kKittyId) +
        "\x1b"
        "8";
    WriteAll(STDOUT_FILENO, seq.data(), seq.size());
  }

  void PresentSixel(int rows, int cols) {
#ifdef ZERK_HAVE_SIXEL
    curs_set(0);
    refresh();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!ImageToSend(rows, cols, px, w, h)) return;
    std::vector<unsigned char> palette = UsedColours(px, FrameColours().rgb);
    const int used = static_cast<int>(palette.size() / 3);
    sixel_output_t* out = nullptr;
    sixel_dither_t* dither = nullptr;
    auto write_fn = [](char* data, int size, void*) -> int {
      WriteAll(STDOUT_FILENO, data, static_cast<std::size_t>(size));
      return size;
    };
    if (SIXEL_FAILED(sixel_output_new(&out, write_fn, nullptr, nullptr))) return;
    if (SIXEL_SUCCEEDED(sixel_dither_new(&dither, std::max(used, 2), nullptr))) {
      if (used < 2) palette.insert(palette.end(), {0, 0, 0});
      sixel_dither_set_palette(dither, palette.data());
      sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
      WriteAll(STDOUT_FILENO, "\x1b[H", 3);
      sixel_encode(px.data(), w, h, 8, dither, out);
      sixel_dither_unref(dither);
    }
    sixel_output_unref(out);
#else
    PresentCells(rows, cols);
#endif
  }

  static constexpr int kKittyId = 7;
  ImageProtocol protocol_;
  PresentClock clock_;
  Palette palette_ = Palette::k8;
  int max_pairs_ = 0, next_pair_ = 1;
  std::unordered_map<int, short> pairs_;
  bool repaint_ = true, touched_ = true;
  int shown_rows_ = -1, shown_cols_ = -1;
  bool shown_graphics_ = false;
  std::array<std::uint8_t, kVideoBytes> shown_vram_{};
  std::vector<std::uint8_t> canvas_;             // the picture without its texts
  std::vector<std::uint8_t> band_;               // a row of cells, its pixel rows ORed
  ColourCounts counts_{};                        // the colours of canvas_
  int keep_rows_ = 0, keep_w_ = 0, keep_h_ = 0;  // rows kept below the picture, for a screen of that size
  std::vector<std::uint8_t> shown_image_;        // what the last image was made of
  int shown_cx_ = -1, shown_cy_ = -1, shown_cs_ = -1, shown_ce_ = -1;
};

// Prints the last text screen into the terminal's normal screen, as the PC
// left its screen behind when the program ended.
void PrintLastScreen() {
  if (pc::M().mode != pc::DisplayMode::kText) return;
  std::string lines[kTextRows];
  int last = -1;
  for (int y = 0; y < kTextRows; ++y) {
    std::string row;
    for (int x = 0; x < kTextCols; ++x) row += static_cast<char>(pc::M().con.vram[(y * kTextCols + x) * 2]);
    std::size_t end = row.find_last_not_of(std::string(" \0", 2));
    row = end == std::string::npos ? "" : row.substr(0, end + 1);
    for (unsigned char c : row) cp866::AppendUtf8(lines[y], c < 32 ? ' ' : c);
    if (!lines[y].empty()) last = y;
  }
  std::string text;
  for (int y = 0; y <= last; ++y) text += lines[y] + "\n";
  WriteAll(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

std::unique_ptr<pc::Frontend> CreateTty(std::string& error) {
  if (g_saved.curses_on) {
    error = "the terminal is already in use";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "the terminal front-end needs a terminal on standard input and output";
    return nullptr;
  }
  // Frames and Russian letters go out in UTF-8; in another character set
  // they would be garbage and shift the rows.
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    error = std::string("the terminal front-end needs a UTF-8 locale, not ") + nl_langinfo(CODESET) +
            " (LANG=C.UTF-8, for example)";
    std::setlocale(LC_ALL, "C");
    return nullptr;
  }
  error = GraphicsEnvProblem(std::getenv("ZERK_GRAPHICS"));
  if (!error.empty()) return nullptr;
  if (tcgetattr(STDIN_FILENO, &g_saved.tio) != 0) {
    error = "cannot read the terminal's settings";
    return nullptr;
  }
  g_saved.valid = true;
  ImageProtocol protocol = TerminalGraphics();
  g_screen = newterm(nullptr, stdout, stdin);
  if (g_screen == nullptr) {
    g_saved.valid = false;
    const char* term = std::getenv("TERM");
    error = std::string("cannot drive the terminal (TERM=") + (term ? term : "") + ")";
    return nullptr;
  }
  g_saved.curses_on = true;
  set_escdelay(50);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  // Ctrl+C, and the signals, still end the program; Ctrl+Z and Ctrl+\ are keys.
  termios t{};
  if (tcgetattr(STDIN_FILENO, &t) == 0) {
    t.c_lflag |= ISIG;
    t.c_cc[VSUSP] = _POSIX_VDISABLE;
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
    def_prog_mode();
  }
  return std::make_unique<TtyFrontend>(protocol);
}

void TtyRestore() {
  if (g_saved.curses_on) {
    g_saved.curses_on = false;
    curs_set(1);
    endwin();
    delscreen(g_screen);
    g_screen = nullptr;
    WriteAll(STDOUT_FILENO, kResetSeq, sizeof kResetSeq - 1);
    PrintLastScreen();
  }
  if (g_saved.valid) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved.tio);
    g_saved.valid = false;
  }
}

void TtyEmergencyRestore() {
  if (!g_saved.valid) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &g_saved.tio);
  static const char kSeq[] = "\x1b[0m\x1b[?25h\x1b[?1049l\r\n";
  WriteAll(STDOUT_FILENO, kSeq, sizeof kSeq - 1);
}

int NearestXterm256(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  static const int kLevels[6] = {0, 95, 135, 175, 215, 255};
  auto level = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(v - kLevels[i]) < std::abs(v - kLevels[best])) best = i;
    return best;
  };
  int ri = level(r), gi = level(g), bi = level(b);
  auto dist = [&](int cr, int cg, int cb) { return (r - cr) * (r - cr) + (g - cg) * (g - cg) + (b - cb) * (b - cb); };
  int cube = 16 + 36 * ri + 6 * gi + bi;
  int cube_d = dist(kLevels[ri], kLevels[gi], kLevels[bi]);
  int grey_i = std::clamp((r + g + b) / 3 - 8 + 5, 0, 239) / 10;  // 8, 18, ..., 238
  if (grey_i > 23) grey_i = 23;
  int grey_v = 8 + 10 * grey_i;
  int grey_d = dist(grey_v, grey_v, grey_v);
  return grey_d < cube_d ? 232 + grey_i : cube;
}

std::vector<std::uint8_t> Resample(const pc::FrameBuffer& fb, int dst_w, int dst_h) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(dst_w, 0)) * std::max(dst_h, 0), 0);
  if (fb.width <= 0 || fb.height <= 0 || dst_w <= 0 || dst_h <= 0 ||
      fb.pixels.size() < static_cast<std::size_t>(fb.width) * fb.height)
    return out;
  if (dst_w == fb.width && dst_h == fb.height) {
    std::copy_n(fb.pixels.begin(), out.size(), out.begin());
    return out;
  }
  // The source columns of each target column, worked out once for all rows.
  std::vector<int> col0(static_cast<std::size_t>(dst_w) + 1);
  for (int x = 0; x <= dst_w; ++x) col0[x] = static_cast<int>(static_cast<long long>(x) * fb.width / dst_w);
  int counts[256] = {};
  std::vector<int> seen;
  for (int y = 0; y < dst_h; ++y) {
    int sy0 = static_cast<int>(static_cast<long long>(y) * fb.height / dst_h);
    int sy1 = std::max(sy0 + 1, static_cast<int>(static_cast<long long>(y + 1) * fb.height / dst_h));
    for (int x = 0; x < dst_w; ++x) {
      int sx0 = col0[x];
      int sx1 = std::max(sx0 + 1, col0[x + 1]);
      std::uint8_t pick = fb.pixels[static_cast<std::size_t>(sy0) * fb.width + sx0];
      if (sx1 - sx0 > 1 || sy1 - sy0 > 1) {
        int best = 0;
        pick = 0;
        for (int sy = sy0; sy < sy1; ++sy)
          for (int sx = sx0; sx < sx1; ++sx) {
            std::uint8_t c = fb.pixels[static_cast<std::size_t>(sy) * fb.width + sx];
            if (c == 0) continue;
            if (counts[c]++ == 0) seen.push_back(c);
            if (counts[c] > best) best = counts[c], pick = c;
          }
        for (int c : seen) counts[c] = 0;
        seen.clear();
      }
      out[static_cast<std::size_t>(y) * dst_w + x] = pick;
    }
  }
  return out;
}

}  // namespace front
