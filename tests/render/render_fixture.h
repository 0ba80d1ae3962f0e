// The batch renderer in process: a headless screen, the message boxes
// turned into failures, the working folder kept; and the PNG decoder of the
// picture checks.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "contour/contour.h"
#include "core/cp866.h"
#include "dos/dos.h"
#include "front/headless.h"
#include "graphics_toolkit/gscr.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/graph.h"
#include "pc/machine.h"
#include "render/render.h"
#include "shell/state.h"
#include "text_toolkit/msgbox.h"

namespace render_test {

// Carries a message box's text out of the drawing code. Draw catches RenderFailure only, so this
// one travels on to gtest, which reports it as a failed test.
struct BoxFailure {
  std::string text;
};
// The signature is the one the message sink expects, but no key is ever returned: the throw leaves
// the code that opened the box.
inline char ThrowBox(Integer code) {
  const MessageLinesType m = MessageLines(code);
  throw BoxFailure{std::string(m.line1) + " " + std::string(m.line2)};
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::ResetMachine();
    ResetProgramState();
    ResetGrid();
    ResetShell();
    ResetContour();
    dos::SetExeDir(cp866::FromUtf8(ZERK_BUILD_DIR "/"));
    pc::SetFrontend(std::make_unique<front::HeadlessFrontend>(std::vector<front::ScriptEntry>{}, ""));
    sink_ = std::make_unique<MessageSinkScope>(ThrowBox);
    // Drawing may change the working folder, so it is kept here and put back in TearDown; relative
    // paths of later tests depend on it.
    cwd_ = std::filesystem::current_path();
  }
  void TearDown() override {
    sink_.reset();
    CloseGraph();
    FreeGrid();
    pc::SetFrontend(nullptr);
    std::filesystem::current_path(cwd_);
  }
  void Draw(const RenderOptions& o) {
    try {
      RenderPicture(o);
    } catch (const RenderFailure& f) {
      FAIL() << f.text;
    }
  }
  // The picture window's pixels.
  static std::vector<std::uint8_t> Window(const ViewPortType& w) {
    const pc::FrameBuffer& fb = pc::Frame();
    // Both edges belong to the window: x1 = 10 and x2 = 19 give ten pixels a row, the rows from
    // top to bottom.
    std::vector<std::uint8_t> px;
    for (int y = w.y1; y <= w.y2; ++y)
      for (int x = w.x1; x <= w.x2; ++x) px.push_back(fb.pixels[static_cast<std::size_t>(y) * fb.width + x]);
    return px;
  }
  std::filesystem::path cwd_;
  std::unique_ptr<MessageSinkScope> sink_;
};

struct Decoded {
  int width = 0, height = 0, depth = 0;
  std::vector<std::uint8_t> rgb;
};

inline Decoded DecodePng(const std::string& bytes) {
  Decoded d;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return d;
  // The bit depth stands in the header: byte 24.
  d.depth = static_cast<unsigned char>(bytes[24]);
  img.format = PNG_FORMAT_RGB;
  d.width = static_cast<int>(img.width);
  d.height = static_cast<int>(img.height);
  // PNG_IMAGE_SIZE reckons from the format and the size, so the format must be set before it: 2 by
  // 2 pixels in RGB take 12 bytes.
  d.rgb.resize(PNG_IMAGE_SIZE(img));
  // A failed read leaves the size set but rgb empty, so callers test rgb to learn whether decoding
  // worked.
  if (!png_image_finish_read(&img, nullptr, d.rgb.data(), 0, nullptr)) d.rgb.clear();
  return d;
}

}  // namespace render_test
