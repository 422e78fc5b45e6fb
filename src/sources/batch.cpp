#include "sources/batch.h"

#include <algorithm>
#include <cctype>

#include "sources/binary_reader.h"
#include "state/channel_catalogue.h"

namespace vantrel {
namespace {

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                 [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
  if (less) return true;
  const bool greater = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(), [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
  return !greater && a < b;  // equal but for case: a fixed order all the same
}

bool LoadOne(Session& session, SourceFormat format, const std::string& path) {
  switch (format) {
    case SourceFormat::Binary: return LoadBinaryFile(session, path);
    case SourceFormat::Log:
    case SourceFormat::Satnogs: break;
  }
  return false;
}

}  // namespace

std::vector<std::string> SortBatchPaths(std::vector<std::string> paths) {
  std::stable_sort(paths.begin(), paths.end(), LessIgnoringCase);
  return paths;
}

void ResetForBatch(Session& session) {
  InitChannelLabels(session.view);
  for (int k = 0; k < kRealtimeSlots; ++k) session.view.Text1[k].clear();
  ResetStore(session.store);
  session.view.Text3.clear();
}

int LoadChosenFiles(Session& session, SourceFormat format, std::vector<std::string> paths) {
  LoadCommand command(session);
  if (!command) return -1;
  if (format != SourceFormat::Satnogs) ResetForBatch(session);
  session.view.List3 = SortBatchPaths(std::move(paths));
  int failed = 0;
  const std::vector<std::string> list = session.view.List3;
  for (const std::string& path : list) {
    session.store.currentPath = path;
    session.view.Text4 = path;
    session.host.PumpEvents();
    if (!LoadOne(session, format, path)) ++failed;
  }
  return failed;
}

}  // namespace vantrel
