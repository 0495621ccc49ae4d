#include "WebFuzzEntry.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Headless.h"
#include "web/WebServer.h"
#include "web/WebSnapshot.h"

namespace zolt {

namespace {

// Two servers that live for the whole run, as the station's does.
WebServer& Server(bool token) {
  static std::unique_ptr<WebServer> servers[2];
  std::unique_ptr<WebServer>& s = servers[token ? 1 : 0];
  if (!s) {
    static HeadlessPlatform hp;
    static Station st(hp);
    st.positCount = 1;
    st.PositList[1] = "W3ANN      031200 !******/3858.70N/07629.53W-Annapolis";
    WebConfig config;
    if (token) config.token = "fuzz-token-1";
    WebMaps maps;
    maps.list = "[]";
    maps.geojson = {"", "{}"};
    s = std::make_unique<WebServer>(config, maps);
    s->Publish(TakeSnapshot(st, nullptr));
  }
  return *s;
}

// What the station keeps that no page may show.
constexpr std::string_view SECRETS[] = {"fuzz-token-1", "passcode"};

}  // namespace

void RunWebFuzzInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return;
  bool token = data[0] & 1;
  std::string_view request(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string answer = Server(token).Answer(request);
  if (answer.empty()) return;  // nothing that parsed as a request
  // Whatever was asked, the answer is an HTTP response ...
  if (answer.rfind("HTTP/1.1 ", 0) != 0) std::abort();
  // ... and a page is served only for GET.
  bool got = request.rfind("GET ", 0) == 0;
  if (!got && answer.rfind("HTTP/1.1 200", 0) == 0) std::abort();
  for (std::string_view secret : SECRETS)
    if (answer.find(secret) != std::string::npos && request.find(secret) == std::string_view::npos) std::abort();
}

}  // namespace zolt
