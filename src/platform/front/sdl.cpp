#include "platform/front/sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/graph.h"
#include "platform/png_shot.h"
#include "platform/front/keys_sdl.h"

namespace front {

namespace {

constexpr int kAudioRate = 22050;
constexpr int kBlinkMs = 250;  // the hardware cursor's half period

// The 16 text colours of the PC (for the cursor, which takes its cell's
// foreground).
const std::uint8_t kPcRgb[16][3] = {
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},   {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255},   {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

}  // namespace

bool CursorScanLines(int start, int end, int& top, int& bottom) {
  if (start >= 16 || start > end) return false;
  if (end <= 7) {
    top = start < 6 ? start * 2 : start + 7;
    bottom = end < 6 ? end * 2 + 1 : end + 7;
  } else {
    top = start;
    bottom = std::min(end, 15);
  }
  return true;
}

SdlFrontend::SdlFrontend(std::string& error) {
  // Our own handlers turn signals into a quit request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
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
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return;
  }
  renderer_ = r;
  FitWindow(w, h);
  SDL_StartTextInput();
  // No sound device is no reason to give up the window.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
}

SdlFrontend::~SdlFrontend() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlFrontend::FitWindow(int w, int h) {
  SDL_Rect usable{0, 0, 1024, 768};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  // Room for the window's frame and title.
  scale_ = std::max(1, std::min((usable.w - 16) / w, (usable.h - 48) / h));
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, w, h);
  tex_w_ = w, tex_h_ = h;
  SDL_RenderSetLogicalSize(renderer_, w, h);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  SDL_SetWindowSize(window_, w * scale_, h * scale_);
  SDL_SetWindowMinimumSize(window_, w, h);
  touched_ = true;
}

bool SdlFrontend::CursorOn() const {
  const auto& c = pc::M().con;
  if (pc::M().mode != pc::DisplayMode::kText || c.cursor_start >= 16 || c.cursor_start > c.cursor_end) return false;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  return (ms / kBlinkMs) % 2 == 0;
}

bool SdlFrontend::TextChanged() const {
  const auto& c = pc::M().con;
  return shown_vram_ != c.vram || shown_cx_ != c.cx || shown_cy_ != c.cy || shown_cs_ != c.cursor_start ||
         shown_ce_ != c.cursor_end || shown_blink_ != CursorOn();
}

void SdlFrontend::Present(bool force) {
  if (!Ok()) return;
  clock_.Presented();
  bool graphics = pc::M().mode == pc::DisplayMode::kGraphics && !pc::Frame().pixels.empty();
  if (!force && graphics == shown_graphics_ && !(graphics ? touched_ : TextChanged())) return;
  int w = 0, h = 0;
  pc::DisplayRgb(w, h, rgb_);
  if (w != tex_w_ || h != tex_h_) FitWindow(w, h);
  const auto& c = pc::M().con;
  bool cursor = !graphics && CursorOn();
  int top = 0, bottom = -1;
  if (cursor && c.cx >= 1 && c.cx <= 80 && c.cy >= 1 && c.cy <= 25 &&
      CursorScanLines(c.cursor_start, c.cursor_end, top, bottom)) {
    const std::uint8_t* fg = kPcRgb[c.vram[((c.cy - 1) * 80 + c.cx - 1) * 2 + 1] & 15];
    for (int line = top; line <= bottom; ++line)
      for (int x = 0; x < 8; ++x) {
        std::size_t p = ((static_cast<std::size_t>(c.cy - 1) * 16 + line) * w + (c.cx - 1) * 8 + x) * 3;
        std::copy(fg, fg + 3, &rgb_[p]);
      }
  }
  SDL_UpdateTexture(texture_, nullptr, rgb_.data(), w * 3);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  shown_graphics_ = graphics;
  touched_ = false;
  shown_vram_ = c.vram;
  shown_cx_ = c.cx, shown_cy_ = c.cy, shown_cs_ = c.cursor_start, shown_ce_ = c.cursor_end;
  shown_blink_ = cursor;
}

bool SdlFrontend::ReadBack(int& width, int& height, std::vector<std::uint8_t>& rgb) {
  if (!Ok() || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) == 0;
}

void SdlFrontend::Queue(const std::vector<pc::KeyStroke>& keys) {
  for (const pc::KeyStroke& k : keys) pc::M().kbd.queue.push_back(k);
}

bool SdlFrontend::Handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      RequestQuit(0);
      return false;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_CLOSE) RequestQuit(0);
      touched_ = true;  // exposed, resized: show again
      return false;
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
          next_repeat_ = Clock::now() + std::chrono::milliseconds(TypematicDelayMs(pc::M().kbd.typematic_delay));
        }
      }
      return any;
    }
    case SDL_TEXTINPUT: {
      std::vector<SdlKeys> decoded = DecodeSdlEvents({{SdlKeyEvent::kText, 0, 0, ev.text.text}});
      for (const SdlKeys& d : decoded) Queue(d.keys);
      return !decoded.empty();
    }
    default:
      return false;
  }
}

bool SdlFrontend::Drain() {
  bool any = false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev) != 0) any = Handle(ev) || any;
  last_pump_ = Clock::now();
  return any;
}

bool SdlFrontend::Repeat() {
  if (held_scancode_ == 0 || held_keys_.empty() || !pc::M().kbd.queue.empty()) return false;
  auto now = Clock::now();
  if (now < next_repeat_) return false;
  Queue(held_keys_);
  next_repeat_ = now + std::chrono::milliseconds(TypematicPeriodMs(pc::M().kbd.typematic_rate));
  return true;
}

void SdlFrontend::WaitForKey() {
  ThrowIfQuit();
  for (;;) {
    Present(false);
    bool got = Drain();
    ThrowIfQuit();
    if (got || Repeat()) return clock_.Resumed();
    // Wake for the cursor's blink and the repeat of a held key.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    int timeout = static_cast<int>(kBlinkMs - ms % kBlinkMs);
    if (held_scancode_ != 0) {
      auto until = std::chrono::duration_cast<std::chrono::milliseconds>(next_repeat_ - Clock::now()).count();
      timeout = static_cast<int>(std::clamp<long long>(until, 1, timeout));
    }
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, timeout) != 0) {
      got = Handle(ev);
      ThrowIfQuit();
      if (got) return clock_.Resumed();
    }
  }
}

void SdlFrontend::PollKeys() {
  ThrowIfQuit();
  auto now = Clock::now();
  if (clock_.Due()) Present(false);
  // Asking the window system on every test would slow the long pictures.
  if (now - last_pump_ >= std::chrono::milliseconds(2)) Drain();
  Repeat();
  ThrowIfQuit();
}

void SdlFrontend::WaitUntil(Clock::time_point end) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, static_cast<int>(std::min<long long>(left, 50))) != 0) Handle(ev);
    ThrowIfQuit();
  }
}

void SdlFrontend::Tone(int hz, int ms) {
  ThrowIfQuit();
  if (clock_.Due()) Present(false);
  auto end = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  if (hz > 0 && hz < kAudioRate / 2 && audio_ != 0 && ms > 0) {
    // A square wave, as the speaker gives.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kAudioRate) * ms / 1000);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = (i * 2 * hz / kAudioRate) % 2 == 0 ? 4000 : -4000;
    SDL_ClearQueuedAudio(audio_);
    SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    SDL_PauseAudioDevice(audio_, 0);
  }
  WaitUntil(end);
  clock_.Resumed();
}

void SdlFrontend::ModeChanged() { touched_ = true; }

std::unique_ptr<pc::Frontend> CreateSdl(std::string& error) {
  auto fe = std::make_unique<SdlFrontend>(error);
  if (!fe->Ok()) return nullptr;
  return fe;
}

}  // namespace front

#ifdef ZERK_SDL_MODULE
// The entry the program looks up when it loads the window module.
extern "C" __attribute__((visibility("default"))) pc::Frontend* zerk_create_sdl_frontend(std::string* error) {
  return front::CreateSdl(*error).release();
}
#endif
