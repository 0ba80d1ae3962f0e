// The information panel of the main screen (the settings and the grid in
// use) and the help panels of the main menu and the dialogs' editors.
#pragma once

#include "text_toolkit/txtscr.h"

// The labels of the information panel.
void TxtInfo();
// The values of the information panel.
namespace settings {
void Info();
}  // namespace settings
// The grid-size value of the panel.
void InfoGrid();
// Help of the main menu for item n in wnd.
void Hlp(Byte n, WndType wnd);
// Help of the line editors.
void HlpEdit(WndType wnd);
// Help of the array editor.
void HlpArrEdit(WndType wnd);
