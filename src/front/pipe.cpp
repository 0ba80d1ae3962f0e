#include "front/pipe.h"

#include <dirent.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fstream>
#include <sstream>

#include "dos/whole_file.h"
#include "front/cursor_shape.h"
#include "front/front.h"
#include "front/web_proto.h"
#include "pc/graph.h"
#include "pc/png_shot.h"

namespace front {

namespace {

using Clock = std::chrono::steady_clock;

// A file of the data directory the page may see.
struct ListedFile {
  std::string name;  // as on the disk
  long long size = 0;
  bool written = false;  // changed since the session started
};

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The plain 8.3 regular files of dir, by name.
bool After(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

std::vector<ListedFile> ListFiles(const std::string& dir, const timespec& since) {
  std::vector<ListedFile> out;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return out;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    struct stat st {};
    if (!IsPlainDosName(name) || ::stat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    out.push_back({name, static_cast<long long>(st.st_size), After(st.st_mtim, since)});
  }
  ::closedir(d);
  std::sort(out.begin(), out.end(), [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });
  return out;
}

// The file of the listing that the program would open for name (its names
// match without regard to case).
const ListedFile* FindListed(const std::vector<ListedFile>& files, const std::string& name) {
  for (const ListedFile& f : files)
    if (Upper(f.name) == Upper(name)) return &f;
  return nullptr;
}

std::string FilesJson(const std::string& dir, const std::vector<ListedFile>& files) {
  std::string j = "{\"dir\":" + JsonString(dir) + ",\"files\":[";
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) j += ',';
    j += "{\"name\":" + JsonString(files[i].name) + ",\"size\":" + std::to_string(files[i].size) +
         ",\"written\":" + (files[i].written ? "true" : "false") + "}";
  }
  return j + "]}";
}

// The bound of a file sent to the page.
constexpr long long kMaxDownload = 32ll << 20;

class PipeFrontend : public pc::Frontend {
 public:
  PipeFrontend(int fd, PipeHost host) : fd_(fd), host_(std::move(host)) { ::clock_gettime(CLOCK_REALTIME, &since_); }
  ~PipeFrontend() override { ::close(fd_); }
  void WaitForKey() override;
  void PollKeys() override;
  void Tone(int hz, int ms) override;
  void ModeChanged() override { touched_ = true; }
  void Touched() override { touched_ = true; }

 private:
  void Send(const std::string& msg);
  // Takes in what the server sent within timeout_ms (-1: until something).
  void Pump(int timeout_ms);
  void Handle(const std::string& msg);
  void Present();
  void SendFilesIfChanged(bool always);
  void SendCursorIfChanged();
  void Upload(const PageMessage& m);
  void Download(const std::string& name);
  void Picture(std::uint8_t what);
  void Notice(const std::string& json) { Send(std::string(1, static_cast<char>(kProgNotice)) + json); }

  int fd_;
  PipeHost host_;
  timespec since_{};
  std::string in_;
  bool closed_ = false;
  // What the page has (after every frame sent) and whether a frame is on
  // its way: the next waits for the server's word, so that frames never
  // pile up when keys come faster than the page paints.
  std::vector<std::uint8_t> sent_;  // RGB of the text screen, or the graphics screen's indices
  std::string sent_palette_;
  bool sent_indexed_ = false;
  int sent_w_ = 0, sent_h_ = 0;
  bool in_flight_ = false;
  bool touched_ = true;
  bool idle_told_ = false;
  std::uint32_t keys_taken_ = 0;
  std::string files_sent_;
  std::string cursor_sent_;
  PresentClock clock_{kPresentInterval};
  Clock::time_point last_pump_{};
};

void PipeFrontend::Send(const std::string& msg) {
  if (closed_) return;
  const std::string framed = Framed(msg);
  std::size_t at = 0;
  while (at < framed.size()) {
    // No SIGPIPE: a server gone is a quit, not a death.
    const ssize_t n = ::send(fd_, framed.data() + at, framed.size() - at, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    if (n <= 0) {
      closed_ = true;
      RequestQuit(0);
      return;
    }
    at += static_cast<std::size_t>(n);
  }
}

void PipeFrontend::Pump(int timeout_ms) {
  last_pump_ = Clock::now();
  if (closed_) return;
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      in_.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // The server closed the session (the tab was closed) or is gone.
    closed_ = true;
    RequestQuit(0);
    break;
  }
  std::string msg;
  bool bad = false;
  while (TakeFramed(in_, msg, bad)) Handle(msg);
  if (bad) {
    closed_ = true;
    RequestQuit(0);
  }
}

void PipeFrontend::Handle(const std::string& msg) {
  if (msg.size() == 1 && static_cast<std::uint8_t>(msg[0]) == kServerFrameDone) {
    in_flight_ = false;
    return;
  }
  PageMessage m;
  // The server passes on only what decodes; anything else changes nothing.
  if (!DecodePageMessage(msg, m)) return;
  switch (m.kind) {
    case kPageKey:
      for (const pc::KeyStroke& k : WebKeyStrokes(m.key)) pc::M().kbd.queue.push_back(k);
      ++keys_taken_;
      idle_told_ = false;
      break;
    case kPageUpload: Upload(m); break;
    case kPageList: SendFilesIfChanged(true); break;
    case kPageDownload: Download(m.name); break;
    case kPagePicture: Picture(m.what); break;
  }
}

void PipeFrontend::Present() {
  clock_.Presented();
  if (in_flight_ || closed_) return;
  touched_ = false;
  const pc::FrameBuffer& fb = pc::Frame();
  int w = 0, h = 0;
  std::vector<Rect> rects;
  if (pc::M().mode == pc::DisplayMode::kGraphics && !fb.pixels.empty()) {
    // The graphics screen as it is kept, colour indices and their colours
    // (what DisplayRgb makes of it, without making it for every frame).
    std::string palette(256 * 3, '\0');
    for (int i = 0; i < 256; ++i) {
      std::uint8_t* c = reinterpret_cast<std::uint8_t*>(&palette[static_cast<std::size_t>(i) * 3]);
      pc::ColourRGB(i, c[0], c[1], c[2]);
    }
    w = fb.width, h = fb.height;
    if (w != sent_w_ || h != sent_h_ || !sent_indexed_ || palette != sent_palette_) sent_.clear();
    rects = ChangedRects(sent_, fb.pixels, w, h, 1);
    if (rects.empty()) return;
    Send(EncodeIndexedFrame(fb.pixels, w, h, rects, palette));
    sent_ = fb.pixels;
    sent_palette_ = std::move(palette);
    sent_indexed_ = true;
  } else {
    std::vector<std::uint8_t> rgb;
    pc::DisplayRgb(w, h, rgb);
    if (w != sent_w_ || h != sent_h_ || sent_indexed_) sent_.clear();
    rects = ChangedRects(sent_, rgb, w, h);
    if (rects.empty()) return;
    Send(EncodeFrame(rgb, w, h, rects));
    sent_ = std::move(rgb);
    sent_indexed_ = false;
  }
  sent_w_ = w, sent_h_ = h;
  in_flight_ = true;
  idle_told_ = false;
}

// The text cursor is drawn by the page over the canvas (the canvas holds the
// screen as `shot` has it, without the cursor), as the window draws it.
void PipeFrontend::SendCursorIfChanged() {
  const pc::ConsoleState& c = pc::M().con;
  int top = 0, bottom = -1;
  const bool shown = pc::M().mode == pc::DisplayMode::kText && c.cx >= 1 && c.cx <= kTextCols && c.cy >= 1 &&
                     c.cy <= kTextRows && CursorScanLines(c.cursor_start, c.cursor_end, top, bottom);
  std::string msg(1, static_cast<char>(kProgCursor));
  msg += static_cast<char>(shown ? 1 : 0);
  if (shown) {
    const std::uint8_t* fg = pc::kTextRgb[c.vram[((c.cy - 1) * kTextCols + c.cx - 1) * 2 + 1] & 15];
    for (int v : {c.cx, c.cy, top, bottom, int{fg[0]}, int{fg[1]}, int{fg[2]}}) msg += static_cast<char>(v);
  }
  if (msg == cursor_sent_) return;
  cursor_sent_ = msg;
  Send(msg);
}

void PipeFrontend::SendFilesIfChanged(bool always) {
  const std::string dir = host_.data_dir();
  const std::string json = FilesJson(dir, ListFiles(dir, since_));
  if (!always && json == files_sent_) return;
  files_sent_ = json;
  Send(std::string(1, static_cast<char>(kProgFiles)) + json);
}

void PipeFrontend::Upload(const PageMessage& m) {
  const std::string dir = host_.data_dir();
  const std::vector<ListedFile> files = ListFiles(dir, since_);
  const ListedFile* old = FindListed(files, m.name);
  std::string result = "ok";
  if (old != nullptr && !m.replace) {
    result = "exists";
  } else {
    const std::string path = dir + "/" + (old != nullptr ? old->name : m.name);
    if (dos::WriteWholeFile(path, std::string(m.bytes)) != 0) result = "error";
  }
  Notice("{\"upload\":" + JsonString(m.name) + ",\"result\":\"" + result + "\"}");
  SendFilesIfChanged(false);
}

void PipeFrontend::Download(const std::string& name) {
  const std::string dir = host_.data_dir();
  const ListedFile* f = nullptr;
  const std::vector<ListedFile> files = ListFiles(dir, since_);
  f = FindListed(files, name);
  std::string bytes;
  if (f != nullptr && f->size <= kMaxDownload) {
    std::ifstream in(dir + "/" + f->name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (in)
      bytes = s.str();
    else
      f = nullptr;
  }
  if (f == nullptr) {
    Notice("{\"error\":" + JsonString("cannot send " + name) + "}");
    return;
  }
  std::string msg(1, static_cast<char>(kProgFile));
  msg += static_cast<char>(255);
  msg += static_cast<char>(f->name.size());
  Send(msg + f->name + bytes);
}

void PipeFrontend::Picture(std::uint8_t what) {
  std::string bytes, error, name;
  if (what == kPicturePng) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    if (pc::M().mode != pc::DisplayMode::kGraphics) {
      error = "the graphics screen is not shown";
    } else {
      pc::DisplayRgb(w, h, rgb);
      bytes = pc::PngRgb(w, h, rgb);
    }
    name = "screen.png";
  } else {
    name = what == kPictureSvg ? "picture.svg" : "picture.geojson";
    if (!host_.picture || !host_.picture(what, bytes, error)) bytes.clear();
    if (bytes.empty() && error.empty()) error = "no picture is drawn";
  }
  if (!error.empty()) {
    Notice("{\"error\":" + JsonString(error) + "}");
    return;
  }
  std::string msg(1, static_cast<char>(kProgFile));
  msg += static_cast<char>(what);
  msg += static_cast<char>(name.size());
  Send(msg + name + bytes);
}

void PipeFrontend::WaitForKey() {
  ThrowIfQuit();
  for (;;) {
    Present();
    if (!in_flight_ && !idle_told_ && !closed_) {
      // The screen is whole in the page: tell so, with the keys taken, and
      // what the program may have written meanwhile.
      SendFilesIfChanged(false);
      SendCursorIfChanged();
      std::string idle(1, static_cast<char>(kProgIdle));
      PutU32(idle, keys_taken_);
      Send(idle);
      idle_told_ = true;
    }
    Pump(-1);
    ThrowIfQuit();
    if (!pc::M().kbd.queue.empty()) {
      clock_.Resumed();
      return;
    }
  }
}

void PipeFrontend::PollKeys() {
  ThrowIfQuit();
  // Asking the socket on every test would slow the long pictures.
  if (Clock::now() - last_pump_ >= std::chrono::milliseconds(2)) Pump(0);
  if (touched_ && clock_.Due()) Present();
  ThrowIfQuit();
}

void PipeFrontend::Tone(int hz, int ms) {
  ThrowIfQuit();
  if (clock_.Due()) Present();
  if (hz > 0 && ms > 0) {
    std::string bell(1, static_cast<char>(kProgBell));
    PutU16(bell, static_cast<unsigned>(std::min(hz, 65535)));
    PutU16(bell, static_cast<unsigned>(std::min(ms, 65535)));
    Send(bell);
  }
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0 || closed_) break;
    Pump(static_cast<int>(left));
    ThrowIfQuit();
  }
  ThrowIfQuit();
  clock_.Resumed();
}

}  // namespace

std::unique_ptr<pc::Frontend> CreatePipe(int fd, PipeHost host, std::string& error) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) {
    error = "the pipe front-end is started by zerk serve, with its socket on descriptor " + std::to_string(fd);
    return nullptr;
  }
  // A server that dies ends its sessions in order.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  InstallQuitSignals();
  if (::getppid() == 1) RequestQuit(SIGTERM);
  return std::make_unique<PipeFrontend>(fd, std::move(host));
}

}  // namespace front
