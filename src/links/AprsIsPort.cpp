#include "links/AprsIsPort.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <utility>

#include "links/NetStatus.h"
#include "links/TncEmulator.h"

namespace zolt {

namespace {

// The server must answer the login within this time, and the station must
// have named its call within this time of connecting.
constexpr double LOGIN_WAIT = 30;
// Packets written before the server has answered the login wait this long
// and at most this many, then go out or are refused with the answer.
constexpr double HOLD_WAIT = 30;
constexpr std::size_t MAX_HELD = 8;
// The TNC emulator's answers wait for the station's next read behind at
// most the lines already cut for it (no more than its buffer's room and one
// block's worth): this bounds what a station that only writes piles up.
constexpr std::size_t MAX_TO_STATION = 128 * 1024;
// Notices not yet taken by the station; the oldest goes first.
constexpr std::size_t MAX_NOTICES = 8;

std::string Upper(std::string_view s) {
  std::string o(s);
  for (char& c : o) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return o;
}

// A call the server accepts as a login: letters, digits and "-", at most 9,
// and not the TNC's placeholder.
bool IsLoginCall(std::string_view call) {
  if (call.empty() || call.size() > 9 || call == "NOCALL") return false;
  return std::all_of(call.begin(), call.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

// A general query ("?APRS?", "?IGATE?", "?WX?" and the program's own): it asks
// every station that hears it, which on the internet is every station, so
// it is for the radio only.
bool IsGeneralQuery(std::string_view info) { return !info.empty() && info.front() == '?'; }

std::string PacketCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " packet" : " packets"); }

bool IsPrintable(const std::string& line) {
  return std::none_of(line.begin(), line.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
  });
}

struct Area {
  double lat = 0, lonWest = 0, miles = 0;
};

// Far enough that the server should be asked for another area: the centre
// moved by more than half the range, or the range halved or doubled.
bool MovedFar(const Area& from, const Area& to) {
  double dLat = (to.lat - from.lat) * 69.1;
  double dLon = (to.lonWest - from.lonWest) * 69.1 * std::cos(from.lat * 3.14159265358979 / 180);
  double moved = std::sqrt(dLat * dLat + dLon * dLon);
  return moved > from.miles / 2 || to.miles >= from.miles * 2 || to.miles <= from.miles / 2;
}

enum class Login { None, Sent, Verified, Unverified };

// How a login came to nothing.
enum class LoginFailure { None, Refused, Unanswered };

class AprsIsPort : public SerialPort, public LinkControl {
 public:
  AprsIsPort(const NetEndpoint& endpoint, NetClock clock, NetTiming timing)
      : SerialPort(16384), clock_(clock), link_(endpoint, clock, timing) {
    tnc_.SetSink([this](const std::string& frame) { OnFrame(frame); });
    tnc_.linkUp = false;
  }

  bool Resolved() const { return link_.Resolved(); }

  int Write(std::string_view bytes) override {
    // The emulator is part of this device, not behind the link: it takes
    // the station's settings (its call, the destination of its packets,
    // sent at start-up before any server is reached) even while the link
    // is down. Then it answers nothing and what the station sends goes
    // nowhere, as from a TNC cut off from its channel.
    const bool up = link_.State() == LinkState::Up;
    offline_ = !up;
    tnc_.linkUp = true;
    std::string answer = tnc_.FromStation(bytes);
    tnc_.linkUp = up;
    offline_ = false;
    if (up && toStation_.size() + answer.size() <= MAX_TO_STATION) toStation_ += answer;
    return 0;
  }

  int WaitDescriptor() const override { return link_.Descriptor(); }
  double SecondsUntilDue() const override {
    double due = link_.SecondsUntilDue();
    double now = clock_();
    // Answers of the emulator and lines cut wait for the next poll (a
    // station with no room left is woken by its own reading, not by them);
    // so do the login's and the held packets' time limits.
    if (!toStation_.empty() && Room() > 0) return 0;
    if (link_.State() == LinkState::Up && (login_ == Login::None || login_ == Login::Sent))
      due = std::min(due, std::max(0.0, upSince_ + LOGIN_WAIT - now));
    if (!held_.empty()) due = std::min(due, std::max(0.0, held_.front().at + HOLD_WAIT - now));
    return due;
  }
  std::string Description() const override { return "internet feed " + link_.Where(); }
  std::string Kind() const override { return "aprsis"; }
  std::string TakeNotice() override {
    if (notices_.empty()) return {};
    std::string n = std::move(notices_.front());
    notices_.pop_front();
    return n;
  }
  bool CanTransmit() const override { return link_.State() == LinkState::Up && login_ == Login::Verified; }
  LinkControl* Control() override { return this; }
  bool SendToServer(std::string_view line) override {
    auto frame = ParseFrameText(line);
    if (!CanTransmit() || !frame || IsGeneralQuery(frame->info)) return false;
    if (line.find_first_of("\r\n") != std::string_view::npos || line.size() > APRSIS_MAX_LINE) return false;
    if (link_.Send(std::string(line) + "\r\n")) return true;
    Lost("lost");
    return false;
  }
  // The TNC the feed answers with lives in the station: it stops with it.
  bool KeepsOwnBeacon() const override { return false; }

  std::string LinkStatus() const override {
    if (link_.State() != LinkState::Up) {
      if (failure_ != LoginFailure::None && link_.State() == LinkState::Waiting)
        return std::string(failure_ == LoginFailure::Refused ? "login refused" : "login not answered") + ", retry in " +
               std::to_string(static_cast<long>(std::ceil(link_.RetryIn()))) + " s";
      return DescribeLink(link_, {});
    }
    switch (login_) {
      case Login::None: return "connected, no own call yet";
      case Login::Sent: return "logging in as " + loginCall_;
      case Login::Verified: return loginCall_ + " verified";
      case Login::Unverified: return loginCall_ + " unverified, receive only";
    }
    return {};
  }

  void SetArea(double lat, double lonWest, double rangeMiles) override {
    if (!(rangeMiles > 0) || !std::isfinite(lat) || !std::isfinite(lonWest)) return;
    area_ = Area{lat, lonWest, rangeMiles};
    // A login already carried a filter: ask for the new area only when the
    // station has gone far from it.
    if (login_ == Login::None || link_.State() != LinkState::Up) return;
    if (filtered_ && !MovedFar(*filtered_, *area_)) return;
    if (link_.Send("#filter " + RangeFilter(area_->lat, area_->lonWest, area_->miles) + "\r\n")) filtered_ = area_;
  }

  void SetLogin(std::string_view call, std::string passcode, std::string_view software) override {
    // The station tells this every turn; only a change counts.
    std::string c = Upper(call);
    if (c != toldCall_ && IsLoginCall(c)) tnc_.Settings().myCall = c;
    toldCall_ = c;
    std::string code = LoginPasscode(passcode);
    if (passcode.empty() || code != RECEIVE_ONLY_PASSCODE || passcode == RECEIVE_ONLY_PASSCODE) badCodeTold_ = false;
    else if (!badCodeTold_) {
      Notice("Feed passcode setting is not a number: receive only");
      badCodeTold_ = true;
    }
    passcode_ = code;
    if (!software.empty()) software_ = software;
  }

 protected:
  int ReadAvailable(std::string& out) override {
    // The feed's lines are cut only as far as the station has room: the rest
    // waits in the link's reader, nothing is dropped for want of room.
    std::size_t room = Room();
    std::size_t budget = toStation_.size() < room ? room - toStation_.size() : 0;
    std::vector<std::string> lines;
    NetLink::Events ev = link_.Service(lines, budget);
    double now = clock_();
    if (ev.cameUp) {
      login_ = Login::None;
      upSince_ = now;
      filtered_.reset();
    }
    tnc_.linkUp = link_.State() == LinkState::Up;
    if (tnc_.linkUp && login_ == Login::None) SendLogin(now);
    // Lines the server sent before it closed the link are traffic too.
    for (const std::string& line : lines) TakeLine(line, toStation_);
    if (tnc_.linkUp) {
      // The answer may be among what is still to be read.
      bool unread = link_.Unread() > 0;
      if ((login_ == Login::None || (login_ == Login::Sent && !unread)) && now - upSince_ >= LOGIN_WAIT) {
        if (login_ == Login::None) Notice("Feed " + link_.Where() + ": no own call to log in with");
        link_.Drop();
        if (login_ == Login::Sent) FailLogin(LoginFailure::Unanswered);
        else Lost("");
      }
    }
    if (!ev.lost.empty()) Lost(ev.lost);
    ExpireHeld(now);
    tnc_.Tick(now);
    // Whole lines go on in order: the emulator's answers are queued behind
    // what was cut before them, and a line the station has no room for yet
    // is handed over in pieces.
    std::size_t n = std::min(room, toStation_.size());
    out.append(toStation_, 0, n);
    toStation_.erase(0, n);
    return 0;
  }

 private:
  void SendLogin(double now) {
    std::string call = tnc_.Settings().myCall;
    if (!IsLoginCall(call)) return;  // the station has not named its call yet
    std::string filter = area_ ? RangeFilter(area_->lat, area_->lonWest, area_->miles) : std::string();
    if (!link_.Send(LoginLine(call, passcode_, software_, filter))) return;
    loginCall_ = call;
    login_ = Login::Sent;
    upSince_ = now;
    if (area_) filtered_ = area_;
  }

  void TakeLine(const std::string& line, std::string& out) {
    if (line.empty()) return;
    if (line[0] == '#') {
      if (line.rfind("# logresp ", 0) == 0) LoginAnswer(line.substr(10));
      return;  // the server's comments and keep-alives
    }
    if (line.size() > APRSIS_MAX_LINE || !IsPrintable(line)) return;
    if (tnc_.Settings().commandSet == TncCommandSet::Tapr) {
      // The feed's lines are already in the TAPR monitor form.
      if (tnc_.Settings().monitor) out += line + "\r";
    } else {
      out += tnc_.MonitorLine(line);
    }
  }

  // "CALL verified, server NAME", "CALL unverified, server NAME", or a
  // refusal in the server's own words.
  void LoginAnswer(const std::string& answer) {
    std::size_t blank = answer.find(' ');
    std::string call = Upper(answer.substr(0, blank));
    std::string rest = blank == std::string::npos ? std::string() : answer.substr(blank + 1);
    std::string word = rest.substr(0, rest.find_first_of(" ,"));
    if (call != loginCall_ || login_ != Login::Sent) return;
    if (word == "verified" || word == "unverified") {
      login_ = word == "verified" ? Login::Verified : Login::Unverified;
      link_.Healthy();
      failure_ = LoginFailure::None;
      Notice("Feed " + link_.Where() + " " + LinkStatus());
      SendHeld();
      return;
    }
    link_.Drop();
    FailLogin(LoginFailure::Refused);
  }

  // The login came to nothing: the operator is told why, once until a
  // login succeeds (the link is tried again on its back-off), and with the
  // packets that waited for it, which are not sent.
  void FailLogin(LoginFailure failure) {
    bool told = failure_ != LoginFailure::None;
    failure_ = failure;
    std::string notice = "Feed " + link_.Where() +
                         (failure == LoginFailure::Refused ? " refused the login of " : " did not answer the login of ") +
                         loginCall_;
    std::size_t dropped = DropHeld();
    if (dropped > 0) notice += ": " + PacketCount(dropped) + " not sent";
    if (!told || dropped > 0) Notice(notice);
    login_ = Login::None;
    tnc_.linkUp = false;
  }

  void Lost(const std::string& why) {
    // A server that hangs up on the login turns it away.
    if (login_ == Login::Sent && !why.empty()) {
      FailLogin(LoginFailure::Refused);
      return;
    }
    std::string notice = why.empty() ? std::string() : LostNotice("Feed", link_, why);
    std::size_t dropped = DropHeld();
    if (dropped > 0) notice = (notice.empty() ? "Feed " + link_.Where() + " down" : notice) + ": " + PacketCount(dropped) + " not sent";
    if (!notice.empty()) Notice(notice);
    login_ = Login::None;
    tnc_.linkUp = false;
  }

  std::size_t DropHeld() {
    std::size_t n = held_.size();
    refusedCount_ += static_cast<int>(n);
    held_.clear();
    return n;
  }

  void Notice(std::string text) {
    if (notices_.size() >= MAX_NOTICES) notices_.pop_front();
    notices_.push_back(std::move(text));
  }

  void OnFrame(const std::string& text) {
    // Written while the link is down: nowhere to go.
    if (offline_) return;
    auto frame = ParseFrameText(text);
    if (!frame) return;
    if (IsGeneralQuery(frame->info)) {
      if (!queryTold_) Notice("Feed: general queries are for the radio, not sent to the internet");
      queryTold_ = true;
      return;
    }
    if (link_.State() == LinkState::Up && login_ == Login::Sent) {
      if (held_.size() < MAX_HELD) held_.push_back({clock_(), frame->destination, frame->info});
      else Refuse("login not answered yet");
      return;
    }
    Transmit(frame->destination, frame->info);
  }

  void Transmit(const std::string& destination, const std::string& info) {
    if (!CanTransmit()) {
      Refuse(login_ == Login::Unverified ? "receive-only login" : "link down");
      return;
    }
    // The header the network expects of a packet that entered it here.
    if (!link_.Send(loginCall_ + ">" + destination + ",TCPIP*:" + info + "\r\n")) Lost("lost");
  }

  void SendHeld() {
    std::deque<Held> held;
    held.swap(held_);
    for (const Held& h : held) Transmit(h.destination, h.info);
  }

  void ExpireHeld(double now) {
    while (!held_.empty() && now - held_.front().at >= HOLD_WAIT) {
      held_.pop_front();
      Refuse("login not answered");
    }
  }

  void Refuse(const std::string& why) {
    Notice("Feed " + why + ": packet not sent");
    ++refusedCount_;
  }

  struct Held {
    double at;
    std::string destination, info;
  };

  NetClock clock_;
  NetLink link_;
  TncEmulator tnc_;
  std::string passcode_ = RECEIVE_ONLY_PASSCODE;
  std::string toldCall_;
  bool badCodeTold_ = false;
  std::string software_ = "ZOLT";
  std::optional<Area> area_, filtered_;
  Login login_ = Login::None;
  std::string loginCall_;
  double upSince_ = 0;
  LoginFailure failure_ = LoginFailure::None;  // the last login's, until one succeeds
  bool offline_ = false;    // the station's bytes are taken while the link is down
  bool queryTold_ = false;
  std::deque<Held> held_;
  int refusedCount_ = 0;
  std::string toStation_;
  std::deque<std::string> notices_;
};

}  // namespace

std::string LoginLine(std::string_view call, std::string_view passcode, std::string_view software,
                      std::string_view filter) {
  std::string s = "user " + std::string(call) + " pass " + std::string(passcode) + " vers " + std::string(software);
  if (!filter.empty()) s += " filter " + std::string(filter);
  return s + "\r\n";
}

std::string RangeFilter(double lat, double lonWest, double rangeMiles) {
  long km = std::max(1L, static_cast<long>(std::ceil(rangeMiles * 1.609344)));
  char buf[64];
  std::snprintf(buf, sizeof buf, "r/%.2f/%.2f/%ld", lat, 0.0 - lonWest, km);
  return buf;
}

std::string LoginPasscode(std::string_view setting) {
  std::string_view digits = setting;
  if (setting == RECEIVE_ONLY_PASSCODE || digits.empty() || digits.size() > 5) return RECEIVE_ONLY_PASSCODE;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return RECEIVE_ONLY_PASSCODE;
  return std::string(setting);
}

std::unique_ptr<SerialPort> OpenAprsIs(std::string_view address, NetClock clock, NetTiming timing) {
  return OpenNetPort<AprsIsPort>(address, APRSIS_DEFAULT_PORT, std::move(clock), timing);
}

}  // namespace zolt
