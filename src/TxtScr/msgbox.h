// The red modal message box of the text screens with its numbered
// messages.
#pragma once

#include <string_view>

#include "platform/rt.h"

// Box kinds.
inline constexpr Integer kBoxWarning = 1;
inline constexpr Integer kBoxError = 2;
inline constexpr Integer kBoxWarningKeys = 3;

// Shows message code (1..20) in a box of kind pr, waits for one key and
// returns its character (0 for an extended key, whose scan code stays for
// the next read). Message 20 also shows ExitCode, the failure's code.
// A code outside the table is a range failure (201).
char Error(Integer code, Integer pr, int ExitCode = 0);
// The same box with the toolkit's own table (code 1..3), no failure code.
char ErrorT(Integer code, Integer pr);

// A run without a screen (the batch renderer) has nobody to answer a box:
// when set, Error hands the message to the hook instead and returns what it
// returns (the hook may throw).
using MessageHookType = char (*)(Integer code, std::string_view line1, std::string_view line2);
extern MessageHookType MessageHook;
