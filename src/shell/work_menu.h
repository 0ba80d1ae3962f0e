// The graphics phase and its work menu.
#pragma once

// Opens a graphics phase (first: also SetCprc and pctOn := 1 afterwards).
void OpenGraphPhase(bool first);
// The work menu, for ever.
[[noreturn]] void WorkMenuLoop();
// Fills sh.gmnu00 with the work menu (item 2 current).
void SetWorkMenu();
// "Загрузить": keep-position question, back to the text menus, new phase.
void WorkLoad();
// "УбратьАтрибуты": the bare picture until Esc.
void RemoveAttributes();
