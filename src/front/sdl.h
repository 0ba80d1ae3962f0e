// The window front-end: the PC screen in an SDL2 window, scaled by a whole
// factor and kept sharp; the speaker through SDL audio.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "front/cursor_shape.h"
#include "front/front.h"
#include "front/window_host.h"
#include "pc/machine.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace front {

// A rectangle on the screen or in the window.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

class SdlFrontend : public pc::Frontend {
 public:
  // Opens the window; check Ok() and error afterwards.
  SdlFrontend(const WindowHost& host, const WindowOptions& options, std::string& error);
  ~SdlFrontend() override;
  bool Ok() const { return renderer_ != nullptr; }

  void WaitForKey() override;
  void PollKeys() override;
  void Tone(int hz, int ms) override;
  void ModeChanged() override;
  void Touched() override { touched_ = true; }

  // Shows the display now (the tests, and every wait).
  void Present(bool force);
  // What the window shows, read back from the renderer (3 bytes a pixel).
  bool ReadBack(int& width, int& height, std::vector<std::uint8_t>& rgb);
  // The whole factor the window was sized for (0 when it is below 1).
  int Scale() const { return scale_; }
  SDL_Window* Window() const { return window_; }
  // Frames shown so far (the benchmarks count them per key).
  long Presents() const { return presents_; }

 private:
  using Clock = std::chrono::steady_clock;
  // Sizes the window for a display of w x h and keeps it on its screen.
  void FitWindow(int w, int h);
  // Copies the display (rgb_, w x h) into the box of the window: sharp at
  // whole factors, smoothed where the factor is not whole (EGA at 4:3, a
  // small screen).
  void Draw(const Box& at, int w, int h);
  // False once the X connection died or the window was destroyed from
  // outside; the program is then asked to end.
  bool Alive();
  // Throws QuitRequested once the program was asked to end.
  void ThrowIfEnded();
  // The window lost what it showed: draw it now, and once more when the
  // window system has settled its new size.
  void Repaint();
  void OpenAudio();
  // Handles one event; true when it queued keys.
  bool Handle(const SDL_Event& ev);
  // Takes every waiting event; true when keys were queued.
  bool Drain();
  bool Repeat();  // the typematic repeat of a held key
  void Queue(const std::vector<pc::KeyStroke>& keys);
  // Waits until the given time, gathering keys.
  void WaitUntil(Clock::time_point end);
  bool TextChanged() const;
  bool CursorOn() const;
  pc::Machine& M() const { return host_.machine(); }

  WindowHost host_;
  int fixed_scale_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0;
  std::vector<std::uint8_t> enlarged_;  // the display at whole factors, smoothed down from
  bool square_pixels_ = false;
  std::uint32_t audio_ = 0;
  int tex_w_ = 0, tex_h_ = 0, scale_ = 1;
  PresentClock clock_{kPresentInterval};
  Clock::time_point last_pump_{}, start_ = Clock::now();
  // repaint_: the window lost what it showed (exposed, resized).
  bool touched_ = true, repaint_ = true, shown_graphics_ = false, shown_blink_ = false;
  // A window just resized or exposed shows its first pictures wrongly: it
  // wants settle_left_ more, a wait draws the next at settle_at_.
  int settle_left_ = 0;
  Clock::time_point settle_at_{};
  // The sizes --scale was told not to fit, said once each.
  std::vector<std::pair<int, int>> told_too_large_;
  std::array<std::uint8_t, 4000> shown_vram_{};
  int shown_cx_ = -1, shown_cy_ = -1, shown_cs_ = -1, shown_ce_ = -1;
  std::vector<std::uint8_t> rgb_;
  // The key held down, repeated while nothing else waits.
  int held_scancode_ = 0;
  std::vector<pc::KeyStroke> held_keys_;
  Clock::time_point next_repeat_{};
  long presents_ = 0;
};

// --- placing the window and the picture (pure, for the tests) -------------
// The largest whole factor (at least 1) by which a w x h picture fits into
// room_w x room_h.
int LargestScale(int room_w, int room_h, int w, int h);
// Where a w x h picture is drawn in an output of out_w x out_h: enlarged by
// the largest whole factor that fits, centred; made smaller to fit when
// even factor 1 is too big.
Box PlacePicture(int out_w, int out_h, int w, int h);
// The size a display of w x h pixels is shown at: EGA's 640x350 at the 4:3
// of its monitors (640x480) unless square pixels are asked for, every other
// mode pixel for pixel.
void ShownSize(int w, int h, bool square_pixels, int& shown_w, int& shown_h);
// The frame a window manager puts around a window.
struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};
struct WindowSize {
  int w = 0, h = 0;
  int scale = 0;     // the whole factor, 0 below 1
  bool fits = true;  // false for a fixed factor too large for the usable area
};
// The window for a picture shown at w x h: fixed_scale times (1-8) when
// given, else the largest whole factor at which the picture fits the usable
// area (the frame is not counted: at 1280 wide, 2x640 fits under a frame of
// a pixel), else smaller than the picture so that it fits, frame included.
WindowSize FitToScreen(int w, int h, int fixed_scale, const Box& usable, const Frame& frame);
// The top left of a window's inside of client's size, moved from client's
// place as little as needed: its frame within the usable area where it fits,
// else its inside, else the inside's top left corner.
Box PlaceWindow(const Box& client, const Frame& frame, const Box& usable);
// The position of a window of the given outer box (its frame included)
// moved as little as needed to lie within the usable area; a window larger
// than the area keeps to its top left corner.
Box KeepInside(const Box& window, const Box& usable);

// The w x h RGB picture with each pixel made fx x fy.
void Enlarge(const std::vector<std::uint8_t>& rgb, int w, int h, int fx, int fy, std::vector<std::uint8_t>& out);

// The SDL video drivers to try, in order: the one SDL_VIDEODRIVER names
// (requested, may be null) or else the window systems the environment points
// at. A driver that would show nothing (offscreen, dummy) is refused: the
// list is then empty and why says so.
std::vector<std::string> VideoDrivers(const char* requested, bool x_display, bool wayland_display, std::string& why);

// The window front-end, or null with a sentence in error.
std::unique_ptr<pc::Frontend> CreateSdl(const WindowHost& host, const WindowOptions& options, std::string& error);

}  // namespace front
