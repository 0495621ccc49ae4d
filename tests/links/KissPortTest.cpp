/*
 * Drives a KISS port against a TNC played by the test itself, on a loopback TCP socket or a
 * pseudo-terminal. In one direction the test writes station commands and lines to the port and
 * inspects the KISS frames that reach the far end; in the other it sends frames and reads the
 * monitor lines and notices made of them. Accept and Read poll the port while they wait, but
 * Frames reads just the socket. A new connection begins with four parameter frames, so a test that
 * counts frames has to allow for them.
 */
#include "links/KissPort.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "links/Ax25.h"
#include "platform/Errors.h"
#include "links/Kiss.h"
#include "links/LinkControl.h"
#include "../platform/NetTestSupport.h"

using namespace zolt;
using nettest::DrainBytes;
using nettest::DrainUntil;
using nettest::Eventually;

namespace {

using Clock = std::chrono::steady_clock;

// Plays the TNC at the far end of a TCP link, with one peer at a time. The listening socket
// outlives Drop, so the station can connect again to the same port and a second Accept picks that
// connection up.
class KissServer {
 public:
  KissServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 4);
    // The address was bound with port 0, which lets the kernel choose a free port; getsockname
    // reads the choice back for Device().
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~KissServer() {
    Drop();
    ::close(listen_);
  }
  std::string Device() const { return "kiss+tcp:127.0.0.1:" + std::to_string(port_); }
  // Accepts the station's connection, polling `station` meanwhile.
  bool Accept(SerialPort& station) {
    auto deadline = Clock::now() + std::chrono::seconds(4);
    // The socket is waited on for 20 ms a turn, so the station is polled often enough to connect
    // or retry. A peer already held ends the loop at once.
    while (peer_ < 0 && Clock::now() < deadline) {
      station.Poll();
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) peer_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    }
    return peer_ >= 0;
  }
  void Drop() {
    if (peer_ >= 0) ::close(peer_);
    // Accept waits only while this is negative, so it has to be reset before the next connection
    // can be taken.
    peer_ = -1;
  }
  void Send(const std::string& bytes) { ASSERT_EQ(::write(peer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // KISS frames the station sent, waiting up to a second for `want` of them.
  std::vector<KissFrame> Frames(std::size_t want) {
    auto deadline = Clock::now() + std::chrono::seconds(1);
    // Asking for more frames than are due makes the call wait out the full second, which lets a
    // test show that no further frame comes. One read can also bring more than `want`, and they
    // are all returned.
    while (frames_.size() < want && Clock::now() < deadline) {
      pollfd p{peer_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char buf[512];
      ssize_t n = ::read(peer_, buf, sizeof buf);
      if (n <= 0) break;
      decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), frames_);
    }
    std::vector<KissFrame> got;
    got.swap(frames_);
    return got;
  }

 private:
  int listen_ = -1;
  int peer_ = -1;
  int port_ = 0;
  // Kept between calls, so a frame split over two reads, or over two calls of Frames, is still put
  // together.
  KissDecoder decoder_{AX25_MAX_FRAME};
  std::vector<KissFrame> frames_;
};

// What the station reads until a quiet tenth of a second has passed.
std::string Read(SerialPort& port) {
  std::string got;
  // Each arrival restarts the 100 ms, so an answer that comes in several parts is collected whole.
  // With no arrival the result is empty, which is how a test shows that the station got no answer.
  auto quietUntil = Clock::now() + std::chrono::milliseconds(100);
  while (Clock::now() < quietUntil) {
    EXPECT_EQ(port.Poll(), 0);
    std::string t = port.Take(port.Waiting());
    if (!t.empty()) quietUntil = Clock::now() + std::chrono::milliseconds(100);
    got += t;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

// The bytes a TNC sends on port 0 for a frame given as text. The text has to be one that
// EncodeAx25 accepts, as its result is used directly.
std::string Heard(const char* text) { return KissEncode(0, KISS_DATA, *EncodeAx25(text)); }

std::string TextOf(const KissFrame& f) { return DecodeAx25(f.payload).text; }

// Takes notices until an empty string marks the end of the queue, so a later call returns only
// what was raised since.
std::vector<std::string> Notices(SerialPort& port) {
  std::vector<std::string> n;
  for (std::string t = port.TakeNotice(); !t.empty(); t = port.TakeNotice()) n.push_back(t);
  return n;
}

TEST(KissPort, SendsParametersThenCarriesMonitorLinesAndConverseFrames) {
  KissServer tnc;
  KissParameters parameters;
  parameters.txDelay = 40;
  parameters.fullDuplex = 1;
  parameters.port = 1;
  parameters.myCall = "N0CALL";
  int error = -1;
  auto port = OpenKissDevice(tnc.Device(), PortSettings{}, parameters, error);
  ASSERT_TRUE(port) << error;
  ASSERT_TRUE(tnc.Accept(*port));
  ASSERT_TRUE(port->Control());
  EXPECT_FALSE(port->Control()->KeepsOwnBeacon());

  auto init = tnc.Frames(4);
  ASSERT_EQ(init.size(), 4u);
  // The test sets only the 40 and the 1; 63 and 10 are what KissParameters holds by default. Each
  // value goes out as a one-byte payload, in this order.
  const std::pair<int, int> expected[] = {{KISS_TXDELAY, 40}, {KISS_PERSISTENCE, 63}, {KISS_SLOTTIME, 10}, {KISS_FULLDUPLEX, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(init[i].port, 1);
    EXPECT_EQ(init[i].command, expected[i].first);
    EXPECT_EQ(init[i].payload, std::string(1, static_cast<char>(expected[i].second)));
  }

  // Heard frames on any TNC port become monitor lines.
  tnc.Send(Heard("W3ABC>APRS,WIDE1-1*,WIDE2-1:!3850.00N/07620.00W#") +
           KissEncode(2, KISS_DATA, *EncodeAx25("K1XYZ>ZOLT:>on port 2")));
  const std::string heard = "W3ABC>APRS,WIDE1-1*,WIDE2-1:!3850.00N/07620.00W#\rK1XYZ>ZOLT:>on port 2\r";
  EXPECT_EQ(DrainBytes(*port, heard.size()), heard);

  // Command mode is answered here and never reaches the TNC.
  ASSERT_EQ(port->Write("\x03"), 0);
  EXPECT_EQ(Read(*port), "\rcmd:");
  ASSERT_EQ(port->Write("UN ZOLT via RELAY,WIDE\rMYA RELAY\rB E 0\r"), 0);
  // Reads the prompts away, so that the next Read holds only the answer to the query.
  Read(*port);
  // The path read back, as the station asks for it before changing it.
  ASSERT_EQ(port->Write("UN \r"), 0);
  std::string answer = Read(*port);
  EXPECT_NE(answer.find("ZOLT VIA RELAY,WIDE"), std::string::npos) << answer;
  ASSERT_EQ(port->Write("conv\r"), 0);
  Read(*port);
  // The own line before MYCALL goes out from the configured call.
  ASSERT_EQ(port->Write("=3850.00N/07620.00W-first\r"), 0);
  // The leading character 3 takes the port from converse back to command mode. Both writes are
  // made before Frames looks, so the old call and path in the first frame show that a line goes
  // out with the settings in force when it was written.
  ASSERT_EQ(port->Write("\x03MYCALL W3XYZ-7\rUNPROTO ZOLT VIA WIDE1-1,WIDE2-2\rconv\r:N0CALL   :ack3\r"), 0);
  auto sent = tnc.Frames(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].port, 1);
  EXPECT_EQ(sent[0].command, KISS_DATA);
  EXPECT_EQ(TextOf(sent[0]), "N0CALL>ZOLT,RELAY,WIDE:=3850.00N/07620.00W-first");
  // The first colon ends the header; the second belongs to the message text, which begins with
  // one.
  EXPECT_EQ(TextOf(sent[1]), "W3XYZ-7>ZOLT,WIDE1-1,WIDE2-2::N0CALL   :ack3");
  EXPECT_TRUE(Notices(*port).empty());
}

TEST(KissPort, DigipeatsUnderTheOwnCallAndTheAliasOnce) {
  KissServer tnc;
  KissParameters parameters;
  parameters.myCall = "N0CALL";
  int error = -1;
  auto port = OpenKissDevice(tnc.Device(), PortSettings{}, parameters, error);
  ASSERT_TRUE(port);
  ASSERT_TRUE(tnc.Accept(*port));
  EXPECT_EQ(tnc.Frames(4).size(), 4u);
  ASSERT_EQ(port->Write("\x03MYA RELAY\rconv\r"), 0);
  Read(*port);
  // Only the first hop not yet repeated counts. After RELAY* the next hop is WIDE, and in
  // WIDE,RELAY it is WIDE as well, so neither of the last two frames is for this station to
  // repeat.
  tnc.Send(Heard("W3ABC>APRS,RELAY,WIDE:via the alias") + Heard("W3ABC>APRS,RELAY,WIDE:via the alias") +
           Heard("W3ABC>APRS,K1ABC*,N0CALL:via the call") + Heard("W3ABC>APRS,RELAY*,WIDE:already repeated") +
           Heard("W3ABC>APRS,WIDE,RELAY:not the next hop"));
  // Heard, through the link's reader thread, once the last one is shown.
  DrainUntil(*port, [](const std::string& got) { return got.find("not the next hop") != std::string::npos; });
  // Three are asked for although two are due, so that the full second passes and a wrongly
  // repeated third would be seen.
  auto sent = tnc.Frames(3);
  ASSERT_EQ(sent.size(), 2u);  // the second copy of the first frame is a duplicate
  EXPECT_EQ(TextOf(sent[0]), "W3ABC>APRS,RELAY*,WIDE:via the alias");
  // The text form marks just the last repeated hop, so the star moves from K1ABC to N0CALL
  // although both have repeated the frame.
  EXPECT_EQ(TextOf(sent[1]), "W3ABC>APRS,K1ABC,N0CALL*:via the call");
  // Off, it repeats nothing.
  ASSERT_EQ(port->Write("\x03" "DIGI OFF\rconv\r"), 0);
  Read(*port);
  tnc.Send(Heard("W3ABC>APRS,RELAY,WIDE:another"));
  DrainUntil(*port, [](const std::string& got) { return got.find("another") != std::string::npos; });
  EXPECT_TRUE(tnc.Frames(1).empty());
}

TEST(KissPort, DropsBrokenFramesWithANoticeAndShowsNoGlyphs) {
  KissServer tnc;
  int error = -1;
  auto port = OpenKissDevice(tnc.Device(), PortSettings{}, KissParameters{}, error);
  ASSERT_TRUE(port);
  ASSERT_TRUE(tnc.Accept(*port));
  std::string fend(1, static_cast<char>(KISS_FEND));
  std::string frame = *EncodeAx25("W3ABC>APRS:ok");
  std::string lowercase = frame;
  // The source address follows the seven bytes of the destination, so index 7 is its first
  // character. AX.25 shifts call sign characters left by one bit: 'w' is 0x77 and becomes 0xEE.
  lowercase[7] = static_cast<char>('w' << 1);
  // The sound frame goes last, so that once its line is read the stream ahead of it has been
  // decoded. Explicit lengths keep the NUL bytes, at which a plain literal would end.
  tnc.Send(fend + std::string("\x00", 1) + "\xDB" + "x" + fend +        // an escape of the wrong byte
           KissEncode(0, KISS_DATA, frame.substr(0, 10)) +              // addresses cut short
           KissEncode(0, KISS_DATA, lowercase) +                        // not a call sign
           KissEncode(0, KISS_DATA, *EncodeAx25("W3ABC>APRS:a") + std::string("\0b", 2)) +
           KissEncode(0, KISS_DATA, frame + std::string(AX25_MAX_FRAME, 'x')) +
           KissEncode(0, KISS_DATA, std::string("\x82\xA0\xA4\xA6\x40\x40\xE0\x9C\x60\x86\x82\x98\x98\x61\x3F", 15)) +  // SABM
           KissEncode(0, KISS_TXDELAY, "\x05") + Heard("W3ABC>APRS:ok"));
  EXPECT_EQ(DrainBytes(*port, 14), "W3ABC>APRS:ok\r");
  std::vector<std::string> expected = {
      "KISS frame dropped: escape of a byte that needs none", "KISS frame dropped: truncated address",
      "KISS frame dropped: address is not a call sign",       "KISS frame dropped: CR or NUL in the text",
      "KISS frame dropped: frame too long",
  };
  // Seven frames precede the sound one but only five give a notice: the SABM and the TXDELAY
  // command are passed over silently.
  EXPECT_EQ(Notices(*port), expected);
}

TEST(KissPort, HoldsWhatIsWrittenWhileTheLinkIsDownAndSendsItWhenItIsBack) {
  KissServer tnc;
  KissParameters parameters;
  parameters.myCall = "N0CALL";
  int error = -1;
  auto port = OpenKissDevice(tnc.Device(), PortSettings{}, parameters, error);
  ASSERT_TRUE(port);
  ASSERT_TRUE(tnc.Accept(*port));
  EXPECT_EQ(tnc.Frames(4).size(), 4u);
  tnc.Drop();
  Eventually([&] {
    Read(*port);
    return !port->LinkUp();
  });
  ASSERT_FALSE(port->LinkUp());
  EXPECT_EQ(Notices(*port), std::vector<std::string>{"KISS link lost: " + tnc.Device() + " - trying again"});

  // Down: no prompt answers (the station sees a TNC that is not there), and
  // nothing written is lost.
  ASSERT_EQ(port->Write("\x03"), 0);
  EXPECT_EQ(Read(*port), "");
  // Commands are held along with the text and take effect in order once the link returns. The held
  // line shows it by leaving as N0CALL-1 to APZOLT, not under the configured N0CALL.
  ASSERT_EQ(port->Write("MYCALL N0CALL-1\rUN APZOLT\rconv\rheld line\r"), 0);

  ASSERT_TRUE(tnc.Accept(*port));
  Eventually([&] {
    Read(*port);
    return port->LinkUp();
  });
  // Four parameter frames and the held line make five.
  auto frames = tnc.Frames(5);
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[0].command, KISS_TXDELAY);  // the parameters again, first
  EXPECT_EQ(TextOf(frames[4]), "N0CALL-1>APZOLT:held line");
  EXPECT_EQ(Notices(*port), std::vector<std::string>{"KISS link back: " + tnc.Device()});
}

TEST(KissPort, SerialDeviceThatVanishesIsOpenedAgain) {
  // The far end of a pseudo-terminal plays the KISS TNC.
  auto openTnc = [](std::string& name) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The slave side cannot be opened by name until grantpt and unlockpt have run on the master.
    char buf[128];
    ::grantpt(master);
    ::unlockpt(master);
    ::ptsname_r(master, buf, sizeof buf);
    name = buf;
    return master;
  };
  std::string slave;
  int master = openTnc(slave);
  // The port is given a symbolic link, so the terminal behind it can change while the name stays
  // the same. The process id keeps parallel runs apart.
  std::string link = "/tmp/zolt-kiss-test-" + std::to_string(::getpid());
  ::unlink(link.c_str());
  ASSERT_EQ(::symlink(slave.c_str(), link.c_str()), 0);
  int error = -1;
  auto port = OpenKissDevice("kiss:" + link, PortSettings{}, KissParameters{}, error);
  ASSERT_TRUE(port) << error;
  std::string frame = Heard("W3ABC>APRS:one");
  ASSERT_EQ(::write(master, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
  EXPECT_EQ(DrainBytes(*port, 15), "W3ABC>APRS:one\r");

  ::close(master);  // the modem program ends
  Eventually([&] {
    Read(*port);
    return !port->LinkUp();
  });
  EXPECT_FALSE(port->LinkUp());
  // The new terminal may have another name than the first, so opening it again depends on
  // following the link afresh.
  master = openTnc(slave);  // and starts again on a new terminal behind the same name
  ::unlink(link.c_str());
  ASSERT_EQ(::symlink(slave.c_str(), link.c_str()), 0);
  Eventually([&] {
    Read(*port);
    return port->LinkUp();
  });
  ASSERT_TRUE(port->LinkUp());
  frame = Heard("W3ABC>APRS:two");
  ASSERT_EQ(::write(master, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
  EXPECT_EQ(DrainBytes(*port, 15), "W3ABC>APRS:two\r");
  ::close(master);
  ::unlink(link.c_str());
}

TEST(KissPort, APlainTcpDeviceThatGetsKissFramesSaysWhatToNameIt) {
  KissServer tnc;
  std::string address = tnc.Device().substr(std::string("kiss+tcp:").size());
  // The callback turns received bytes into the text of a notice. It holds its own copy of the
  // address, which the notice has to name twice.
  auto port = OpenTcpLink(address, false, [address](std::string_view b) { return KissFramesNotice(address, b); });
  ASSERT_TRUE(port);
  ASSERT_TRUE(tnc.Accept(*port));
  tnc.Send(Heard("W3ABC>APRS:one"));
  std::vector<std::string> notices;
  Eventually([&] {
    Read(*port);
    notices = Notices(*port);
    return !notices.empty();
  });
  EXPECT_EQ(notices, std::vector<std::string>{"tcp:" + address + " sends KISS frames: name it kiss+tcp:" + address});
  tnc.Send(Heard("W3ABC>APRS:two"));
  Read(*port);
  EXPECT_TRUE(Notices(*port).empty());  // said once
}

TEST(KissPort, OnlyDevicesCanBeOpened) {
  // These names fail at once and give no port, whereas a well-formed address where nobody answers
  // gives a port that is down. A second prefix after "kiss:" is refused too.
  const char* devices[] = {"kiss:", "kiss:/nonexistent/tty", "kiss:tcp:127.0.0.1:1", "kiss:kiss:/dev/null", "kiss+tcp:nohostport"};
  for (const char* d : devices) {
    // Starts at 0, so the code checked below has to come from the call.
    int error = 0;
    EXPECT_EQ(OpenKissDevice(d, PortSettings{}, KissParameters{}, error), nullptr) << d;
    EXPECT_EQ(error, err::DEVICE_UNAVAILABLE) << d;
  }
  // A TNC not listening yet: the link opens down and keeps trying, holding
  // what the station writes.
  int error = -1;
  auto port = OpenKissDevice("kiss+tcp:127.0.0.1:1", PortSettings{}, KissParameters{}, error);
  ASSERT_TRUE(port);
  EXPECT_EQ(error, 0);
  EXPECT_FALSE(port->LinkUp());
  EXPECT_EQ(port->Write("\x03"), 0);
  EXPECT_EQ(Read(*port), "");
  EXPECT_EQ(port->Kind(), "kiss");
  EXPECT_EQ(port->LinkStatus(), "down");
}

}  // namespace
