/*
 * Serves a read-only web view of the station: pages, JSON tables, maps, track exports, a screen
 * picture and a live event stream. StartWebServer reads the settings, starts the listening thread
 * and registers a watcher. After a station turn the watcher takes a snapshot and publishes it;
 * request threads pick up the current one under a mutex and read it without the lock, since it is
 * constant. Live pages wait on a condition variable that Publish and Stop signal. Stop must end
 * those waits before the thread is joined.
 */
#include "web/WebServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include "core/Settings.h"
#include "export/TableData.h"
#include "export/Tracks.h"
#include "platform/Png.h"
#include "web/WebAssets.h"

namespace zolt {

namespace {

using httplib::Request;
using httplib::Response;
using HandlerResponse = httplib::Server::HandlerResponse;

// A live page with no news is sent a comment this often, so a page that
// went away is noticed and its thread freed.
constexpr auto STREAM_KEEPALIVE = std::chrono::seconds(15);

// One connection's bytes held in memory, answered as a socket would be.
class MemoryStream : public httplib::Stream {
 public:
  // The bytes are not copied, so they must outlive the stream.
  explicit MemoryStream(std::string_view in) : in_(in) {}
  bool is_readable() const override { return at_ < in_.size(); }
  bool is_writable() const override { return true; }
  // Returns 0 once the bytes are used up, which the library reads as the end of the connection.
  ssize_t read(char* ptr, size_t size) override {
    size_t n = std::min(size, in_.size() - at_);
    std::memcpy(ptr, in_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    out.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 40000;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 8073;
  }
  socket_t socket() const override { return INVALID_SOCKET; }
  std::string out;

 private:
  std::string_view in_;
  size_t at_ = 0;
};

// The library's server, with its request handling reachable for bytes held
// in memory.
class Engine : public httplib::Server {
 public:
  // Only on a server that is not listening: the library takes a closed
  // listening socket for a server shutting down and would send no stream.
  bool ProcessOne(httplib::Stream& s, bool& closed) {
    svr_sock_ = std::numeric_limits<socket_t>::max();
    bool ok = process_request(s, true, closed, [](Request& req) { req.remote_addr = "127.0.0.1"; });
    svr_sock_ = INVALID_SOCKET;
    return ok;
  }
};

// Compared in full whatever differs, so the time taken tells nothing.
bool SameSecret(std::string_view a, std::string_view b) {
  // A difference in length is recorded here, so abc against abcd fails although the three compared
  // bytes agree.
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
  return diff == 0;
}

bool IpLiteral(std::string_view host) {
  // all_of is true for an empty range, so an empty host must be refused first.
  if (host.empty()) return false;
  if (host.front() == '[') return true;
  // Tells an address from a name by its characters alone; the numbers are not checked for range.
  return std::all_of(host.begin(), host.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

// The host a Host header names, without its port.
std::string HostName(std::string_view header) {
  // [::1]:8073 gives [::1], since the colons inside the brackets are no port separator;
  // localhost:8073 gives localhost.
  if (!header.empty() && header.front() == '[') {
    std::size_t close = header.find(']');
    return std::string(header.substr(0, close == std::string_view::npos ? header.size() : close + 1));
  }
  return std::string(header.substr(0, header.find(':')));
}

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The nosniff header makes browsers hold to the type given, so a script or style sheet sent with
// the wrong one would not load.
const char* TypeOf(std::string_view path) {
  auto ends = [&](std::string_view e) { return path.size() >= e.size() && path.substr(path.size() - e.size()) == e; };
  if (ends(".html")) return "text/html; charset=utf-8";
  if (ends(".js")) return "text/javascript; charset=utf-8";
  if (ends(".css")) return "text/css; charset=utf-8";
  if (ends(".png")) return "image/png";
  if (ends(".svg")) return "image/svg+xml";
  return "application/octet-stream";
}

}  // namespace

// What the request threads and the station's thread share. The mutex m guards snapshot, stopping,
// streamOnce and streams; config and maps are filled before the listening thread starts and then
// only read.
struct WebServer::Impl {
  WebConfig config;
  WebMaps maps;
  Engine http;
  std::thread thread;
  // Set by the listening thread and read by Stop without the mutex, hence atomic.
  std::atomic<bool> listenEnded{false};
  int port = 0;

  std::mutex m;
  std::condition_variable changed;
  std::shared_ptr<const WebSnapshot> snapshot;
  bool stopping = false;
  bool streamOnce = false;  // answering in memory: a live page gets one update
  int streams = 0;

  // The returned pointer keeps its snapshot alive while a request uses it, even when Publish
  // replaces the current one meanwhile.
  std::shared_ptr<const WebSnapshot> Current() {
    std::lock_guard<std::mutex> lock(m);
    return snapshot;
  }

  void Send(Response& res, int status, std::string body, const char* type) {
    res.status = status;
    res.set_content(std::move(body), type);
  }

  // Runs before the library's own routing and returns Handled on each path, so no other route is
  // consulted. The headers are set first so that refusals carry them as well.
  HandlerResponse Handle(const Request& req, Response& res) {
    // Nothing but the server's own pages, framed by no one, and the
    // address of a page (it may carry the token) handed to no one.
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Cache-Control", "no-store");
    res.set_header("Content-Security-Policy",
                   "default-src 'self'; img-src 'self' data:; style-src 'self'; script-src 'self'; "
                   "connect-src 'self'; frame-ancestors 'none'");
    if (req.method != "GET") {
      res.set_header("Allow", "GET");
      Send(res, 405, "Only GET is answered here: nothing can be changed.\n", "text/plain");
      return HandlerResponse::Handled;
    }
    if (!Allowed(req)) {
      // 401 means that a token is expected and was missing or wrong. Without a configured token
      // the Host header was turned down, which no credentials could change, hence 403.
      Send(res, config.token.empty() ? 403 : 401, "Not allowed.\n", "text/plain");
      return HandlerResponse::Handled;
    }
    Serve(req, res);
    return HandlerResponse::Handled;
  }

  bool Allowed(const Request& req) {
    if (!config.token.empty()) {
      // The token may come in the query, because a browser's EventSource cannot send an
      // Authorization header. When a Bearer header is there, it takes precedence.
      std::string given = req.get_param_value("token");
      std::string auth = req.get_header_value("Authorization");
      if (auth.rfind("Bearer ", 0) == 0) given = auth.substr(7);
      return SameSecret(given, config.token);
    }
    // Without a token only the loopback is bound; a page of another site
    // that renamed itself to this machine (DNS rebinding) names itself in
    // the Host header and is turned away.
    std::string host = Lower(HostName(req.get_header_value("Host")));
    return host == "localhost" || IpLiteral(host);
  }

  void Serve(const Request& req, Response& res) {
    // Pages and maps are answered before the snapshot is looked at, so they work while the station
    // is still starting; the paths further down give 503 until then.
    std::string path = req.path == "/" ? "/index.html" : req.path;
    for (const WebAsset& a : WebAssets())
      if (a.path == path) return Send(res, 200, std::string(a.content), TypeOf(path));
    if (path == "/api/maps") return Send(res, 200, maps.list, "application/json");
    if (path.rfind("/api/maps/", 0) == 0) return ServeMap(path.substr(10), res);
    // s is held until the answer is built, so the pointers into it used below stay valid.
    std::shared_ptr<const WebSnapshot> s = Current();
    if (!s) return Send(res, 503, "The station is starting.\n", "text/plain");
    if (path == "/api/events") return Stream(res);
    for (const auto& [name, text] : {std::pair<const char*, const std::string*>{"/api/stations", &s->stations},
                                     {"/api/messages", &s->messages}, {"/api/tables", &s->tables},
                                     {"/api/view", &s->view}})
      if (path == name) return Send(res, 200, *text, "application/json");
    if (path == "/api/tracks") return Send(res, 200, TracksGeoJson(s->tracks), "application/geo+json");
    if (path == "/screen.png")
      return Send(res, 200, EncodeIndexedPng(s->pixels.data(), SCREEN_WIDTH, s->height, s->palette.data(), s->colours),
                  "image/png");
    if (path == "/export/tracks.gpx") return Send(res, 200, TracksGpx(s->tracks), "application/gpx+xml");
    if (path == "/export/tracks.kml") return Send(res, 200, TracksKml(s->tracks), "application/vnd.google-earth.kml+xml");
    if (path.rfind("/api/tables/", 0) == 0) return ServeTable(*s, path.substr(12), res);
    Send(res, 404, "Not found.\n", "text/plain");
  }

  void ServeMap(const std::string& which, Response& res) {
    std::size_t n = 0;
    // Four digits at most keep stoul in range. Maps are numbered from 1, so element 0 is not
    // served.
    bool digits = !which.empty() && which.size() <= 4 &&
                  std::all_of(which.begin(), which.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digits) n = std::stoul(which);
    if (!digits || n < 1 || n >= maps.geojson.size()) return Send(res, 404, "Not found.\n", "text/plain");
    Send(res, 200, maps.geojson[n], "application/geo+json");
  }

  void ServeTable(const WebSnapshot& s, const std::string& which, Response& res) {
    // The suffix picks the format and is cut off before the table is looked up; a bare .csv is
    // taken as a table name.
    bool csv = which.size() > 4 && which.substr(which.size() - 4) == ".csv";
    std::string name = csv ? which.substr(0, which.size() - 4) : which;
    const TableInfo* t = FindTable(name);
    if (!t) return Send(res, 404, "Not found.\n", "text/plain");
    Json all = Json::parse(s.tables);
    // The lookup uses the name FindTable returned, after unknown names have been answered with
    // 404.
    const Json& records = all[t->name];
    if (csv) return Send(res, 200, RecordsCsv(records), "text/csv; charset=utf-8");
    Send(res, 200, records.dump(), "application/json");
  }

  // One server-sent event: a data line closed by an empty line. The stored texts are joined in as
  // they are, so each must be valid JSON without line breaks, or the event would be cut short.
  static std::string Update(const WebSnapshot& s) {
    return "data: {\"version\":" + std::to_string(s.version) + ",\"view\":" + s.view + ",\"stations\":" + s.stations +
           ",\"messages\":" + s.messages + ",\"tracks\":" + TracksGeoJson(s.tracks) + "}\n\n";
  }

  void Stream(Response& res) {
    {
      std::lock_guard<std::mutex> lock(m);
      // The place is taken under the same lock as the test, so two pages arriving together cannot
      // both get the last one.
      if (streams >= MAX_WEB_STREAMS) return Send(res, 503, "Too many live pages.\n", "text/plain");
      ++streams;
    }
    res.status = 200;
    // Starts at 0, so a snapshot with another version is sent at once, without waiting for the
    // next Publish.
    auto seen = std::make_shared<std::uint64_t>(0);
    // The library calls the provider after this method has returned. It therefore captures the
    // shared counter and this, not the response or a local variable.
    res.set_chunked_content_provider(
        "text/event-stream",
        [this, seen](size_t, httplib::DataSink& sink) {
          std::shared_ptr<const WebSnapshot> s;
          bool end = false;
          {
            std::unique_lock<std::mutex> lock(m);
            // Wakes for a new version, for the stop, for an answer in memory or after the
            // keepalive time. The condition is tested under the lock, so a notice sent just before
            // the wait is not lost.
            changed.wait_for(lock, STREAM_KEEPALIVE, [&] { return stopping || streamOnce || (snapshot && snapshot->version != *seen); });
            end = stopping;
            if (snapshot && snapshot->version != *seen) s = snapshot;
            if (streamOnce) end = true;
          }
          bool ok = true;
          if (s) {
            *seen = s->version;
            // Building and sending happen outside the lock, so a slow page does not hold up
            // Publish.
            std::string text = Update(*s);
            ok = sink.write(text.data(), text.size());
          } else if (!end) {
            // A line that begins with a colon is ignored by the page; 14 is the length of the text
            // with its two line ends.
            ok = sink.write(": still here\n\n", 14);
          }
          // Comes after the write, so a waiting update still goes out before the stream ends.
          if (end) sink.done();
          return ok;
        },
        [this](bool) {
          // Called when the stream is over, whether it ended well or not, and gives back the place
          // counted in Stream.
          std::lock_guard<std::mutex> lock(m);
          --streams;
        });
  }
};

// Accepts a port alone, HOST:PORT or [ADDRESS]:PORT. 8073 and :8073 keep the host already in
// config, and [::1]:8073 gives the host ::1. config is changed only on success.
bool ParseWebAddress(std::string_view text, WebConfig& config, std::string& error) {
  std::string host = config.host;
  std::string_view port = text;
  if (!text.empty() && text.front() == '[') {
    std::size_t close = text.find("]:");
    if (close == std::string_view::npos) {
      error = "http: an IPv6 address is written [ADDRESS]:PORT";
      return false;
    }
    host = std::string(text.substr(1, close - 1));
    port = text.substr(close + 2);
  } else if (std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    if (colon > 0) host = std::string(text.substr(0, colon));
    port = text.substr(colon + 1);
  }
  // At most five digits keep stoi in range; 99999 passes here and is refused by the limit below.
  // Port 0 is accepted and lets the system choose one.
  bool digits = !port.empty() && port.size() <= 5 &&
                std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  int n = digits ? std::stoi(std::string(port)) : -1;
  if (n < 0 || n > 65535 || host.empty()) {
    error = "http: \"" + std::string(text) + "\" is no HOST:PORT";
    return false;
  }
  config.host = host;
  config.port = n;
  return true;
}

bool LoopbackHost(std::string_view host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

bool ReadWebConfig(const Station& st, WebConfig& config, std::string& error) {
  std::string address = Setting(st, "http");
  // False with error left empty means switched off, not wrong. StartWebServer relies on this
  // difference.
  if (address.empty() || Lower(address) == "off") return false;
  if (!ParseWebAddress(address, config, error)) return false;
  config.token = Setting(st, "http.token");
  // On a loopback host the token may be empty, and Allowed then checks the Host header instead.
  if (!LoopbackHost(config.host) && config.token.size() < 8) {
    error = "http: " + config.host + " is reachable from other machines: set http.token (8 characters or more)";
    return false;
  }
  return true;
}

WebServer::WebServer(WebConfig config, WebMaps maps) : impl_(std::make_unique<Impl>()) {
  impl_->config = std::move(config);
  impl_->maps = std::move(maps);
  Impl* p = impl_.get();
  // The handler captures the Impl, not the WebServer. The Impl stays at its address for the life
  // of the server.
  p->http.set_pre_routing_handler([p](const Request& req, Response& res) { return p->Handle(req, res); });
  // An idle kept-alive connection is watched by polling: it is let go soon.
  p->http.set_keep_alive_timeout(1);
  p->http.set_read_timeout(5);
  p->http.set_write_timeout(5);
  p->http.set_payload_max_length(4096);
  // Each live page occupies one pool thread while it is open. The four extra threads keep ordinary
  // requests answered when all stream places are taken. The library takes over and deletes the
  // pool.
  p->http.new_task_queue = [] { return new httplib::ThreadPool(MAX_WEB_STREAMS + 4); };
}

// Destroying a thread that is still joinable would end the program, so it is joined first. Calling
// Stop earlier does no harm.
WebServer::~WebServer() { Stop(); }

bool WebServer::Start(std::string& error) {
  Impl& p = *impl_;
  // Binding happens on the caller's thread, so a port in use is reported here; only the listening
  // runs in the background. With port 0, Port() later tells which one the system chose.
  if (p.config.port == 0) {
    p.port = p.http.bind_to_any_port(p.config.host);
  } else {
    p.port = p.http.bind_to_port(p.config.host, p.config.port) ? p.config.port : -1;
  }
  if (p.port <= 0) {
    error = "http: cannot listen on " + p.config.host + ":" + std::to_string(p.config.port);
    return false;
  }
  p.thread = std::thread([&p] {
    p.http.listen_after_bind();
    // Lets Stop leave its waiting loop when listening ended before it was ever seen running.
    p.listenEnded = true;
  });
  return true;
}

int WebServer::Port() const { return impl_->port; }

void WebServer::Stop() {
  Impl& p = *impl_;
  {
    std::lock_guard<std::mutex> lock(p.m);
    // Set before the notice, so that live pages end at once instead of sitting out their keepalive
    // wait while the pool shuts down.
    p.stopping = true;
  }
  p.changed.notify_all();
  if (!p.thread.joinable()) return;
  // The listening thread may not have begun to listen yet: stopping before
  // that would leave it listening for ever.
  while (!p.http.is_running() && !p.listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  p.http.stop();
  p.thread.join();
}

void WebServer::Publish(std::shared_ptr<const WebSnapshot> snapshot) {
  {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->snapshot = std::move(snapshot);
  }
  // Sent after the lock is released, so the woken streams can take it straight away.
  impl_->changed.notify_all();
}

// Answers raw request bytes without a socket and returns the raw replies, headers included. It is
// meant for a server that has not been started, as ProcessOne requires. streamOnce stays set
// afterwards.
std::string WebServer::Answer(std::string_view request) {
  {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->streamOnce = true;
  }
  MemoryStream s(request);
  bool closed = false;
  // Requests one after another on one connection, as a client may send them.
  for (int i = 0; i < 16 && s.is_readable() && !closed; ++i)
    if (!impl_->http.ProcessOne(s, closed)) break;
  return s.out;
}

namespace {

// Owns the server, so the server runs for as long as the watcher list holds this watcher.
class WebWatcher : public StationWatcher {
 public:
  explicit WebWatcher(std::unique_ptr<WebServer> server) : server_(std::move(server)) {}
  void AfterTurn(Station& st, const std::vector<StationEvent>&) override {
    std::shared_ptr<const WebSnapshot> s = TakeSnapshot(st, last_);
    // The same pointer coming back means that nothing has changed, and live pages are not woken.
    if (s == last_) return;
    last_ = s;
    server_->Publish(s);
  }

 private:
  std::unique_ptr<WebServer> server_;
  std::shared_ptr<const WebSnapshot> last_;
};

}  // namespace

bool StartWebServer(Station& st, std::string& error) {
  WebConfig config;
  // error must be empty on entry: a server switched off counts as success, and only a message
  // marks a failure.
  if (!ReadWebConfig(st, config, error)) return error.empty();
  auto server = std::make_unique<WebServer>(config, ReadWebMaps(st));
  if (!server->Start(error)) return false;
  auto watcher = std::make_shared<WebWatcher>(std::move(server));
  // Publishes a first snapshot now, so pages need not wait for the station's next turn.
  watcher->AfterTurn(st, {});
  st.events.watchers.push_back(watcher);
  return true;
}

}  // namespace zolt
