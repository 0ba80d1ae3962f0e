// The text-mode phase: the main screen, the splash, the main menu.
#pragma once

#include "core/rt.h"
#include "text_toolkit/menu.h"

// One text-mode phase; returns after a successful "Построить" with the
// graphics parameters set. first: the phase at start-up.
void Load(bool first);

// Draws the main screen; first: defaults, splash screen, config.zrk, driver
// check and the task of the command line.
void Start(bool first);
// Reads the task named on the command line as "Файлы" -> "PCT-файл" reads a
// PCT file; when it is usable "Построить" is the current item.
void ReadStartTask();
// Runs the main menu until "Построить" loads (returns) or the program ends.
void MainMenuLoop();
// The splash screen, waiting for one key.
void Splash();
// Fills sh.mnu00 with the main menu (item 2 current).
void SetMainMenu();
// The place of main-menu item n as the main screen lays it out, whether or
// not the menu was built (the batch render's loader window hangs below
// "Построить", item 5).
AnchorType MainItemAnchor(Byte n);
