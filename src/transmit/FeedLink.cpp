/*
 * Carries the station's own packets to the internet feed and whole frames to the TNC. Each sender
 * looks up its port and that port's LinkControl anew on every call, and returns false when either
 * is absent or the transmit switch is off, so callers need not check what is connected.
 */
#include "transmit/FeedLink.h"

#include <chrono>

#include "core/Facade.h"
#include "core/TextRows.h"
#include "links/LinkControl.h"
#include "transmit/PacketTexts.h"
#include "transmit/TncLink.h"

namespace zolt {

SerialPort* FeedPort(Station& st) { return st.feed.open ? st.io().Port(FEED_CHANNEL) : nullptr; }

bool FeedVerified(Station& st) {
  SerialPort* feed = FeedPort(st);
  return feed && feed->CanTransmit();
}

double GatewayNow(Station& st) {
  LocalTime t = st.io().Now();
  using namespace std::chrono;
  // The date becomes whole days since 1970-01-01 and the time of day is added: 1970-01-02 01:00:00
  // gives 1 * 86400 + 3600 = 90000.
  auto day = sys_days(year_month_day(year(t.year), month(static_cast<unsigned>(t.month)), std::chrono::day(static_cast<unsigned>(t.day))));
  return static_cast<double>(day.time_since_epoch().count()) * 86400 + t.hour * 3600.0 + t.minute * 60.0 + t.second +
         t.fraction;
}

GateLogin GatewayLogin(Station& st) {
  GateLogin login;
  login.call = TrimRight(st.myCall);
  login.verified = FeedVerified(st);
  login.canTransmit = st.transmitEnabled && st.tncPresent && PortCanTransmit(st, TNC_CHANNEL);
  return login;
}

bool SendOwnToFeed(Station& st, std::string_view info) {
  SerialPort* feed = FeedPort(st);
  LinkControl* link = feed ? feed->Control() : nullptr;
  if (!link || !st.transmitEnabled) return false;
  return link->SendToServer(TrimRight(st.myCall) + ">" + DestinationCallOfOwnPackets(st) + ",TCPIP*:" + std::string(info));
}

bool TransmitFrameOnRadio(Station& st, const std::string& frameText) {
  if (!st.transmitEnabled || !st.tncPresent) return false;
  SerialPort* tnc = st.io().Port(TNC_CHANNEL);
  LinkControl* link = tnc ? tnc->Control() : nullptr;
  // A link that does send whole frames can still fail here; that returns false without the notice
  // and leaves frameRefusalTold unset.
  if (!link || !link->TransmitFrame(frameText)) {
    // A TNC in text mode (the simulated one too) sends only its own
    // converse lines: told once.
    if (!(link && link->SendsWholeFrames()) && !st.feed.frameRefusalTold) {
      ShowLinkNotice(st, "The TNC sends no gated or digipeated packets: that needs a KISS TNC");
      st.feed.frameRefusalTold = true;
    }
    return false;
  }
  // Reached only once the link has accepted the frame, so a refused one raises no event.
  if (st.events.listening) {
    StationEvent e;
    e.kind = EventKind::Transmit;
    e.link = TncLinkName(st);
    e.raw = frameText;
    NoteEvent(st, std::move(e));
  }
  return true;
}

}  // namespace zolt
