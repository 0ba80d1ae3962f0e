/*
 * Shows the emulated display in an SDL window, feeds typed keys to the machine's keyboard queue
 * and sounds its tones. The constructor opens video, window, renderer and audio in turn, and
 * CreateSdl rejects the object if Ok() fails afterwards. The program then drives it through
 * WaitForKey, PollKeys and Tone, which read events through Handle and redraw through Present;
 * there is no thread of its own. Present compares the machine with the shown_ fields to avoid
 * needless drawing. Handle only requests a quit; its callers raise it with throw_if_quit.
 */
#include "platform/front/sdl.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <type_traits>

#include "platform/front/keys_sdl.h"

namespace front {

namespace {

constexpr int kAudioRate = 22050;
constexpr int kBlinkMs = 250;  // the hardware cursor's half period

bool HaveEnv(const char* name) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as not set.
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
    // Override priority is needed because SDL otherwise prefers the SDL_VIDEODRIVER environment
    // variable to a hint, and each driver could not be tried in turn.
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
  // Looked up at run time, so the program does not have to be linked against ALSA and still starts
  // where it is not installed.
  auto set = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(QuietAlsa);
}

}  // namespace

int LargestScale(int room_w, int room_h, int w, int h) {
  if (w <= 0 || h <= 0) return 1;
  // Integer division keeps every source pixel the same size. A 640x400 picture in 1920x1040 gets
  // min(3, 2) = 2; a room too small for it still gives 1.
  return std::max(1, std::min(room_w / w, room_h / h));
}

Box PlacePicture(int out_w, int out_h, int w, int h) {
  int s = LargestScale(out_w, out_h, w, h);
  // Centres the scaled picture: 640x400 in 1500x1000 is drawn at scale 2 as 1280x800, at (110,
  // 100). If it does not fit, it starts at 0 and is cut off at the right or bottom.
  return {std::max(0, (out_w - w * s) / 2), std::max(0, (out_h - h * s) / 2), w * s, h * s};
}

Box KeepInside(const Box& window, const Box& usable) {
  Box b = window;
  // The left and top limits are applied last, so a window larger than the usable area is pinned to
  // its top left corner and overhangs on the other sides.
  b.x = std::max(usable.x, std::min(b.x, usable.x + usable.w - b.w));
  b.y = std::max(usable.y, std::min(b.y, usable.y + usable.h - b.h));
  return b;
}

std::vector<std::string> VideoDrivers(const char* requested, bool x_display, bool wayland_display, std::string& why) {
  std::vector<std::string> out;
  // A requested list replaces the detection altogether, and its order is kept. "Dummy,X11" gives
  // just "x11"; if only windowless drivers are named, the list stays empty and why tells the
  // reason.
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
    : host_(host), fixed_scale_(options.scale) {
  // Our own handlers turn signals into a quit request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Nearest-pixel scaling keeps the enlarged pixels sharp. SDL reads this hint when a texture is
  // created, so it must be set before FitWindow.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (!OpenVideo(error)) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  // Asks SDL which driver is really in use, since a window that nobody can see would leave the
  // program waiting for keys.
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
  FitWindow(w, h);
  // FitWindow has changed the size since the window was created, so it is centred again on the
  // same display.
  int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  // From here on characters arrive as text events beside the key events; Handle relies on getting
  // both.
  SDL_StartTextInput();
  OpenAudio();
}

void SdlFrontend::OpenAudio() {
  // Must come before the audio start, which is when ALSA would print its messages.
  SilenceAlsa();
  // No sound device is no reason to give up the window.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  // With no changes allowed, SDL converts to whatever the device needs, so Tone can always queue
  // 16-bit mono at kAudioRate. A failure leaves audio_ at 0, which Tone and the destructor test.
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

SdlFrontend::~SdlFrontend() {
  // The constructor may have stopped at any step, hence the tests. The texture belongs to the
  // renderer and the renderer to the window, so they go in that order.
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// Adapts window and texture to a picture of w by h pixels. Called at the start and by Present when
// the picture size changes; it needs both window_ and renderer_.
void SdlFrontend::FitWindow(int w, int h) {
  int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect usable{0, 0, w, h};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  // The frame the window manager adds (all 0 while it is not known).
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
  // A scale fixed by the options is used even when the window then exceeds the display; otherwise
  // the frame is taken off the usable area before the largest scale is chosen.
  scale_ = fixed_scale_ > 0 ? fixed_scale_ : LargestScale(usable.w - left - right, usable.h - top - bottom, w, h);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, w, h);
  tex_w_ = w, tex_h_ = h;
  // The new size grows or shrinks around the window's centre, and the
  // whole window, frame included, stays on its display.
  int x = 0, y = 0, old_w = 0, old_h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &old_w, &old_h);
  // Without a frame, a 1280x800 window at (100, 100) that becomes 1280x960 moves to y = 100 + 400
  // - 480 = 20, and its centre stays put.
  Box outer{x + old_w / 2 - w * scale_ / 2 - left, y + old_h / 2 - h * scale_ / 2 - top, w * scale_ + left + right,
            h * scale_ + top + bottom};
  Box placed = KeepInside(outer, {usable.x, usable.y, usable.w, usable.h});
  // The minimum first: a smaller minimum would otherwise hold the old size.
  SDL_SetWindowMinimumSize(window_, w, h);
  SDL_SetWindowSize(window_, w * scale_, h * scale_);
  // SDL positions the inner area, while placed includes the frame, so the frame's left and top are
  // added back.
  SDL_SetWindowPosition(window_, placed.x + left, placed.y + top);
  touched_ = true;
  repaint_ = true;
}

bool SdlFrontend::CursorOn() const {
  const auto& c = M().con;
  if (M().mode != pc::DisplayMode::kText || c.cursor_start >= 16 || c.cursor_start > c.cursor_end) return false;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  // Even periods since start_ show the cursor: at 300 ms the quotient is 1 and it is off, at 500
  // ms it is 2 and on again.
  return (ms / kBlinkMs) % 2 == 0;
}

bool SdlFrontend::TextChanged() const {
  const auto& c = M().con;
  // Compares with the copies Present stored when it last drew. The blink state is among them, so
  // each turn of the cursor counts as a change.
  return shown_vram_ != c.vram || shown_cx_ != c.cx || shown_cy_ != c.cy || shown_cs_ != c.cursor_start ||
         shown_ce_ != c.cursor_end || shown_blink_ != CursorOn();
}

// Draws the picture if forced or if something visible has changed, with the text cursor painted
// over it. FitWindow may run in the middle, so it has to come before the texture is filled.
void SdlFrontend::Present(bool force) {
  if (!Ok()) return;
  clock_.Presented();
  // Graphics mode with no pixels yet is treated as text.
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
    // Each cell is a character byte and an attribute byte, whose low four bits are the text
    // colour. For column 3, row 2 the attribute is at ((1 * 80 + 2) * 2) + 1 = 165.
    const std::uint8_t* fg = pc::kTextRgb[c.vram[((c.cy - 1) * 80 + c.cx - 1) * 2 + 1] & 15];
    for (int line = top; line <= bottom; ++line)
      for (int x = 0; x < 8; ++x) {
        std::size_t p = ((static_cast<std::size_t>(c.cy - 1) * 16 + line) * w + (c.cx - 1) * 8 + x) * 3;
        std::copy(fg, fg + 3, &rgb_[p]);
      }
  }
  SDL_UpdateTexture(texture_, nullptr, rgb_.data(), w * 3);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int out_w = w, out_h = h;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  // The user may have resized the window, so the place is worked out from the real output size;
  // the cleared black remains as a border.
  Box at = PlacePicture(out_w, out_h, w, h);
  SDL_Rect dst{at.x, at.y, at.w, at.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  ++presents_;
  shown_graphics_ = graphics;
  touched_ = false;
  repaint_ = false;
  shown_vram_ = c.vram;
  shown_cx_ = c.cx, shown_cy_ = c.cy, shown_cs_ = c.cursor_start, shown_ce_ = c.cursor_end;
  shown_blink_ = cursor;
}

bool SdlFrontend::ReadBack(int& width, int& height, std::vector<std::uint8_t>& rgb) {
  // The size returned is that of the renderer's output, borders included, not that of the emulated
  // picture.
  if (!Ok() || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) == 0;
}

void SdlFrontend::Queue(const std::vector<pc::KeyStroke>& keys) {
  for (const pc::KeyStroke& k : keys) M().kbd.queue.push_back(k);
}

// Takes in one event and returns true only when it brought keys, which is what ends WaitForKey.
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
          repaint_ = true;  // what the window showed is gone
          break;
        default: break;
      }
      return false;
    case SDL_KEYUP:
      // Only the key pressed last repeats, so letting go of an earlier one must not stop it.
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
      // Pumping brings the character belonging to this press into the queue, so that the decoder
      // sees key, modifiers and text in one batch.
      SDL_PumpEvents();
      if (SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1)
        batch.push_back({SdlKeyEvent::kText, 0, 0, next.text.text});
      std::vector<SdlKeys> decoded = DecodeSdlEvents(batch);
      bool any = false;
      for (const SdlKeys& d : decoded) {
        Queue(d.keys);
        any = any || !d.keys.empty();
        // The newest press takes over the repeat, first after the typematic delay and then at the
        // rate set in Repeat.
        if (d.scancode != 0) {
          held_scancode_ = d.scancode;
          held_keys_ = d.keys;
          next_repeat_ = Clock::now() + std::chrono::milliseconds(TypematicDelayMs(M().kbd.typematic_delay));
        }
      }
      return any;
    }
    case SDL_TEXTINPUT: {
      // Reached by text that was not taken together with a key press; it has no held key and does
      // not repeat.
      std::vector<SdlKeys> decoded = DecodeSdlEvents({{SdlKeyEvent::kText, 0, 0, ev.text.text}});
      for (const SdlKeys& d : decoded) Queue(d.keys);
      return !decoded.empty();
    }
    default: return false;
  }
}

bool SdlFrontend::Drain() {
  // Handle stands first in the loop's "or" so that it runs for every event, even after a key has
  // been found.
  bool any = false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev) != 0) any = Handle(ev) || any;
  last_pump_ = Clock::now();
  return any;
}

bool SdlFrontend::Repeat() {
  // A held key repeats only once the program has emptied the queue, so a slow program is not left
  // with a backlog after the release.
  if (held_scancode_ == 0 || held_keys_.empty() || !M().kbd.queue.empty()) return false;
  auto now = Clock::now();
  if (now < next_repeat_) return false;
  Queue(held_keys_);
  // Counted from now, not from the time that was due, so repeats missed during a long pause are
  // not made up.
  next_repeat_ = now + std::chrono::milliseconds(TypematicPeriodMs(M().kbd.typematic_rate));
  return true;
}

void SdlFrontend::WaitForKey() {
  host_.throw_if_quit();
  for (;;) {
    bool got = Drain();
    host_.throw_if_quit();
    // After the events: a window exposed or resized meanwhile is drawn
    // again now, not at the next wake.
    Present(false);
    if (got || Repeat()) return clock_.Resumed();
    // Wake for the cursor's blink and the repeat of a held key.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    // Sleeps to the next blink change: at 620 ms, 250 - 120 = 130 ms remain. The result lies
    // between 1 and 250.
    int timeout = static_cast<int>(kBlinkMs - ms % kBlinkMs);
    if (held_scancode_ != 0) {
      auto until = std::chrono::duration_cast<std::chrono::milliseconds>(next_repeat_ - Clock::now()).count();
      // The lower bound of 1 keeps an overdue repeat from giving a negative timeout, which SDL
      // takes as waiting without end.
      timeout = static_cast<int>(std::clamp<long long>(until, 1, timeout));
    }
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, timeout) != 0) {
      got = Handle(ev);
      host_.throw_if_quit();
      if (got) return clock_.Resumed();
    }
  }
}

// Called while the program is busy, so it never waits: it redraws when the clock says so and reads
// events at most every 2 ms.
void SdlFrontend::PollKeys() {
  host_.throw_if_quit();
  auto now = Clock::now();
  if (clock_.Due()) Present(false);
  // Asking the window system on every test would slow the long pictures.
  if (now - last_pump_ >= std::chrono::milliseconds(2)) Drain();
  Repeat();
  host_.throw_if_quit();
}

void SdlFrontend::WaitUntil(Clock::time_point end) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) {
      // Keys typed meanwhile are taken in even when the wait ran late.
      Drain();
      host_.throw_if_quit();
      return;
    }
    SDL_Event ev;
    // Slices of at most 50 ms let a quit requested outside the event queue be noticed soon. Keys
    // that arrive are queued but do not shorten the wait.
    if (SDL_WaitEventTimeout(&ev, static_cast<int>(std::min<long long>(left, 50))) != 0) Handle(ev);
    host_.throw_if_quit();
  }
}

void SdlFrontend::Tone(int hz, int ms) {
  host_.throw_if_quit();
  if (clock_.Due()) Present(false);
  auto end = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  // A rate of 22050 samples a second cannot carry half of it or more. Outside these limits, or
  // without a device, the call is silent but still lasts ms milliseconds.
  if (hz > 0 && hz < kAudioRate / 2 && audio_ != 0 && ms > 0) {
    // A square wave, as the speaker gives.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kAudioRate) * ms / 1000);
    // The quotient counts half waves: at 1000 Hz samples 0 to 11 give 0 and are high, and sample
    // 12 gives 24000 / 22050 = 1 and is low.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i * 2 * hz / kAudioRate) % 2 == 0 ? 4000 : -4000;
    // Drops what is left of an earlier tone, which would otherwise play first and delay this one.
    SDL_ClearQueuedAudio(audio_);
    SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    // SDL opens a device paused, so nothing sounds until this call.
    SDL_PauseAudioDevice(audio_, 0);
  }
  WaitUntil(end);
  clock_.Resumed();
}

// Draws nothing itself; the mark makes the next Present in graphics mode draw even if the mode is
// the same as before.
void SdlFrontend::ModeChanged() { touched_ = true; }

std::unique_ptr<pc::Frontend> CreateSdl(const WindowHost& host, const WindowOptions& options, std::string& error) {
  auto fe = std::make_unique<SdlFrontend>(host, options, error);
  // The destructor of the rejected object releases whatever had been opened, and the reason
  // remains in error.
  if (!fe->Ok()) return nullptr;
  return fe;
}

}  // namespace front

// The entry the program looks up when it loads the window module.
extern "C" __attribute__((visibility("default"))) pc::Frontend* zerk_open_window(const front::WindowHost& host,
                                                                                 const front::WindowOptions& options,
                                                                                 std::string& error) {
  // Ownership passes to the caller as a plain pointer, null on failure.
  return front::CreateSdl(host, options, error).release();
}
// A symbol looked up by name carries no type, so this stops the build if the entry and the pointer
// type used to call it drift apart.
static_assert(std::is_same_v<decltype(&zerk_open_window), front::OpenWindowFn>);
