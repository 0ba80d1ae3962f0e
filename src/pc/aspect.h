// The shape the PC's monitors gave a mode's pixels: EGA's 640x350 filled
// the same 4:3 screen as VGA's 640x480, so its pixels were 35 wide to 48
// high; every other mode's pixels are square.
#pragma once

namespace pc {

struct PixelAspect {
  int x = 1, y = 1;  // a pixel's width to its height
  bool Square() const { return x == y; }
};

inline PixelAspect MonitorAspect(int width, int height) {
  return width == 640 && height == 350 ? PixelAspect{35, 48} : PixelAspect{};
}

}  // namespace pc
