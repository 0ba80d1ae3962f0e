#include "pc/machine.h"

#include <cstdio>

#include "core/state_reset.h"

namespace pc {

namespace {

Machine g_machine;

// Standard VGA start-up colour registers (6 bits per channel).
void FillVgaDac(std::array<std::uint8_t, 768>& dac) {
  static const std::uint8_t kGrey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  // Nine hue circles: three brightnesses, three saturations each; the five
  // steps from the low to the high channel value.
  static const std::uint8_t kSteps[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                            {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                            {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  int n = 0;
  auto put = [&](int r, int g, int b) {
    dac[n * 3] = static_cast<std::uint8_t>(r);
    dac[n * 3 + 1] = static_cast<std::uint8_t>(g);
    dac[n * 3 + 2] = static_cast<std::uint8_t>(b);
    ++n;
  };
  for (auto& c : kTextRgb) put(c[0] >> 2, c[1] >> 2, c[2] >> 2);  // the text colours in 6 bits
  for (int g : kGrey) put(g, g, g);
  for (auto& s : kSteps) {
    int lo = s[0], hi = s[4];
    for (int k = 0; k < 4; ++k) put(s[k], lo, hi);  // red rises
    for (int k = 4; k > 0; --k) put(hi, lo, s[k]);  // blue falls
    for (int k = 0; k < 4; ++k) put(hi, s[k], lo);  // green rises
    for (int k = 4; k > 0; --k) put(s[k], hi, lo);  // red falls
    for (int k = 0; k < 4; ++k) put(lo, hi, s[k]);  // blue rises
    for (int k = 4; k > 0; --k) put(lo, s[k], hi);  // green falls
  }
  while (n < 256) put(0, 0, 0);
}

// Until a real front-end is set, waiting for a key has no answer.
class NoFrontend : public Frontend {
 public:
  void WaitForKey() override {
    std::fputs("zerk: no keyboard\n", stderr);
    throw ProgramExit{3};
  }
  void PollKeys() override {}
  void Tone(int, int) override {}
  void ModeChanged() override {}
};

std::unique_ptr<Frontend> g_frontend = std::make_unique<NoFrontend>();

}  // namespace

Machine& M() { return g_machine; }

void ResetMachine() {
  g_machine = Machine{};
  for (int i = 0; i < kVideoBytes; i += 2) {
    g_machine.con.vram[i] = ' ';
    g_machine.con.vram[i + 1] = 0x07;
  }
  FillVgaDac(g_machine.dac);
}

namespace {
// The start: the machine powered on, no front-end.
void ResetMachineAndFrontend() {
  ResetMachine();
  g_frontend = std::make_unique<NoFrontend>();
}
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankPc, ResetMachineAndFrontend);
}  // namespace

void SetFrontend(std::unique_ptr<Frontend> fe) { g_frontend = fe ? std::move(fe) : std::make_unique<NoFrontend>(); }

Frontend& FE() { return *g_frontend; }

std::string TextScreenUtf8() {
  std::string out;
  out.reserve(kTextRows * (kTextCols * 3 + 1));
  for (int y = 0; y < kTextRows; ++y) {
    for (int x = 0; x < kTextCols; ++x) cp866::AppendUtf8(out, g_machine.con.vram[(y * kTextCols + x) * 2]);
    out += '\n';
  }
  return out;
}

std::string TextAttrHex() {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(kTextRows * (kTextCols * 2 + 1));
  for (int y = 0; y < kTextRows; ++y) {
    for (int x = 0; x < kTextCols; ++x) {
      std::uint8_t a = g_machine.con.vram[(y * kTextCols + x) * 2 + 1];
      out += kHex[a >> 4];
      out += kHex[a & 15];
    }
    out += '\n';
  }
  return out;
}

namespace {
// The machine starts powered on.
struct PowerOn {
  PowerOn() { ResetMachine(); }
} g_power_on;
}  // namespace

}  // namespace pc
