#pragma once
// What the chart benchmarks run in: a QApplication, on the offscreen platform
// unless QT_QPA_PLATFORM names another, and a headless session with the
// channel labels.
#include <QApplication>

#include "cli/headless_host.h"
#include "state/channel_catalogue.h"
#include "state/session.h"

namespace vantrel::bench {

// Chooses the offscreen platform before the QApplication is made, and hands
// its argc on.
inline int& OffscreenArgc(int& argc) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return argc;
}

struct ChartSession {
  ChartSession(int& argc, char** argv) : app(OffscreenArgc(argc), argv), session(host) {
    InitChannelLabels(session.view);
  }
  QApplication app;
  HeadlessHost host;
  Session session;
};

}  // namespace vantrel::bench
