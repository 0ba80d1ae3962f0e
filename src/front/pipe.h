// The front-end of one browser session: the program of `zerk serve`'s
// session runs it, fed over a socket by the server. Keys and file requests
// come in; frames (the changed rectangles of the screen's pixels, exactly as
// `shot` writes them), bells and files go out (web_proto.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "pc/machine.h"

namespace front {

// What the session needs of the program above the platform.
struct PipeHost {
  // The host path of the data directory, as the program uses it now.
  std::function<std::string()> data_dir;
  // The picture as `zerk render` writes it (what: kPictureSvg or
  // kPictureGeoJson); false with a sentence in error when there is none.
  std::function<bool(int what, std::string& bytes, std::string& error)> picture;
};

// The session's front-end on the socket fd (the server's end of a socket
// pair); null with a sentence in error when fd is no socket. The program
// ends in order (as a closed window ends it) when the server closes the
// socket or ends.
std::unique_ptr<pc::Frontend> CreatePipe(int fd, PipeHost host, std::string& error);

// The descriptor the server hands the session's socket on.
inline constexpr int kPipeFd = 3;

}  // namespace front
