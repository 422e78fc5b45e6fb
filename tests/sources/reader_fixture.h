#pragma once
// A session with a headless host and a scratch folder, for the reader tests.
#include <filesystem>
#include <string>
#include <vector>

#include "cli/headless_host.h"
#include "presented_session.h"
#include "sources/batch.h"
#include "sources/log_text.h"

namespace vantrel::test {

struct ReaderFixture {
  // setCapacity: the WOD and the HRD sets the store holds.
  ReaderFixture(const std::string& name, SourceFormat format, int setCapacity = kMaxSets)
      : session(host, setCapacity), dir(FreshDir(name)), format_(format) {}

  HeadlessHost host;
  test::PresentedSession session{host};
  std::filesystem::path dir;

  std::string Write(const std::string& name, const std::string& text) { return WriteText(dir / name, text); }
  // The paths as one batch of this fixture's format.
  int Load(std::vector<std::string> paths) { return LoadChosenFiles(session, format_, std::move(paths)); }
  const RealtimeRecord& Record(int n) const { return session.store.Record(n); }
  std::vector<std::string> Times() const {
    std::vector<std::string> times;
    for (int n = 1; n <= session.store.frameCount(); ++n) times.push_back(session.store.Record(n).time);
    return times;
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& m : host.messages) titles.push_back(m.title);
    return titles;
  }

 private:
  SourceFormat format_;
};

}  // namespace vantrel::test
