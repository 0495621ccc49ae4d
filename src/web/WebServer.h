#pragma once
// A small read-only web server inside the station: the map drawn in the
// browser, the list screens as tables, the message window, the live screen
// as PNG and the same data as JSON, updated live by server-sent events.
// Off unless the setting "http" names an address; a non-loopback address
// needs the setting "http.token", which every request must then carry.
// It answers GET only and changes nothing: its threads read snapshots the
// main loop publishes, never the station itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Station.h"
#include "web/WebSnapshot.h"

namespace zolt {

constexpr const char* DEFAULT_WEB_ADDRESS = "127.0.0.1:8073";
constexpr int MAX_WEB_STREAMS = 4;  // live pages at once; each holds a thread

struct WebConfig {
  std::string host = "127.0.0.1";
  int port = 8073;
  std::string token;  // empty: none asked for
};

// "HOST:PORT", "[V6]:PORT", ":PORT" or "PORT"; false (with `error`) for
// another form.
bool ParseWebAddress(std::string_view text, WebConfig& config, std::string& error);
bool LoopbackHost(std::string_view host);
// Reads "http" and "http.token"; false when the server stays off, with
// `error` set when that is because the settings are wrong or unsafe.
bool ReadWebConfig(const Station& st, WebConfig& config, std::string& error);

class WebServer {
 public:
  WebServer(WebConfig config, WebMaps maps);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds and starts serving on a thread of its own; false with `error`.
  bool Start(std::string& error);
  int Port() const;  // the port bound (when the config asked for 0, the one given)
  void Stop();
  // Called on the main loop's thread: the snapshot pages are served from.
  void Publish(std::shared_ptr<const WebSnapshot> snapshot);
  // The bytes of one connection, answered in memory as the server would
  // answer them (for tests and the fuzzer); a live page gets the current
  // snapshot once and ends.
  std::string Answer(std::string_view request);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Starts the server the settings ask for and lets it follow the station;
// false with `error` when it was asked for and could not start.
bool StartWebServer(Station& st, std::string& error);

}  // namespace zolt
