// The configuration pull-down of the main menu: data directory, BMP
// colours, driver, output medium, vertical stretch and region frame.
#pragma once

// Runs the pull-down; on return the main menu points at "Файлы".
void Config();
