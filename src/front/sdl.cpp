#include "front/sdl.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "front/keys_sdl.h"
#include "front/sdl_x11.h"
#include "pc/aspect.h"

namespace front {

namespace {

constexpr int kAudioRate = 22050;
constexpr int kBlinkMs = 250;  // the hardware cursor's half period
// After a resize or an expose SDL's renderers show the new size only from
// the third picture on (the first shows a quarter of the splash at 2x): a
// wait for a key draws the window again until this many were shown,
// each this long after the one before.
constexpr int kSettlePresents = 3;
constexpr std::chrono::milliseconds kSettle{100};

bool HaveEnv(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Starts SDL's video on the first driver of the list that works.
bool OpenVideo(std::string& error) {
  std::string why;
  std::vector<std::string> drivers =
      VideoDrivers(std::getenv("SDL_VIDEODRIVER"), HaveEnv("DISPLAY"), HaveEnv("WAYLAND_DISPLAY"), why);
  if (drivers.empty()) {
    error = "cannot open a window: " + why;
    return false;
  }
  std::string failures;
  for (const std::string& d : drivers) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, d.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (!failures.empty()) failures += "; ";
    failures += d == "x11" && HaveEnv("DISPLAY") ? std::string("no X display at ") + std::getenv("DISPLAY")
                : d == "wayland" && HaveEnv("WAYLAND_DISPLAY")
                    ? std::string("no Wayland display at ") + std::getenv("WAYLAND_DISPLAY")
                    : d + ": " + SDL_GetError();
  }
  error = "cannot open a window: " + failures;
  return false;
}

// ALSA reports a machine without a sound card in eight lines on stderr while
// SDL looks for an audio device; the beep is then silent and says nothing.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  // The same library SDL opens; it stays loaded for SDL.
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto set = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(QuietAlsa);
}

}  // namespace

void Enlarge(const std::vector<std::uint8_t>& rgb, int w, int h, int fx, int fy, std::vector<std::uint8_t>& out) {
  const std::size_t row = static_cast<std::size_t>(w) * fx * 3;
  out.resize(row * h * fy);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* o = &out[row * y * fy];
    const std::uint8_t* p = &rgb[static_cast<std::size_t>(y) * w * 3];
    for (int x = 0; x < w; ++x, p += 3)
      for (int k = 0; k < fx; ++k, o += 3) std::copy(p, p + 3, o);
    for (int k = 1; k < fy; ++k) std::copy_n(&out[row * y * fy], row, &out[row * (y * fy + k)]);
  }
}

int LargestScale(int room_w, int room_h, int w, int h) {
  if (w <= 0 || h <= 0) return 1;
  return std::max(1, std::min(room_w / w, room_h / h));
}

namespace {

// The size of a w x h picture made as large as room_w x room_h holds, its
// shape kept.
void Shrink(int room_w, int room_h, int w, int h, int& out_w, int& out_h) {
  room_w = std::max(room_w, 1), room_h = std::max(room_h, 1);
  if (static_cast<long long>(room_w) * h <= static_cast<long long>(room_h) * w) {
    out_w = room_w;
    out_h = static_cast<int>(static_cast<long long>(h) * room_w / w);
  } else {
    out_h = room_h;
    out_w = static_cast<int>(static_cast<long long>(w) * room_h / h);
  }
  out_w = std::max(out_w, 1), out_h = std::max(out_h, 1);
}

}  // namespace

Box PlacePicture(int out_w, int out_h, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  int pw = w, ph = h;
  if (w > out_w || h > out_h) {
    Shrink(out_w, out_h, w, h, pw, ph);
  } else {
    int s = LargestScale(out_w, out_h, w, h);
    pw = w * s, ph = h * s;
  }
  return {std::max(0, (out_w - pw) / 2), std::max(0, (out_h - ph) / 2), pw, ph};
}

void ShownSize(int w, int h, bool square_pixels, int& shown_w, int& shown_h) {
  const pc::PixelAspect a = square_pixels ? pc::PixelAspect{} : pc::MonitorAspect(w, h);
  shown_w = w, shown_h = h * a.y / a.x;
}

WindowSize FitToScreen(int w, int h, int fixed_scale, const Box& usable, const Frame& frame) {
  if (w <= 0 || h <= 0) return {std::max(w, 1), std::max(h, 1), 1, true};
  if (fixed_scale > 0)
    return {w * fixed_scale, h * fixed_scale, fixed_scale, w * fixed_scale <= usable.w && h * fixed_scale <= usable.h};
  int s = std::min(usable.w / w, usable.h / h);
  if (s >= 1) return {w * s, h * s, s, true};
  WindowSize size;
  Shrink(usable.w - frame.left - frame.right, usable.h - frame.top - frame.bottom, w, h, size.w, size.h);
  return size;
}

Box PlaceWindow(const Box& client, const Frame& frame, const Box& usable) {
  Box outer{client.x - frame.left, client.y - frame.top, client.w + frame.left + frame.right,
            client.h + frame.top + frame.bottom};
  Box framed = KeepInside(outer, usable), inside = KeepInside(client, usable);
  Box b = client;
  b.x = outer.w <= usable.w ? framed.x + frame.left : inside.x;
  b.y = outer.h <= usable.h ? framed.y + frame.top : inside.y;
  return b;
}

Box KeepInside(const Box& window, const Box& usable) {
  Box b = window;
  b.x = std::max(usable.x, std::min(b.x, usable.x + usable.w - b.w));
  b.y = std::max(usable.y, std::min(b.y, usable.y + usable.h - b.h));
  return b;
}

std::vector<std::string> VideoDrivers(const char* requested, bool x_display, bool wayland_display, std::string& why) {
  std::vector<std::string> out;
  if (requested != nullptr && *requested != 0) {
    std::string list = Lower(requested);
    std::size_t i = 0;
    while (i <= list.size()) {
      std::size_t j = std::min(list.find(',', i), list.size());
      std::string d = list.substr(i, j - i);
      if (d == "offscreen" || d == "dummy") {
        why = "the SDL video driver \"" + d + "\" shows no window";
      } else if (!d.empty()) {
        out.push_back(d);
      }
      i = j + 1;
    }
    if (out.empty() && why.empty()) why = "SDL_VIDEODRIVER names no video driver";
    return out;
  }
  if (x_display) out.push_back("x11");
  if (wayland_display) out.push_back("wayland");
  if (out.empty()) why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return out;
}

SdlFrontend::SdlFrontend(const WindowHost& host, const WindowOptions& options, std::string& error)
    : host_(host), fixed_scale_(options.scale), square_pixels_(options.square_pixels) {
  // Our own handlers turn signals into a quit request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (!OpenVideo(error)) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = Lower(driver != nullptr ? driver : "");
  if (name == "offscreen" || name == "dummy") {
    error = "cannot open a window: the SDL video driver \"" + name + "\" shows no window";
    return;
  }
  int w = 640, h = 400;
  window_ = SDL_CreateWindow("ZERK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  SDL_Renderer* r = SDL_CreateRenderer(window_, -1, 0);
  if (r == nullptr) {
    error = std::string("cannot open a window: cannot draw in it: ") + SDL_GetError();
    return;
  }
  renderer_ = r;
  // After the renderer, which may have made the window anew for OpenGL.
  WatchX11(window_);
  FitWindow(w, h);
  int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  SDL_StartTextInput();
  OpenAudio();
}

void SdlFrontend::OpenAudio() {
  SilenceAlsa();
  // No sound device is no reason to give up the window.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

SdlFrontend::~SdlFrontend() {
  // Every call would wait on the dead connection (and SDL_Quit on SDL's
  // threads); the process is ending, which frees all of it.
  if (X11Lost()) return;
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  // Destroying it, SDL would wait for a window destroyed already to unmap.
  if (X11Gone()) return;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlFrontend::FitWindow(int w, int h) {
  int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect usable{0, 0, w, h};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  // The frame the window manager adds (all 0 while it is not known).
  Frame frame;
  SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right);
  int shown_w = w, shown_h = h;
  ShownSize(w, h, square_pixels_, shown_w, shown_h);
  const Box area{usable.x, usable.y, usable.w, usable.h};
  WindowSize size = FitToScreen(shown_w, shown_h, fixed_scale_, area, frame);
  scale_ = size.scale;
  if (!size.fits &&
      std::find(told_too_large_.begin(), told_too_large_.end(), std::pair{shown_w, shown_h}) == told_too_large_.end()) {
    told_too_large_.emplace_back(shown_w, shown_h);
    std::fprintf(stderr, "zerk: --scale %d does not fit the screen: %dx%d is larger than the %dx%d it has\n",
                 fixed_scale_, size.w, size.h, usable.w, usable.h);
  }
  tex_w_ = w, tex_h_ = h;
  // The new size grows or shrinks around the window's centre, and the
  // whole window, frame included, stays on its display.
  int x = 0, y = 0, old_w = 0, old_h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &old_w, &old_h);
  Box placed = PlaceWindow({x + old_w / 2 - size.w / 2, y + old_h / 2 - size.h / 2, size.w, size.h}, frame, area);
  // The minimum first: a smaller minimum would otherwise hold the old size.
  SDL_SetWindowMinimumSize(window_, std::min(shown_w, size.w), std::min(shown_h, size.h));
  SDL_SetWindowSize(window_, size.w, size.h);
  SDL_SetWindowPosition(window_, placed.x, placed.y);
  touched_ = true;
  Repaint();
}

void SdlFrontend::Repaint() {
  repaint_ = true;
  settle_left_ = kSettlePresents;
  settle_at_ = Clock::now() + kSettle;
}

bool SdlFrontend::Alive() {
  // A lost display ends the program as a hang-up of its terminal does.
  if (X11Lost()) host_.request_quit(SIGHUP);
  // A window destroyed from outside, as one closed.
  else if (X11Gone())
    host_.request_quit(0);
  else
    return true;
  return false;
}

void SdlFrontend::Draw(const Box& at, int w, int h) {
  // Where the factor is not whole the picture is enlarged sharp by whole
  // factors to at least the box, then smoothed down to it: the pixels keep
  // their edges, and no row is thicker than another.
  const bool whole = at.w % w == 0 && at.h % h == 0;
  const int fx = whole ? 1 : (at.w + w - 1) / w, fy = whole ? 1 : (at.h + h - 1) / h;
  const std::vector<std::uint8_t>* pixels = &rgb_;
  if (fx > 1 || fy > 1) {
    Enlarge(rgb_, w, h, fx, fy, enlarged_);
    pixels = &enlarged_;
  }
  if (texture_ == nullptr || texture_w_ != w * fx || texture_h_ != h * fy) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, w * fx, h * fy);
    texture_w_ = w * fx, texture_h_ = h * fy;
  }
  if (texture_ == nullptr) return;
  SDL_SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_UpdateTexture(texture_, nullptr, pixels->data(), w * fx * 3);
  SDL_Rect dst{at.x, at.y, at.w, at.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
}

bool SdlFrontend::CursorOn() const {
  const auto& c = M().con;
  if (M().mode != pc::DisplayMode::kText || c.cursor_start >= 16 || c.cursor_start > c.cursor_end) return false;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  return (ms / kBlinkMs) % 2 == 0;
}

bool SdlFrontend::TextChanged() const {
  const auto& c = M().con;
  return shown_vram_ != c.vram || shown_cx_ != c.cx || shown_cy_ != c.cy || shown_cs_ != c.cursor_start ||
         shown_ce_ != c.cursor_end || shown_blink_ != CursorOn();
}

void SdlFrontend::Present(bool force) {
  if (!Ok() || !Alive()) return;
  clock_.Presented();
  bool graphics = M().mode == pc::DisplayMode::kGraphics && !host_.frame().pixels.empty();
  if (!force && !repaint_ && graphics == shown_graphics_ && !(graphics ? touched_ : TextChanged())) return;
  int w = 0, h = 0;
  host_.display_rgb(w, h, rgb_);
  if (w != tex_w_ || h != tex_h_) FitWindow(w, h);
  const auto& c = M().con;
  bool cursor = !graphics && CursorOn();
  int top = 0, bottom = -1;
  if (cursor && c.cx >= 1 && c.cx <= 80 && c.cy >= 1 && c.cy <= 25 &&
      CursorScanLines(c.cursor_start, c.cursor_end, top, bottom)) {
    const std::uint8_t* fg = pc::kTextRgb[c.vram[((c.cy - 1) * 80 + c.cx - 1) * 2 + 1] & 15];
    for (int line = top; line <= bottom; ++line)
      for (int x = 0; x < 8; ++x) {
        std::size_t p = ((static_cast<std::size_t>(c.cy - 1) * 16 + line) * w + (c.cx - 1) * 8 + x) * 3;
        std::copy(fg, fg + 3, &rgb_[p]);
      }
  }
  if (!Alive()) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int out_w = w, out_h = h;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  int shown_w = w, shown_h = h;
  ShownSize(w, h, square_pixels_, shown_w, shown_h);
  Box at = PlacePicture(out_w, out_h, shown_w, shown_h);
  Draw(at, w, h);
  SDL_RenderPresent(renderer_);
  ++presents_;
  if (settle_left_ > 0) {
    --settle_left_;
    settle_at_ = Clock::now() + kSettle;
  }
  shown_graphics_ = graphics;
  touched_ = false;
  repaint_ = false;
  shown_vram_ = c.vram;
  shown_cx_ = c.cx, shown_cy_ = c.cy, shown_cs_ = c.cursor_start, shown_ce_ = c.cursor_end;
  shown_blink_ = cursor;
}

bool SdlFrontend::ReadBack(int& width, int& height, std::vector<std::uint8_t>& rgb) {
  if (!Ok() || !Alive() || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) == 0;
}

void SdlFrontend::Queue(const std::vector<pc::KeyStroke>& keys) {
  for (const pc::KeyStroke& k : keys) M().kbd.queue.push_back(k);
}

bool SdlFrontend::Handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT: host_.request_quit(0); return false;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE: host_.request_quit(0); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          Repaint();  // what the window showed is gone
          break;
        default: break;
      }
      return false;
    case SDL_SYSWMEVENT: X11Notice(ev); return false;
    case SDL_KEYUP:
      if (ev.key.keysym.scancode == held_scancode_) held_scancode_ = 0, held_keys_.clear();
      return false;
    case SDL_KEYDOWN: {
      if (ev.key.repeat != 0) {
        // The repeat is ours, at the BIOS rate; the system's text goes too.
        SDL_Event text;
        SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        return false;
      }
      std::vector<SdlKeyEvent> batch{{SdlKeyEvent::kDown, ev.key.keysym.scancode, ev.key.keysym.mod, {}}};
      // A press's character follows as a text event.
      SDL_Event next;
      SDL_PumpEvents();
      if (SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1)
        batch.push_back({SdlKeyEvent::kText, 0, 0, next.text.text});
      std::vector<SdlKeys> decoded = DecodeSdlEvents(batch);
      bool any = false;
      for (const SdlKeys& d : decoded) {
        Queue(d.keys);
        any = any || !d.keys.empty();
        if (d.scancode != 0) {
          held_scancode_ = d.scancode;
          held_keys_ = d.keys;
          next_repeat_ = Clock::now() + std::chrono::milliseconds(TypematicDelayMs(M().kbd.typematic_delay));
        }
      }
      return any;
    }
    case SDL_TEXTINPUT: {
      std::vector<SdlKeys> decoded = DecodeSdlEvents({{SdlKeyEvent::kText, 0, 0, ev.text.text}});
      for (const SdlKeys& d : decoded) Queue(d.keys);
      return !decoded.empty();
    }
    default: return false;
  }
}

bool SdlFrontend::Drain() {
  bool any = false;
  SDL_Event ev;
  while (Alive() && SDL_PollEvent(&ev) != 0) any = Handle(ev) || any;
  last_pump_ = Clock::now();
  return any;
}

bool SdlFrontend::Repeat() {
  if (held_scancode_ == 0 || held_keys_.empty() || !M().kbd.queue.empty()) return false;
  auto now = Clock::now();
  if (now < next_repeat_) return false;
  Queue(held_keys_);
  next_repeat_ = now + std::chrono::milliseconds(TypematicPeriodMs(M().kbd.typematic_rate));
  return true;
}

void SdlFrontend::ThrowIfEnded() {
  Alive();
  host_.throw_if_quit();
}

void SdlFrontend::WaitForKey() {
  ThrowIfEnded();
  for (;;) {
    bool got = Drain();
    ThrowIfEnded();
    // After the events: a window exposed or resized meanwhile is drawn
    // again now, not at the next wake; and again while it settles.
    Present(settle_left_ > 0 && Clock::now() >= settle_at_);
    ThrowIfEnded();
    if (got || Repeat()) return clock_.Resumed();
    // Wake for the cursor's blink, the repeat of a held key and the next
    // picture of a window that settles.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    int timeout = static_cast<int>(kBlinkMs - ms % kBlinkMs);
    auto until = [&timeout](Clock::time_point t) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
      timeout = static_cast<int>(std::clamp<long long>(left, 1, timeout));
    };
    if (held_scancode_ != 0) until(next_repeat_);
    if (settle_left_ > 0) until(settle_at_);
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, timeout) != 0) {
      got = Handle(ev);
      ThrowIfEnded();
      if (got) return clock_.Resumed();
    }
    ThrowIfEnded();
  }
}

void SdlFrontend::PollKeys() {
  ThrowIfEnded();
  auto now = Clock::now();
  if (clock_.Due()) Present(false);
  // Asking the window system on every test would slow the long pictures.
  if (now - last_pump_ >= std::chrono::milliseconds(2)) Drain();
  Repeat();
  ThrowIfEnded();
}

void SdlFrontend::WaitUntil(Clock::time_point end) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) {
      // Keys typed meanwhile are taken in even when the wait ran late.
      Drain();
      ThrowIfEnded();
      return;
    }
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, static_cast<int>(std::min<long long>(left, 50))) != 0) Handle(ev);
    ThrowIfEnded();
  }
}

void SdlFrontend::Tone(int hz, int ms) {
  ThrowIfEnded();
  if (clock_.Due()) Present(false);
  ThrowIfEnded();
  auto end = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  if (hz > 0 && hz < kAudioRate / 2 && audio_ != 0 && ms > 0) {
    // A square wave, as the speaker gives.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kAudioRate) * ms / 1000);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i * 2 * hz / kAudioRate) % 2 == 0 ? 4000 : -4000;
    SDL_ClearQueuedAudio(audio_);
    SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    SDL_PauseAudioDevice(audio_, 0);
  }
  WaitUntil(end);
  clock_.Resumed();
}

void SdlFrontend::ModeChanged() { touched_ = true; }

std::unique_ptr<pc::Frontend> CreateSdl(const WindowHost& host, const WindowOptions& options, std::string& error) {
  auto fe = std::make_unique<SdlFrontend>(host, options, error);
  if (!fe->Ok()) return nullptr;
  return fe;
}

}  // namespace front

// The entry the program looks up when it loads the window module.
extern "C" __attribute__((visibility("default"))) pc::Frontend* zerk_open_window(const front::WindowHost& host,
                                                                                 const front::WindowOptions& options,
                                                                                 std::string& error) {
  return front::CreateSdl(host, options, error).release();
}
static_assert(std::is_same_v<decltype(&zerk_open_window), front::OpenWindowFn>);
