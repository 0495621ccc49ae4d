/*
 * Checks which opener a device name selects, and what Open reports when no port results. Stub
 * openers record the request they receive and return a memory port whose Kind is the row's name,
 * so one Open call shows both the row chosen and how the name was split.
 */
#include "platform/DeviceOpeners.h"

#include <gtest/gtest.h>

#include "platform/Errors.h"

using namespace zolt;

namespace {

// Each row answers with a port whose Kind names the row, and keeps what it was asked.
struct Table {
  DeviceOpeners openers;
  OpenRequest last;
  PortOpener Row(std::string name) {
    // The lambda holds a pointer to this table, so a copied or moved table would still record into
    // the old one.
    return [this, name](const OpenRequest& r, int&) -> std::unique_ptr<SerialPort> {
      last = r;
      struct Named : MemorySerialPort {
        std::string name;
        std::string Kind() const override { return name; }
      };
      auto port = std::make_unique<Named>();
      port->name = name;
      return port;
    };
  }
  std::string Open(const std::string& device, int& error) {
    auto port = openers.Open(device, PortSettings{}, {}, nullptr, error);
    return port ? port->Kind() : "none";
  }
};

}  // namespace

TEST(DeviceOpeners, ANameFindsItsKindByPrefixOrWholeName) {
  Table t;
  t.openers.Add({"pty", t.Row("pty")});
  t.openers.Add({"tcp:", t.Row("tcp")});
  t.openers.Add({"kiss:", t.Row("kiss")});
  // This differs from "kiss:" at the fifth character, so neither prefix can claim the other's
  // names.
  t.openers.Add({"kiss+tcp:", t.Row("kiss over tcp")});
  t.openers.SetFallback({"", t.Row("path")});
  struct Case {
    const char* device;
    const char* kind;
    const char* rest;
  };
  const Case cases[] = {
      {"pty", "pty", ""},
      {"ptyx", "path", "ptyx"},  // a whole name is no prefix
      {"tcp:host:8001", "tcp", "host:8001"},
      {"tcp", "path", "tcp"},
      {"kiss:/dev/ttyUSB0", "kiss", "/dev/ttyUSB0"},
      {"kiss+tcp:localhost:8001", "kiss over tcp", "localhost:8001"},
      {"/dev/ttyS0", "path", "/dev/ttyS0"},
  };
  for (const Case& c : cases) {
    // Starts nonzero, so the 0 expected below proves that Open wrote it.
    int error = -1;
    EXPECT_EQ(t.Open(c.device, error), c.kind) << c.device;
    EXPECT_EQ(error, 0) << c.device;
    EXPECT_EQ(t.last.device, c.device);
    EXPECT_EQ(t.last.rest, c.rest) << c.device;
  }
}

TEST(DeviceOpeners, NothingToOpenOrAFailedOpenGives68) {
  Table t;
  // This opener returns null without setting error, so the code must come from Open; with no
  // fallback set, the other two names match no row.
  t.openers.Add({"tcp:", [](const OpenRequest&, int&) { return std::unique_ptr<SerialPort>(); }});
  for (const char* device : {"", "/dev/ttyS0", "tcp:nohost"}) {
    int error = 0;
    EXPECT_EQ(t.Open(device, error), "none") << device;
    EXPECT_EQ(error, err::DEVICE_UNAVAILABLE) << device;
  }
  // A row added again for the same prefix takes the old one's place.
  t.openers.Add({"tcp:", t.Row("tcp")});
  int error = -1;
  EXPECT_EQ(t.Open("tcp:host:1", error), "tcp");
  EXPECT_EQ(error, 0);
}
