// A small program on the terminal front-end for the session tests: shows a
// text screen, logs every key code it reads, and switches to a graphics
// picture on "g" and back on "t"; "r" draws the same picture again, "c"
// changes its colour, "m" clears it and draws it elsewhere in strips,
// testing the keyboard between them as a long drawing does; "q" ends it.
#include <cstdio>
#include <string>

#include "front/front.h"
#include "front/window_host.h"
#include "pc/crt.h"
#include "pc/graph.h"
#include "pc/machine.h"

namespace {

void DrawText() {
  TextMode(3);
  SetTextAttr(0x1E);
  ClrScr();
  GotoXY(3, 2);
  Write("╔══ Построить ══╗ Выход-Esc"_866);
  SetTextAttr(0x4B);
  GotoXY(3, 4);
  Write("ready"_866);
}

void DrawBar(int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(0, 0, GetMaxX() / 2, GetMaxY());
}

void MoveBar() {
  static int at = 0;
  at = (at + 40) % (GetMaxX() / 2);
  ClearViewPort();
  SetFillStyle(SolidFill, 14);
  for (int i = 0; i < 8; ++i) {
    Bar(at, i * GetMaxY() / 8, at + GetMaxX() / 2, (i + 1) * GetMaxY() / 8);
    KeyPressed();
  }
}

void DrawGraphics(const char* driver_dir) {
  Integer drv = kDrvVGA, mode = 2;
  InitGraph(drv, mode, driver_dir);
  if (drv < 0) return;
  DrawBar(14);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::FILE* log = std::fopen(argv[1], "w");
  if (log == nullptr) return 2;
  std::string error;
  auto fe = front::CreateInteractive("tty", front::WindowOptions{}, error);
  if (!fe) {
    std::fprintf(log, "error %s\n", error.c_str());
    return 2;
  }
  pc::SetFrontend(std::move(fe));
  DrawText();
  try {
    for (;;) {
      char c = ReadKey();
      std::fprintf(log, "%d\n", static_cast<unsigned char>(c));
      std::fflush(log);
      if (c == 'q') break;
      if (c == 'g') DrawGraphics(argv[2]);
      if (c == 'r') DrawBar(14);
      if (c == 'c') DrawBar(12);
      if (c == 'm') MoveBar();
      if (c == 't') {
        CloseGraph();
        DrawText();
      }
    }
  } catch (const front::QuitRequested& q) {
    std::fprintf(log, "quit %d\n", q.signal);
  }
  std::fclose(log);
  front::RestoreTerminal();
  pc::SetFrontend(nullptr);
  return 0;
}
