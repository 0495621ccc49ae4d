// The web view's server: what it answers, to whom, and that it serves
// nothing but its own pages and changes nothing. Requests are answered in
// memory through the library's own request handling, and once over a real
// socket on the loopback.
#include <gtest/gtest.h>

#include <httplib.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "export/TableData.h"
#include "platform/Headless.h"
#include "web/WebAssets.h"
#include "web/WebServer.h"
#include "web/WebSnapshot.h"

using namespace zolt;

namespace {

// Builds a table row at its full 80 columns, with the call padded to 10 so that the receipt time
// starts in column 11.
std::string TestRow(const std::string& call, const std::string& rest) { return FitWidth(FitWidth(call, 10) + rest, 80); }

// A station with known tables and a server that has its snapshot. Pages come from what was last
// published, so a test that changes st has to publish again before it asks. The server is not
// started here; Get and Answer work without a socket.
struct Served {
  HeadlessPlatform hp;
  Station st{hp};
  std::unique_ptr<WebServer> server;
  explicit Served(WebConfig config = {}) {
    st.myCall = "N0CALL";
    // The count leaves out the own row 0, so three stations are served.
    st.positCount = 2;
    st.PositList[0] = TestRow("N0CALL", "031200 @031200/3858.50N/07629.50W-own");
    st.PositList[1] = TestRow("W3ANN", "031200 !******/3858.70N/07629.53W-Annapolis");
    st.PositList[2] = TestRow("K3OBJ", "031201 *031201/3900.00N/07630.00W/ net control");
    st.inCount = 1;
    st.InMessages[1] = InMessage{"K3EOC    :hello there{7"};
    WebMaps maps;
    maps.list = "[]";
    // Maps are numbered from 1: entry 0 stays empty and must not be served, and /api/maps/1 is the
    // one that exists.
    maps.geojson = {"", R"({"type":"FeatureCollection","features":[]})"};
    server = std::make_unique<WebServer>(std::move(config), std::move(maps));
    server->Publish(TakeSnapshot(st, nullptr));
  }
  // Each line in headers must bring its own line end, since only the blank line that closes the
  // request is added here. The default names a loopback Host because a server without a token
  // refuses a request that has none.
  std::string Get(const std::string& target, const std::string& headers = "Host: 127.0.0.1:8073\r\n") {
    return server->Answer("GET " + target + " HTTP/1.1\r\n" + headers + "\r\n");
  }
};

// The three digits after the nine characters of "HTTP/1.1 ". Anything that is not such a response
// gives 0, which matches no status a test expects.
int Status(const std::string& response) {
  if (response.rfind("HTTP/1.1 ", 0) != 0) return 0;
  return std::stoi(response.substr(9, 3));
}

// Everything after the first blank line, or an empty string when the headers never end.
std::string Body(const std::string& response) {
  std::size_t at = response.find("\r\n\r\n");
  return at == std::string::npos ? "" : response.substr(at + 4);
}

}  // namespace

TEST(WebServer, ServesItsPagesAndTheStationsAsJson) {
  Served s;
  std::string page = s.Get("/");
  EXPECT_EQ(Status(page), 200);
  EXPECT_NE(page.find("Content-Type: text/html"), std::string::npos);
  EXPECT_NE(page.find("map.js"), std::string::npos);
  for (const char* asset : {"/map.js", "/lists.html", "/lists.js", "/common.js", "/zolt.css", "/screen.html"})
    EXPECT_EQ(Status(s.Get(asset)), 200) << asset;
  Json stations = Json::parse(Body(s.Get("/api/stations")));
  EXPECT_EQ(stations, StationsJson(s.st));
  ASSERT_EQ(stations.size(), 3u);
  EXPECT_EQ(stations[1]["call"], "W3ANN");
  // Degrees and minutes become decimal degrees rounded to six places, which lets the values be
  // compared exactly: 38 + 58.70 / 60 = 38.978333, and 76 + 29.53 / 60 = 76.492167, negative for
  // west.
  EXPECT_EQ(stations[1]["lat"], 38.978333);
  EXPECT_EQ(stations[1]["lon"], -76.492167);
  // The symbol is put together from two places in the row: the / between latitude and longitude,
  // and the - after the longitude.
  EXPECT_EQ(stations[1]["symbol"], "/-");
  EXPECT_EQ(stations[1]["comment"], "Annapolis");
  // K3OBJ's report begins with *, where the other two begin with @ and !.
  EXPECT_EQ(stations[2]["object"], true);
  for (const char* key : {"call", "lat", "lon", "symbol", "comment", "heard"}) EXPECT_TRUE(stations[0].contains(key)) << key;
  Json messages = Json::parse(Body(s.Get("/api/messages")));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["call"], "K3EOC");
  EXPECT_EQ(messages[0]["direction"], "in");
  std::string csv = Body(s.Get("/api/tables/positions.csv"));
  EXPECT_EQ(csv.substr(0, 23), "row,call,lat,lon,symbol");
  std::string png = s.Get("/screen.png");
  EXPECT_EQ(Status(png), 200);
  // A PNG file begins with one byte that is not text, so the letters are looked for from the
  // second byte.
  EXPECT_EQ(Body(png).substr(1, 3), "PNG");
  EXPECT_NE(Body(s.Get("/export/tracks.gpx")).find("<gpx"), std::string::npos);
  std::string live = s.Get("/api/events");
  EXPECT_NE(live.find("text/event-stream"), std::string::npos);
  // Served has published once, so the stream opens with version 1.
  EXPECT_NE(live.find("data: {\"version\":1,"), std::string::npos) << live;
}

// Nothing can be changed: every method but GET is refused before any page
// is looked at, whatever its path.
TEST(WebServer, RefusesEveryMethodButGet) {
  Served s;
  // Method names are case-sensitive in HTTP, so "get" has to be refused like an unknown word.
  for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "HEAD", "TRACE", "CONNECT", "PRI", "FOO", "get"}) {
    // The path that does not exist must be refused for its method too, not answered with 404.
    for (const char* path : {"/", "/api/stations", "/nowhere"}) {
      // The body is as long as Content-Length says, so the request is whole and cannot be refused
      // for being cut short.
      std::string r = s.server->Answer(std::string(method) + " " + path +
                                       " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 3\r\n\r\nabc");
      int status = Status(r);
      EXPECT_TRUE(status == 405 || status == 400) << method << " " << path << ": " << r.substr(0, 40);
      // HTTP requires a 405 to name the methods that are allowed; a 400 carries no such rule.
      if (status == 405) {
        EXPECT_NE(r.find("Allow: GET"), std::string::npos);
      }
    }
  }
  // The tables are as they were.
  EXPECT_EQ(Json::parse(Body(s.Get("/api/stations"))), StationsJson(s.st));
}

// Only the server's own pages: no name reaches a file, however it is spelt.
TEST(WebServer, ServesNothingOutsideItsOwnPages) {
  Served s;
  // The same few targets spelt in many ways: plain and percent-encoded dots and slashes, a doubled
  // slash, backslashes and an encoded zero byte. The map numbers lie on both sides of the only
  // valid one, and the 20-digit one is too large for 64 bits, so it must neither wrap round to a
  // valid number nor stop the server.
  const char* paths[] = {
      "/../ZOLT.SET", "/%2e%2e/ZOLT.SET", "/%2E%2E%2FZOLT.SET", "/..%2f..%2fetc%2fpasswd", "//etc/passwd",
      "/etc/passwd", "/index.html/../../ZOLT.SET", "/api/maps/../../ZOLT.SET", "/api/maps/0", "/api/maps/-1",
      "/api/maps/2", "/api/maps/99999999999999999999", "/api/maps/1.geojson", "/api/tables/../ZOLT.SET",
      "/api/tables/nosuch.csv", "/MAPS/WORLD.MAP", "/data/MAPLIST.zol", "/%00", "/index.html%00.png", "/CFIG403.ZOL",
      "/BAKS/BACKUP.BK", "/api/stations/../../../ZOLT.SET", "/.%2e/.%2e/ZOLT.SET", "/\\..\\ZOLT.SET",
  };
  for (const char* p : paths) {
    std::string r = s.Get(p);
    int status = Status(r);
    EXPECT_TRUE(status == 404 || status == 400) << p << ": " << r.substr(0, 60);
  }
  // The map that does exist is served, so the refusals above are not just a map page that never
  // answers.
  EXPECT_EQ(Status(s.Get("/api/maps/1")), 200);
}

// A token, once set, is needed for every page; a page of another site that
// made its name point at this machine is turned away by its Host.
TEST(WebServer, AsksForTheTokenAndTheHost) {
  WebConfig c;
  c.token = "s3cret-token";
  Served s(c);
  EXPECT_EQ(Status(s.Get("/api/stations")), 401);
  EXPECT_EQ(Status(s.Get("/api/stations?token=wrong")), 401);
  // The beginning of the right token is not enough; the whole of it has to match.
  EXPECT_EQ(Status(s.Get("/api/stations?token=s3cret-tok")), 401);
  EXPECT_EQ(Status(s.Get("/api/stations?token=s3cret-token")), 200);
  // The header serves as well as the query. With a token set, a Host beyond the loopback is
  // accepted.
  EXPECT_EQ(Status(s.Get("/api/stations", "Host: 10.0.0.2\r\nAuthorization: Bearer s3cret-token\r\n")), 200);
  // The refusal must not give away the token it was waiting for.
  EXPECT_EQ(Body(s.Get("/?token=wrong")).find("s3cret"), std::string::npos);

  // Without a token the Host decides: loopback names pass with their port, while another name, or
  // no Host at all, gets 403.
  Served open;
  EXPECT_EQ(Status(open.Get("/api/stations", "Host: localhost:8073\r\n")), 200);
  EXPECT_EQ(Status(open.Get("/api/stations", "Host: [::1]:8073\r\n")), 200);
  EXPECT_EQ(Status(open.Get("/api/stations", "Host: evil.example:8073\r\n")), 403);
  EXPECT_EQ(Status(open.Get("/api/stations", "")), 403);
}

TEST(WebServer, SettingsChooseTheAddressAndNeedATokenBeyondTheLoopback) {
  struct Case { const char* http; const char* token; bool on; bool error; const char* host; int port; };
  const Case cases[] = {
      {"", "", false, false, "", 0},
      {"off", "", false, false, "", 0},
      {"127.0.0.1:8073", "", true, false, "127.0.0.1", 8073},
      {":9000", "", true, false, "127.0.0.1", 9000},
      {"9001", "", true, false, "127.0.0.1", 9001},
      {"localhost:80", "", true, false, "localhost", 80},
      {"[::1]:8073", "", true, false, "::1", 8073},
      {"0.0.0.0:8073", "", false, true, "", 0},
      {"192.168.1.5:8073", "short", false, true, "", 0},
      {"0.0.0.0:8073", "a-long-token", true, false, "0.0.0.0", 8073},
      {"127.0.0.1:99999", "", false, true, "", 0},
      {"127.0.0.1:http", "", false, true, "", 0},
      {"[::1", "", false, true, "", 0},
  };
  for (const Case& c : cases) {
    // A new station for each case, so that no setting carries over from the one before.
    HeadlessPlatform hp;
    Station st(hp);
    OverrideSetting(st, std::string("http=") + c.http);
    OverrideSetting(st, std::string("http.token=") + c.token);
    WebConfig config;
    std::string error;
    EXPECT_EQ(ReadWebConfig(st, config, error), c.on) << c.http;
    EXPECT_EQ(!error.empty(), c.error) << c.http << ": " << error;
    // The host and port of a refused or switched-off case are fillers and are not compared.
    if (c.on) {
      EXPECT_EQ(config.host, c.host);
      EXPECT_EQ(config.port, c.port);
    }
    // The token is never told back.
    if (*c.token) {
      // Looked for only when the case has a token, since an empty text is found in any message and
      // would fail the check.
      EXPECT_EQ(error.find(c.token), std::string::npos);
    }
  }
}

// Over a real socket: the server answers, refuses a POST, and stops.
TEST(WebServer, AnswersOnTheLoopback) {
  WebConfig c;
  // Port 0 lets the system pick a free port, so the test cannot collide with a running server;
  // Port() tells which one it was after Start.
  c.port = 0;
  Served s(c);
  std::string error;
  ASSERT_TRUE(s.server->Start(error)) << error;
  httplib::Client client("127.0.0.1", s.server->Port());
  auto got = client.Get("/api/stations");
  // The result is false when no answer came at all, and must be checked before its status is read.
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(Json::parse(got->body), StationsJson(s.st));
  auto posted = client.Post("/api/stations", "x", "text/plain");
  // A refusal is still an answer, so the result is true and the 405 is in its status.
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 405);
  s.server->Stop();
  // After Stop nothing listens on the port, so the request itself fails.
  EXPECT_FALSE(client.Get("/api/stations"));
}

// The settings are never served: a passcode (and the token) stays out of
// every page, table and stream the server has.
TEST(WebServer, NoAnswerHoldsThePasscode) {
  WebConfig c;
  c.token = "tok-13579-tok";
  Served s(c);
  OverrideSetting(s.st, "passcode=24680");
  // Served published its snapshot before the passcode was set. Without this second one the pages
  // would come from a station that had no passcode to leak, and the test would prove nothing.
  s.server->Publish(TakeSnapshot(s.st, nullptr));
  std::vector<std::string> paths = {"/", "/api/stations", "/api/messages", "/api/tables", "/api/view", "/api/tracks",
                                    "/api/maps", "/api/maps/1", "/api/events", "/screen.png", "/export/tracks.gpx",
                                    "/export/tracks.kml", "/api/tables/positions.csv", "/nowhere"};
  // The built-in pages are added from the server's own list, so a new one is covered without a
  // change here.
  for (const WebAsset& a : WebAssets()) paths.push_back(std::string(a.path));
  for (const std::string& p : paths) {
    // The token goes in a header rather than in the path, so every page can be asked for by its
    // plain name.
    std::string r = s.Get(p, "Host: 127.0.0.1\r\nAuthorization: Bearer tok-13579-tok\r\n");
    // Each page must really be served, or the searches below would look through nothing but error
    // answers.
    EXPECT_EQ(Status(r), p == "/nowhere" ? 404 : 200) << p;
    // The whole response is searched, headers included.
    EXPECT_EQ(r.find("24680"), std::string::npos) << p;
    EXPECT_EQ(r.find("tok-13579-tok"), std::string::npos) << p;
  }
}
