// The configuration pull-down of the main menu: data directory, BMP
// colours, driver, output medium, vertical stretch and region frame.
#pragma once

#include "text_toolkit/menu.h"

// Runs the pull-down below the main-menu item at `at`; returns the main-menu
// item to make current: 3, "Файлы".
Byte Config(AnchorType at);
