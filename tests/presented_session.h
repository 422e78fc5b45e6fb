#pragma once
// A session whose readers and payload assembly report to the presenter, as
// in every load the command layer runs: for tests that run them directly.
#include "commands/commands.h"
#include "state/session.h"

namespace vantrel::test {

struct PresentedSession : Session {
  explicit PresentedSession(Host& host, int setCapacity = kMaxSets) : Session(host, setCapacity) {
    cmd::PresentLoads(*this);
  }
};

}  // namespace vantrel::test
