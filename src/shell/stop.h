// The one way out of the program (Stop) and the one handler of fatal
// failures (GeneralFailure).
#pragma once

// The shut-down: config.zrk, arrays, text mode, the PCT question; ends the
// program with exit code 0 (throws ProgramExit{0}).
[[noreturn]] void Stop();
// The fatal-failure handler: message 20 with the code, then Stop. A failure
// while it runs ends the program at once: no second box, the text screen
// shown, exit code = that failure's code.
[[noreturn]] void GeneralFailure(int code);
// The window was closed or a signal came: save and end without questions.
[[noreturn]] void EndOnQuit();
