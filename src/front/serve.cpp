// Boost.Beast does the HTTP and WebSocket protocol work on Boost.Asio, in
// one thread: every connection and every session's program is an
// asynchronous stream, so that one session's hang stalls no other.
#include "front/serve.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Boost 1.74's Asio uses std::exchange without including its header.
#include <utility>
// clang-format off
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
// clang-format on
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "dos/conf_dir.h"
#include "front/pipe.h"
#include "front/web_assets.h"
#include "front/web_proto.h"

// Serves a web page over HTTP and joins it to a program running as a child process. HttpConnection
// answers requests from the bundled assets, swaps the token in the address for a cookie, and turns
// an accepted upgrade into a Session. The Session starts one child on a socket pair and relays
// messages both ways between it and the page's WebSocket, through two bounded queues. It goes away
// once the child has closed its socket and Server::Reap has collected it, in either order. All
// handlers run on one io_context, so shared state needs no locks, but a handler that blocks stalls
// every session.
extern char** environ;

namespace front {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using beast::error_code;

constexpr auto kHandshakeTime = std::chrono::seconds(10);
// A closed tab ends its program in order within this time, or it is killed.
constexpr auto kEndTime = std::chrono::seconds(5);
// What a program that does not read its keys may have waiting for it, and
// a page that does not read its frames and files.
constexpr std::size_t kMaxToProgram = 16u << 20;
// The two bounds are 16 MiB and 128 MiB. They count the message being written too, as its size is
// taken off only when its write has ended.
constexpr std::size_t kMaxToPage = 128u << 20;
constexpr const char* kCookie = "zerk_token";
constexpr const char* kPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:; connect-src 'self'; "
    "media-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// True for 127.0.0.0/8, ::1 and "localhost".
bool IsLoopback(const std::string& host) {
  // make_address parses numbers and resolves no names, so the one accepted name is compared as
  // text; another name fails to parse and counts as not loopback.
  if (host == "localhost") return true;
  error_code ec;
  const net::ip::address a = net::ip::make_address(host, ec);
  return !ec && a.is_loopback();
}

// Turns 16 random bytes into 32 hex digits, the high half of a byte first: 0xA7 gives "a7".
// getrandom may hand over fewer bytes than asked, hence the loop.
std::string NewToken() {
  unsigned char raw[16];
  std::size_t got = 0;
  while (got < sizeof raw) {
    const ssize_t n = ::getrandom(raw + got, sizeof raw - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string t;
  for (unsigned char c : raw) {
    t += kHex[c >> 4];
    t += kHex[c & 15];
  }
  return t;
}

// The folders of an isolated session: a fresh home with the driver files and
// a copy of config.zrk whose data directory is the session's own folder
// holding the bundled examples.
bool MakeIsolatedFolders(const ServeOptions& o, std::string& base) {
  namespace fs = std::filesystem;
  // Only an absolute TMPDIR is taken; one that is unset, empty or relative gives /tmp. With
  // /var/tmp the template is /var/tmp/zerk-session-XXXXXX, and mkdtemp writes the real name over
  // the X's in place.
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/zerk-session-XXXXXX";
  if (::mkdtemp(tmpl.data()) == nullptr) return false;
  // Set as soon as the folder exists: the caller passes its folder_ here, and Session::Finish()
  // removes whatever that names. After a failed mkdtemp it stays empty and nothing is removed.
  base = tmpl;
  std::error_code ec;
  const fs::path home = fs::path(base) / "home", data = fs::path(base) / "data";
  fs::create_directory(home, ec);
  fs::create_directory(data, ec);
  // Every copy whole or not at all.
  for (const char* drv : {"egavga.bgi", "vesa16.bgi", "svga256.bgi"})
    dos::CopyFileWhole((fs::path(o.program_dir) / drv).string(), (home / drv).string());
  // With ec given, a folder that cannot be opened yields an empty range instead of an exception,
  // and the session starts without examples.
  for (const auto& e : fs::directory_iterator(o.examples_dir, ec))
    if (e.is_regular_file(ec) && e.path().filename() != "config.zrk.in")
      dos::CopyFileWhole(e.path().string(), (data / e.path().filename()).string());
  // The copy of config.zrk gets its data directory from the settings' own
  // writer.
  const std::string copy = (home / "config.zrk").string();
  if (dos::CopyFileWhole(o.conf_file, copy) && o.set_data_dir) o.set_data_dir(copy, data.string());
  return true;
}

// Borrows the characters: the view is valid only as long as the request it came from.
std::string_view Sv(beast::string_view s) { return {s.data(), s.size()}; }

class Server;

// One page and its program. The server's set holds a reference until Finish(), and every pending
// handler holds another through self, so the object outlives whichever operation ends last.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Server& server, tcp::socket socket);
  void Accept(http::request<http::empty_body> req);
  // Ends the session in order: the program hears that the page is gone.
  void End();
  // Called by Server::Reap() after waitpid has collected the program; from then on pid_ may belong
  // to another process.
  void Exited();
  pid_t Pid() const { return pid_; }

 private:
  bool Spawn();
  void ReadPage();
  void ReadProgram();
  void ToProgram(std::string framed);
  void WriteProgram();
  void ToPage(std::string msg);
  void WritePage();
  void ArmIdle();
  void CloseWebSocket(websocket::close_code code, const char* why);
  void Finish();

  Server& server_;
  websocket::stream<beast::tcp_stream> ws_;
  net::local::stream_protocol::socket program_;
  pid_t pid_ = -1;
  std::string folder_;  // an isolated session's, removed at the end
  // async_read appends to this buffer, so ReadPage() empties it after each message; otherwise the
  // next one would come with the old one in front.
  beast::flat_buffer page_in_;
  std::array<char, 65536> program_buf_{};
  // Bytes read from the program that do not yet make a whole message; they wait here for the next
  // read.
  std::string program_in_;
  // The front of each queue is the buffer of the write under way and is popped only when that
  // write ends. Appending to a deque does not move its elements, so messages may be queued
  // meanwhile.
  std::deque<std::string> to_page_;
  std::deque<std::string> to_program_;
  std::size_t to_program_bytes_ = 0, to_page_bytes_ = 0;
  // A stream takes one composed write at a time: these are set while one runs, and its handler
  // starts the next.
  bool page_writing_ = false, program_writing_ = false;
  // ending_: End() has run, nothing more is queued for the program. program_closed_ and exited_:
  // the two events Finish() waits for. ws_closing_: no new message goes to the page. finished_:
  // the clean-up was done.
  bool ending_ = false, program_closed_ = false, exited_ = false, ws_closing_ = false, finished_ = false;
  net::steady_timer idle_, kill_;
};

class Server {
 public:
  Server(const ServeOptions& o) : o_(o), acceptor_(ioc_), signals_(ioc_, SIGINT, SIGTERM), children_(ioc_, SIGCHLD) {}
  int Run();
  net::io_context& Ioc() { return ioc_; }
  const ServeOptions& Options() const { return o_; }
  const std::string& Token() const { return token_; }
  bool Stopping() const { return stopping_; }
  // Counts sessions until Remove(), so one whose page has gone still takes a place while its
  // program is ending.
  bool Full() const { return static_cast<int>(sessions_.size()) >= o_.max_sessions; }
  void Add(const std::shared_ptr<Session>& s) { sessions_.insert(s); }
  void Started(pid_t pid, const std::shared_ptr<Session>& s) { by_pid_[pid] = s; }
  void Remove(const std::shared_ptr<Session>& s);

 private:
  void Accept();
  void Stop();
  void Reap();

  ServeOptions o_;
  // Declared before the acceptor, signals, sessions and timer that use it, so that it is destroyed
  // after them.
  net::io_context ioc_;
  tcp::acceptor acceptor_;
  net::signal_set signals_, children_;
  std::string token_ = NewToken();
  std::set<std::shared_ptr<Session>> sessions_;
  // Weak, so that waiting for a program to be reaped does not by itself keep its session alive;
  // Reap() erases the entry.
  std::map<pid_t, std::weak_ptr<Session>> by_pid_;
  bool stopping_ = false;
  // Set by Stop() alone, the limit on how long the sessions may take to end.
  std::optional<net::steady_timer> last_call_;
};

// One HTTP connection until it becomes a session or closes.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(Server& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {}
  void Read();

 private:
  void OnRequest(error_code ec);
  void Upgrade(http::request<http::empty_body> req);
  void Reply(http::response<http::string_body> res);
  http::response<http::string_body> Respond(const http::request<http::empty_body>& req);

  Server& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buf_;
  // A parser serves a single message, so Read() builds a new one for each request on a kept
  // connection.
  std::optional<http::request_parser<http::empty_body>> parser_;
  bool keep_alive_ = false;
};

// Takes the token from the cookie or from the query of the address; either one is enough. Used for
// the assets and for the WebSocket upgrade alike.
bool Authorized(const Server& server, const http::request<http::empty_body>& req) {
  const std::string cookie = CookieValue(Sv(req[http::field::cookie]), kCookie);
  return SameSecret(cookie, server.Token()) || SameSecret(QueryValue(Sv(req.target()), "token"), server.Token());
}

http::response<http::string_body> Plain(http::status status, const http::request<http::empty_body>& req,
                                        const std::string& text) {
  http::response<http::string_body> res{status, req.version()};
  res.set(http::field::content_type, "text/plain; charset=utf-8");
  res.body() = text + "\n";
  return res;
}

// Starts the wait for one request; Reply() calls it again on a kept connection. The deadline is
// set afresh each time, so a connection idle between requests is closed after it too.
void HttpConnection::Read() {
  // A request, and a WebSocket handshake, that is not sent in this time is
  // closed.
  stream_.expires_after(kHandshakeTime);
  parser_.emplace();
  parser_->header_limit(8192);
  // Requests carry no body here: one with a body, or with a header above 8192 bytes, fails the
  // read, and OnRequest() closes the connection without a reply.
  parser_->body_limit(0);
  http::async_read(stream_, buf_, *parser_,
                   [self = shared_from_this()](error_code ec, std::size_t) { self->OnRequest(ec); });
}

void HttpConnection::OnRequest(error_code ec) {
  // A client that closes a kept connection between requests ends up here as well, as an
  // end-of-stream error.
  if (ec || !parser_) {
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    return;
  }
  http::request<http::empty_body> req = parser_->release();
  keep_alive_ = req.keep_alive();
  if (websocket::is_upgrade(req)) return Upgrade(std::move(req));
  Reply(Respond(req));
}

// Chooses the response and leaves the common headers to Reply(). The usual opening takes two
// requests: "/?token=..." is answered with a redirect to "/" that sets the cookie, and "/" then
// passes Authorized() by that cookie and gets index.html.
http::response<http::string_body> HttpConnection::Respond(const http::request<http::empty_body>& req) {
  if (req.method() != http::verb::get && req.method() != http::verb::head)
    return Plain(http::status::method_not_allowed, req, "only GET");
  const std::string_view path = TargetPath(Sv(req.target()));
  const std::string query_token = QueryValue(Sv(req.target()), "token");
  if (path == "/" && !query_token.empty()) {
    // Checked before the cookie is set, so a wrong token in the address is refused even when the
    // browser already holds a good cookie.
    if (!SameSecret(query_token, server_.Token())) return Plain(http::status::forbidden, req, "wrong token");
    // The token goes into a cookie the page's scripts cannot read, and out
    // of the address bar and the history.
    http::response<http::string_body> res{http::status::found, req.version()};
    res.set(http::field::location, "/");
    res.set(http::field::set_cookie,
            std::string(kCookie) + "=" + server_.Token() + "; Path=/; HttpOnly; SameSite=Strict");
    return res;
  }
  const WebAsset* asset = FindWebAsset(path == "/" ? "/index.html" : path);
  if (asset == nullptr) return Plain(http::status::not_found, req, "not found");
  if (!Authorized(server_, req))
    return Plain(http::status::forbidden, req, "open the address that zerk serve printed, with its token");
  http::response<http::string_body> res{http::status::ok, req.version()};
  res.set(http::field::content_type, std::string(asset->type));
  if (req.method() == http::verb::get) res.body() = std::string(asset->bytes);
  return res;
}

void HttpConnection::Reply(http::response<http::string_body> res) {
  res.set(http::field::server, "zerk");
  res.set("Content-Security-Policy", kPolicy);
  res.set(http::field::cache_control, "no-store");
  res.set("X-Content-Type-Options", "nosniff");
  res.set("Referrer-Policy", "no-referrer");
  res.keep_alive(keep_alive_);
  // Derives Content-Length from the body, so the body must be complete by now.
  res.prepare_payload();
  // async_write refers to the response until it is done; the handler's copy of the pointer keeps
  // it alive that long.
  auto shared = std::make_shared<http::response<http::string_body>>(std::move(res));
  http::async_write(stream_, *shared, [self = shared_from_this(), shared](error_code ec, std::size_t) {
    // The next request is read only after this reply has gone out, so replies keep the order of
    // the requests. Bytes of a further request that came early stay in buf_.
    if (!ec && shared->keep_alive()) return self->Read();
    self->stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
  });
}

// Makes the connection a Session or refuses it with a plain HTTP reply. Browsers let a page of
// another site open a WebSocket here, so besides the token the Origin header is compared with
// Host.
void HttpConnection::Upgrade(http::request<http::empty_body> req) {
  const std::string origin(req[http::field::origin]);
  const std::string host(req[http::field::host]);
  const char* refusal = nullptr;
  if (TargetPath(Sv(req.target())) != "/session")
    refusal = "no such session address";
  else if (!Authorized(server_, req))
    refusal = "no token";
  else if (!SameOrigin(origin, host))
    refusal = "the page is not this server's";
  if (refusal != nullptr) return Reply(Plain(http::status::forbidden, req, refusal));
  if (server_.Stopping()) return Reply(Plain(http::status::service_unavailable, req, "the server is ending"));
  if (server_.Full()) return Reply(Plain(http::status::service_unavailable, req, "too many sessions"));
  // The socket moves on to the session. No operation is left pending on this connection, which
  // goes away when the running handler returns.
  auto s = std::make_shared<Session>(server_, stream_.release_socket());
  // Added before the asynchronous handshake, so that a session still opening already counts in
  // Full().
  server_.Add(s);
  s->Accept(std::move(req));
}

Session::Session(Server& server, tcp::socket socket)
    : server_(server), ws_(std::move(socket)), program_(server.Ioc()), idle_(server.Ioc()), kill_(server.Ioc()) {}

void Session::Accept(http::request<http::empty_body> req) {
  websocket::stream_base::timeout t{};
  t.handshake_timeout = kHandshakeTime;
  // Beast's own idle timeout is off: ArmIdle() measures idleness by the messages of the page
  // instead.
  t.idle_timeout = websocket::stream_base::none();
  t.keep_alive_pings = false;
  ws_.set_option(t);
  ws_.read_message_max(kMaxPageMessage);
  ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& res) {
    res.set(http::field::server, "zerk");
    res.set("Content-Security-Policy", kPolicy);
  }));
  // The websocket stream keeps its own timeouts; a deadline left on the TCP layer below would
  // interfere with them.
  beast::get_lowest_layer(ws_).expires_never();
  auto req_p = std::make_shared<http::request<http::empty_body>>(std::move(req));
  ws_.async_accept(*req_p, [self = shared_from_this(), req_p](error_code ec) {
    if (ec || !self->Spawn()) {
      if (!ec) self->CloseWebSocket(websocket::close_code::internal_error, "the program could not be started");
      // No program is running, so neither its socket's end nor its reaping will come. Both are
      // marked as done to let Finish() through, which removes the folder and gives the place back.
      self->program_closed_ = self->exited_ = true;
      return self->Finish();
    }
    self->ArmIdle();
    self->ReadPage();
    self->ReadProgram();
  });
}

// Starts the program with one end of a socket pair as kPipeFd and keeps the other end. On failure
// it returns false with folder_ still set where it was made; Accept() then has Finish() remove it.
bool Session::Spawn() {
  const ServeOptions& o = server_.Options();
  int sv[2];
  // Close-on-exec on both ends, so that a program started for another session does not inherit
  // them and hold this connection open.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  // Above the descriptor it goes to, so that dup2 hands it on open.
  const int theirs = ::fcntl(sv[1], F_DUPFD_CLOEXEC, kPipeFd + 1);
  ::close(sv[1]);
  std::string home = o.home, cwd;
  if (o.isolated) {
    if (!MakeIsolatedFolders(o, folder_)) {
      ::close(sv[0]), ::close(theirs);
      return false;
    }
    home = folder_ + "/home";
    cwd = folder_ + "/data";
  }
  std::vector<std::string> args = {o.exe, "--frontend", "pipe"};
  if (!home.empty()) args.insert(args.end(), {"--home", home});
  if (!o.lang.empty()) args.insert(args.end(), {"--lang", o.lang});
  if (!o.task.empty()) args.push_back(o.task);
  // argv points into the strings of args, so args must not change from here until posix_spawn has
  // returned.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, theirs, kPipeFd);
  // Not the server's terminal: the session has its keys from the page.
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  // Nothing of the server's (its listener, other sessions' connections).
  posix_spawn_file_actions_addclosefrom_np(&fa, kPipeFd + 1);
  // Changes the folder in the child only; the server's own is shared by all sessions.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
  posix_spawnattr_t at;
  posix_spawnattr_init(&at);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, and Run() ignores SIGPIPE, so the defaults are
  // restored for the program explicitly.
  for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&at, &none);
  posix_spawnattr_setsigdefault(&at, &defaults);
  // Its own process group: Ctrl+C in the server's terminal reaches the
  // server, which ends the sessions in order.
  posix_spawnattr_setpgroup(&at, 0);
  // The mask, the defaults and the group set above take effect only through these flags.
  posix_spawnattr_setflags(&at, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  const int rc = ::posix_spawn(&pid_, o.exe.c_str(), &fa, &at, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&at);
  ::close(theirs);
  if (rc != 0) {
    ::close(sv[0]);
    // After a failed spawn the value of pid_ is unspecified; -1 keeps the pid_ > 0 tests before
    // the kills from passing.
    pid_ = -1;
    return false;
  }
  program_.assign(net::local::stream_protocol(), sv[0]);
  // Registered before control returns to the event loop, so even a program that exits at once is
  // found by Reap(), which runs only from that loop.
  server_.Started(pid_, shared_from_this());
  return true;
}

// Starts the idle time over; 30 minutes give 1800000 ms. Setting a new expiry cancels the wait
// before it, whose handler then gets an error and returns without closing anything.
void Session::ArmIdle() {
  idle_.expires_after(std::chrono::milliseconds(static_cast<long long>(server_.Options().idle_minutes * 60000)));
  idle_.async_wait([self = shared_from_this()](error_code ec) {
    if (ec) return;
    self->CloseWebSocket(websocket::close_code::going_away, "idle");
    self->End();
  });
}

// Takes one message, checks it, passes it on and reads again. A failed read is the sign that the
// page has gone.
void Session::ReadPage() {
  ws_.async_read(page_in_, [self = shared_from_this()](error_code ec, std::size_t) {
    if (ec) return self->End();  // the tab was closed, or a message over the bound
    std::string msg = beast::buffers_to_string(self->page_in_.data());
    self->page_in_.consume(self->page_in_.size());
    PageMessage m;
    // A message must be binary and decodable before it reaches the program. What is passed on is
    // the original bytes, framed, not the decoded form.
    if (!self->ws_.got_binary() || !DecodePageMessage(msg, m)) {
      // No close handshake with a page that breaks the protocol.
      self->ws_closing_ = true;
      error_code ignored;
      beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(self->ws_).socket().close(ignored);
      return self->End();
    }
    self->ArmIdle();
    self->ToProgram(Framed(msg));
    self->ReadPage();
  });
}

// Queues one framed message and starts a write if none is running. Once the session is ending or
// the program has closed its socket, messages are dropped silently.
void Session::ToProgram(std::string framed) {
  if (program_closed_ || ending_) return;
  to_program_bytes_ += framed.size();
  if (to_program_bytes_ > kMaxToProgram) {
    // A program that takes no keys is hung.
    CloseWebSocket(websocket::close_code::try_again_later, "the program does not answer");
    return End();
  }
  to_program_.push_back(std::move(framed));
  if (!program_writing_) WriteProgram();
}

void Session::WriteProgram() {
  if (to_program_.empty() || program_closed_) return;
  program_writing_ = true;
  net::async_write(program_, net::buffer(to_program_.front()), [self = shared_from_this()](error_code ec, std::size_t) {
    self->program_writing_ = false;
    if (ec) return;
    self->to_program_bytes_ -= self->to_program_.front().size();
    self->to_program_.pop_front();
    // End() came during this write and left the shutdown to it, so that the message went out
    // whole. Those still queued behind it are dropped.
    if (self->ending_) {
      error_code ignored;
      self->program_.shutdown(net::socket_base::shutdown_send, ignored);
      return;
    }
    self->WriteProgram();
  });
}

// Reads until the program's socket ends. That end does not yet finish the session: the process
// must be reaped too, and either may come first.
void Session::ReadProgram() {
  program_.async_read_some(net::buffer(program_buf_), [self = shared_from_this()](error_code ec, std::size_t n) {
    if (ec) {
      // The program ended (in order, or it crashed).
      self->program_closed_ = true;
      self->CloseWebSocket(websocket::close_code::normal, "the program ended");
      return self->Finish();
    }
    self->program_in_.append(self->program_buf_.data(), n);
    std::string msg;
    bool bad = false;
    // A read may bring one and a half messages: the whole one goes to the page, the half stays in
    // program_in_. Empty messages are skipped because WritePage() looks at the first byte of each.
    while (TakeFramed(self->program_in_, msg, bad))
      if (!msg.empty()) self->ToPage(std::move(msg));
    // Broken framing cannot be picked up again, so the program is killed. Reading goes on until
    // its socket ends, which takes the session through the usual clean-up.
    if (bad && self->pid_ > 0) ::kill(self->pid_, SIGKILL);
    self->ReadProgram();
  });
}

void Session::ToPage(std::string msg) {
  if (ws_closing_) return;
  to_page_bytes_ += msg.size();
  // The message that passes the bound is not queued; the page is told why and the program is asked
  // to end.
  if (to_page_bytes_ > kMaxToPage) {
    CloseWebSocket(websocket::close_code::try_again_later, "the page does not read");
    return End();
  }
  to_page_.push_back(std::move(msg));
  if (!page_writing_) WritePage();
}

void Session::WritePage() {
  if (to_page_.empty() || ws_closing_) return;
  page_writing_ = true;
  ws_.binary(true);
  ws_.async_write(net::buffer(to_page_.front()), [self = shared_from_this()](error_code ec, std::size_t) {
    self->page_writing_ = false;
    if (ec) return self->End();
    // Looked up before pop_front() destroys the message. Only a frame is acknowledged to the
    // program, not the other kinds of message.
    const bool frame = static_cast<std::uint8_t>(self->to_page_.front()[0]) == kProgFrame;
    self->to_page_bytes_ -= self->to_page_.front().size();
    self->to_page_.pop_front();
    // The page has it: the program may send the next frame.
    if (frame) self->ToProgram(Framed(std::string(1, static_cast<char>(kServerFrameDone))));
    // CloseWebSocket() was called during this write and only set the flag. Its code and text were
    // not kept, so the page gets a normal close with no reason; messages still queued are not
    // sent.
    if (self->ws_closing_) return self->CloseWebSocket(websocket::close_code::normal, "");
    self->WritePage();
  });
}

// Stops new messages to the page and starts the close handshake, at once or after the write under
// way. The protocol allows a reason of at most 123 bytes, so why must be short.
void Session::CloseWebSocket(websocket::close_code code, const char* why) {
  if (!ws_.is_open()) return;
  ws_closing_ = true;
  if (page_writing_) return;  // closed when the write ends
  ws_.async_close(websocket::close_reason(code, why), [self = shared_from_this()](error_code) {});
}

// Does its work once, however many paths call it. It says nothing to the page: a caller that wants
// the page to get a reason calls CloseWebSocket() first.
void Session::End() {
  if (ending_) return;
  ending_ = true;
  idle_.cancel();
  // The program reads the end of its socket as a closed window.
  if (!program_writing_) {
    error_code ignored;
    // Closes the sending half only, so that ReadProgram() still gets what the program writes while
    // it ends, and then its end of file.
    program_.shutdown(net::socket_base::shutdown_send, ignored);
  }
  kill_.expires_after(kEndTime);
  kill_.async_wait([self = shared_from_this()](error_code ec) {
    // exited_ is tested because a reaped process's number may already have been given to another
    // one.
    if (!ec && !self->exited_ && self->pid_ > 0) ::kill(self->pid_, SIGKILL);
  });
  if (program_closed_ && exited_) Finish();
}

void Session::Exited() {
  exited_ = true;
  Finish();
}

// Once the program has closed its socket and has been reaped.
void Session::Finish() {
  // Exited() and ReadProgram() both come here; the first finds the other's flag unset and returns,
  // the second does the clean-up.
  if (finished_ || !program_closed_ || !exited_) return;
  finished_ = true;
  idle_.cancel();
  kill_.cancel();
  if (ws_.is_open() && !ws_closing_) CloseWebSocket(websocket::close_code::normal, "the program ended");
  error_code ignored;
  program_.close(ignored);
  std::error_code kept;
  // Safe to do only now that the program has been reaped and no longer uses the folder. An error
  // is ignored, so that it does not keep the session from being removed.
  if (!folder_.empty()) std::filesystem::remove_all(folder_, kept);
  server_.Remove(shared_from_this());
}

void Server::Remove(const std::shared_ptr<Session>& s) {
  sessions_.erase(s);
  // While the server is ending, the last session to go stops the event loop, and Run() returns
  // without waiting for last_call_.
  if (stopping_ && sessions_.empty()) ioc_.stop();
}

void Server::Accept() {
  acceptor_.async_accept(ioc_, [this](error_code ec, tcp::socket socket) {
    // Stop() closes the acceptor, which completes this wait; returning without a new one ends the
    // chain.
    if (!acceptor_.is_open()) return;
    if (!ec) {
      // Small messages (a bell, "waiting for a key") go at once, not after
      // the page's delayed acknowledgement of the frame before them.
      error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      std::make_shared<HttpConnection>(*this, std::move(socket))->Read();
    }
    // Also after an error, so that one failed accept does not end the listening.
    Accept();
  });
}

void Server::Reap() {
  children_.async_wait([this](error_code ec, int) {
    if (ec) return;
    int status = 0;
    pid_t pid;
    // Several children may end for a single SIGCHLD, so all that are ready are collected. Waiting
    // for any child also means that no other code in this process can wait for one of its own.
    while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) {
      auto it = by_pid_.find(pid);
      if (it == by_pid_.end()) continue;
      std::shared_ptr<Session> s = it->second.lock();
      // Erased before Exited(): the system may give the number to a program started later, which
      // must not meet the old entry.
      by_pid_.erase(it);
      if (s) s->Exited();
    }
    Reap();
  });
}

void Server::Stop() {
  if (stopping_) return;
  stopping_ = true;
  error_code ignored;
  acceptor_.close(ignored);
  if (sessions_.empty()) return ioc_.stop();
  // A copy, because End() may lead through Finish() to Remove(), which erases from sessions_
  // during the loop.
  const std::set<std::shared_ptr<Session>> all = sessions_;
  for (const auto& s : all) s->End();
  // Every program has been killed by now if it did not end.
  last_call_.emplace(ioc_, kEndTime + std::chrono::seconds(1));
  last_call_->async_wait([this](error_code ec) {
    if (!ec) ioc_.stop();
  });
}

// Listens, then runs the event loop until Stop() has ended the sessions. Returns 2 when the
// address cannot be used, with the reason on stderr, and 0 after an orderly end.
int Server::Run() {
  std::string host, error;
  unsigned short port = 0;
  if (!ParseListen(o_.listen, host, port, error)) {
    std::fprintf(stderr, "zerk serve: %s\n", error.c_str());
    return 2;
  }
  error_code ec;
  tcp::resolver resolver(ioc_);
  auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service, ec);
  if (ec || found.empty()) {
    std::fprintf(stderr, "zerk serve: cannot find the address %s: %s\n", host.c_str(), ec.message().c_str());
    return 2;
  }
  // Only the first address found is used: a name that resolves to both an IPv6 and an IPv4 address
  // is served on one of them.
  const tcp::endpoint at = found.begin()->endpoint();
  acceptor_.open(at.protocol(), ec);
  // Lets a restarted server bind the port while connections of the one before are still in
  // TIME_WAIT. Here and below a step runs only if those before it succeeded, so ec keeps the first
  // failure.
  if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(at, ec);
  if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    std::fprintf(stderr, "zerk serve: cannot listen on %s: %s\n", o_.listen.c_str(), ec.message().c_str());
    return 2;
  }
  if (!IsLoopback(host) && !at.address().is_loopback())
    std::fprintf(stderr,
                 "zerk serve: listening on %s, which other machines can reach: the token is the only guard, and "
                 "TLS belongs to a reverse proxy in front (see README)\n",
                 host.c_str());
  // An IPv6 address needs brackets in a URL, or its colons would run into the port: "::1" is shown
  // as "[::1]".
  const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  // The port is asked of the acceptor, since listening on port 0 lets the system choose one. The
  // flush matters when stdout is a pipe, where the line would otherwise stay in the buffer.
  std::printf("zerk serve: http://%s:%u/?token=%s\n", shown.c_str(), acceptor_.local_endpoint().port(), token_.c_str());
  std::fflush(stdout);
  // Writing to a connection the other side has closed then fails with an error instead of ending
  // the server.
  std::signal(SIGPIPE, SIG_IGN);
  signals_.async_wait([this](error_code e, int) {
    if (!e) Stop();
  });
  Reap();
  Accept();
  ioc_.run();
  // Programs that outlived the last call are killed (their ends were asked
  // for kEndTime ago).
  for (auto& [pid, s] : by_pid_) ::kill(pid, SIGKILL);
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  return 0;
}

}  // namespace

int Serve(const ServeOptions& options) {
  Server server(options);
  return server.Run();
}

}  // namespace front
