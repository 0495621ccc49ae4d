#pragma once
// The operator-screen station, with a guard that ends a test whose typed
// answers ran out instead of letting a prompt wait for ever.
#include <stdexcept>
#include <string>

#include "../ui/UiTestSupport.h"

namespace zolt::test {

struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("the station asked for more answers than the test typed") {}
};

struct DeviceStation : UiStation {
  // Idle seconds allowed once the keys have run out (a one-key question
  // gives up after 15 s by itself).
  double idleAllowance = 0;
  DeviceStation() {
    hp.onIdle = [this](double s) {
      if (!hp.KeysPending()) {
        idleAllowance -= s;
        if (idleAllowance < 0) throw OutOfKeys();
      }
      hp.Advance(s);
    };
  }
  // Each text is typed and ended with Enter; a one-character text in
  // `keys` is pressed alone.
  void Answers(std::initializer_list<std::string> lines) {
    for (const std::string& l : lines) {
      Type(l);
      hp.PressKey("\r");
    }
  }
  void Key(const std::string& k) { hp.PressKey(k); }
  std::string Own() { return st.PositList[0].str(); }
  void Aux(const std::string& bytes) { hp.Deliver(2, bytes); }
  void OpenAux() { OpenPort(st, 2, "COM2:2400,N,8,1,CS0,DS0,CD0"); }
};

}  // namespace zolt::test
