// The red modal message box of the text screens with its numbered
// messages.
#pragma once

#include <functional>
#include <string_view>

#include "core/rt.h"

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

// The two texts of message code (1..20); a code outside the table is a
// range failure (201).
struct MessageLinesType {
  std::string_view line1, line2;
};
MessageLinesType MessageLines(Integer code);

// Where Error's messages go instead of the box: a run without a screen (the
// batch renderer) has nobody to answer one. The sink gets the code and gives
// the key the box would have returned (or throws).
using MessageSinkType = std::function<char(Integer code)>;

// Puts a sink in place for the scope's life; the one before (the box when
// none) comes back at its end.
class MessageSinkScope {
 public:
  explicit MessageSinkScope(MessageSinkType sink);
  ~MessageSinkScope();
  MessageSinkScope(const MessageSinkScope&) = delete;
  MessageSinkScope& operator=(const MessageSinkScope&) = delete;

 private:
  MessageSinkType previous_;
};
