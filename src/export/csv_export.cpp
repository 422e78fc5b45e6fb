#include "export/csv_export.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "export/export_name.h"
#include "export/output_file.h"
#include "view/number_text.h"

namespace vantrel {
namespace {

constexpr std::size_t kFlushBytes = 1 << 20;

// Lines are built into one buffer, which goes to the file whenever it holds
// kFlushBytes; a record line is never split by a flush check.
class LineBuffer {
 public:
  explicit LineBuffer(OutputFile& file) : file_(file) {}

  // Room for at least n more bytes.
  char* Reserve(std::size_t n) {
    if (used_ + n > capacity_) {
      Flush();
      if (n > capacity_) {
        capacity_ = std::max(n, kFlushBytes * 2);
        data_ = std::make_unique_for_overwrite<char[]>(capacity_);
      }
    }
    return data_.get() + used_;
  }
  void Commit(char* end) {
    used_ = static_cast<std::size_t>(end - data_.get());
    if (used_ >= kFlushBytes) Flush();
  }
  bool Flush() {
    const bool written = file_.Write(std::string_view(data_.get(), used_));
    used_ = 0;
    return written;
  }

 private:
  OutputFile& file_;
  std::size_t capacity_ = kFlushBytes * 2;
  std::unique_ptr<char[]> data_ = std::make_unique_for_overwrite<char[]>(capacity_);
  std::size_t used_ = 0;
};

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

bool WriteCSVFile(Session& session) {
  const TelemetryStore& store = session.store;
  ViewState& view = session.view;
  if (store.currentPath.empty()) {
    view.Text4 = "no input file";
    return false;
  }
  const std::string name = ExportFileNameBeside(store.currentPath, view.List3, "telemetry", ".csv");
  const std::string sep = session.host.DecimalSeparator();

  OutputFile file(name);
  LineBuffer buffer(file);

  std::string header = "time;";
  for (int k = 0; k < kRealtimeSlots; ++k) {
    header += view.Label1[k];
    header += ';';
  }
  header += "\r\n";
  buffer.Commit(Put(buffer.Reserve(header.size()), header));

  const std::size_t maxValue = kMaxTwoDecimalChars + sep.size() + 1;
  const int count = store.frameCount();
  for (int n = 1; n <= count && file.ok(); ++n) {
    const RealtimeRecord& record = store.Record(n);
    char* out = buffer.Reserve(record.time.size() + 3 + kRealtimeSlots * maxValue);
    out = Put(out, record.time);
    *out++ = ';';
    for (double v : record.values) {
      out = WriteTwoDecimalText(out, v, sep);
      *out++ = ';';
    }
    *out++ = '\r';
    *out++ = '\n';
    buffer.Commit(out);
  }
  buffer.Flush();

  if (!file.Commit()) {
    view.Text4 = name + " could not be written";
    ShowWriteError(session.host, name, file.error());
    return false;
  }
  view.Text4 = name + " has been written";
  return true;
}

}  // namespace vantrel
