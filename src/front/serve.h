// `zerk serve`: the program in a browser page. An HTTP and WebSocket server
// (Boost.Beast) serves the page and starts one program per WebSocket
// session, with the pipe front-end on a socket pair (pipe.h); it checks the
// token and the Origin, relays the program's frames to the page and the
// page's keys to the program, and ends every session in order.
#pragma once

#include <functional>
#include <string>

namespace front {

struct ServeOptions {
  std::string listen = "127.0.0.1:8866";
  bool isolated = false;  // --sessions isolated
  int max_sessions = 8;
  double idle_minutes = 60;
  std::string home;          // --home for the programs ("" for none)
  std::string task;          // the task for the programs, an absolute path ("" for none)
  std::string exe;           // the program to start for a session
  std::string program_dir;   // the folder of the driver files (isolated sessions copy them)
  std::string conf_file;     // the config.zrk an isolated session starts from
  std::string examples_dir;  // the examples an isolated session gets as its data
  std::string lang;          // --lang for the programs ("" for their own default)
  // Rewrites the config.zrk at conf_path (an isolated session's copy) with
  // the data directory data_dir and its other settings as read, as the
  // program's own writer writes it; 0 or the DOS code of the failure.
  std::function<int(const std::string& conf_path, const std::string& data_dir)> set_data_dir;
};

// Serves until SIGINT or SIGTERM; the exit code (0 after an orderly end,
// 2 when the address cannot be had).
int Serve(const ServeOptions& options);

}  // namespace front
