#include "cli/stream_output.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cli/json_writer.h"
#include "cli/quality_output.h"
#include "export/csv_export.h"
#include "sources/batch.h"
#include "state/large_block_allocator.h"
#include "view/load_presenter.h"
#include "view/load_summary.h"
#include "view/pass_quality.h"

namespace vantrel::cli {

// The JSON lines of a streamed load, made on two threads while the load
// decodes on: what the load hands on is copied into batches of about 250 KB
// of text; a helper thread formats two batches in three, this thread the
// third, and this thread writes the batches in their order as they are done.
// At most kInFlight batches wait, so memory stays constant.
class StreamOutput::JsonStream final : public StreamedLoadConsumer {
 public:
  explicit JsonStream(std::FILE* out) : lines_(out) {}
  ~JsonStream() override {
    try {
      Flush();
    } catch (...) {  // the load's own error is the one reported
    }
    StopHelper();
  }
  JsonStream(const JsonStream&) = delete;
  JsonStream& operator=(const JsonStream&) = delete;

  void Record(std::int64_t number, const RealtimeRecord& record) override {
    Batch& batch = Current();
    if (batch.records.size() == batch.recordsUsed) batch.records.emplace_back();
    batch.records[batch.recordsUsed] = record;  // keeps the time text's memory of the batch before
    batch.entries.push_back({Batch::What::Record, number, nullptr, batch.recordsUsed++});
    Added(kRecordChars);
  }
  void Set(const OrbitSetKind& kind, std::int64_t number, const OrbitSetView<const double>& set) override {
    Batch& batch = Current();
    if (batch.sets.size() == batch.setsUsed) batch.sets.emplace_back();
    batch.sets[batch.setsUsed].Assign(set);
    batch.entries.push_back({Batch::What::Set, number, &kind, batch.setsUsed++});
    Added(static_cast<std::size_t>(set.channels * set.samples()) * kSampleChars);
  }
  void Message(std::int64_t number, std::string_view text) override {
    Batch& batch = Current();
    if (batch.messages.size() == batch.messagesUsed) batch.messages.emplace_back();
    batch.messages[batch.messagesUsed].assign(text);
    batch.entries.push_back({Batch::What::Message, number, nullptr, batch.messagesUsed++});
    Added(text.size() + 32);
  }

  // Every line handed on so far is written.
  void Flush() {
    if (current_ && !current_->entries.empty()) Seal();
    while (!inFlight_.empty()) WriteFront(/*wait=*/true);
    lines_.Flush();
  }

 private:
  static constexpr std::size_t kBatchChars = std::size_t{256} << 10;
  static constexpr std::size_t kRecordChars = 600;  // about, for the batch's size
  static constexpr std::size_t kSampleChars = 8;
  static constexpr std::size_t kInFlight = 6;

  // A set copied out of the store as it is held (its integers), read
  // through the same view.
  struct SetCopy {
    std::string time;
    std::int32_t day = kNoDay;
    std::uint16_t missingChunks = 0;
    int channels = 0;
    std::array<SampleField, kMaxOrbitChannels> fields{};
    std::vector<std::uint16_t> raw;  // channel by channel

    void Assign(const OrbitSetView<const double>& set) {
      time = *set.time;
      day = *set.day;
      missingChunks = *set.missingChunks;
      channels = set.channels;
      raw.clear();
      for (int c = 0; c < set.channels; ++c) {
        fields[c] = set.channel[c].field();
        raw.insert(raw.end(), set.channel[c].raw().begin(), set.channel[c].raw().end());
      }
    }
    OrbitSetView<const double> View() const {
      OrbitSetView<const double> view;
      view.time = &time;
      view.day = &day;
      view.missingChunks = &missingChunks;
      view.channels = channels;
      const std::size_t samples = channels ? raw.size() / static_cast<std::size_t>(channels) : 0;
      for (int c = 0; c < channels; ++c)
        view.channel[c] = SampleChannel(std::span<const std::uint16_t>(raw).subspan(c * samples, samples), fields[c],
                                        /*calibrated=*/true);
      return view;
    }
  };

  struct Batch {
    enum class What : std::uint8_t { Record, Set, Message };
    struct Entry {
      What what;
      std::int64_t number;
      const OrbitSetKind* kind;
      std::size_t index;
    };
    // The copies, kept with their memory from batch to batch; the first
    // ...Used of each are this batch's.
    std::vector<Entry> entries;
    std::vector<RealtimeRecord> records;
    std::vector<SetCopy> sets;
    std::vector<std::string> messages;
    std::size_t recordsUsed = 0, setsUsed = 0, messagesUsed = 0;
    std::size_t chars = 0;  // about
    LineBuffer text{nullptr, kBatchChars + (kBatchChars >> 1), LineBuffer::Pages::Small};
    bool done = false;  // formatted; the helper's batches under mutex_
    std::exception_ptr error;

    void Format(JsonLinesWriter& w) {
      w.WriteTo(text);
      for (const Entry& e : entries) {
        if (e.what == What::Record) w.Record(e.number, records[e.index]);
        if (e.what == What::Set) w.Set(*e.kind, e.number, sets[e.index].View());
        if (e.what == What::Message) w.Message(e.number, messages[e.index]);
      }
    }
    void Clear() {
      entries.clear();
      recordsUsed = setsUsed = messagesUsed = 0;
      chars = 0;
      text.Clear();
      done = false;
      error = nullptr;
    }
  };

  Batch& Current() {
    if (!current_) {
      if (free_.empty()) {
        pool_.push_back(std::make_unique<Batch>());
        free_.push_back(pool_.back().get());
      }
      current_ = free_.back();
      free_.pop_back();
    }
    return *current_;
  }

  void Added(std::size_t chars) {
    current_->chars += chars;
    if (current_->chars < kBatchChars) return;
    Seal();
    // Writes what is done; waits only when too many batches are waiting.
    while (!inFlight_.empty() && WriteFront(/*wait=*/inFlight_.size() > kInFlight)) {
    }
  }

  // The current batch goes to be formatted: two in three to the helper.
  void Seal() {
    Batch* batch = std::exchange(current_, nullptr);
    inFlight_.push_back(batch);
    if (sealed_++ % 3 != 0 && StartHelper()) {
      {
        std::lock_guard lock(mutex_);
        queue_.push_back(batch);
      }
      changed_.notify_all();
      return;
    }
    batch->Format(ownWriter_);
    batch->done = true;
  }

  // Writes the oldest batch once it is done (waiting for it with wait);
  // false when it was not done. Raises what its formatting raised.
  bool WriteFront(bool wait) {
    Batch* batch = inFlight_.front();
    {
      std::unique_lock lock(mutex_);
      if (wait) changed_.wait(lock, [&] { return batch->done; });
      if (!batch->done) return false;
    }
    inFlight_.pop_front();
    free_.push_back(batch);
    if (batch->error) std::rethrow_exception(batch->error);
    lines_.Lines(batch->text.contents());
    batch->Clear();
    return true;
  }

  bool StartHelper() {
    if (helper_.joinable()) return true;
    if (helperFailed_) return false;
    try {
      helper_ = std::thread([this] { RunHelper(); });
      return true;
    } catch (const std::system_error&) {
      helperFailed_ = true;  // no thread to be had: this thread formats all
      return false;
    }
  }

  void RunHelper() {
    for (;;) {
      Batch* batch = nullptr;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || !queue_.empty(); });
        if (queue_.empty()) return;
        batch = queue_.front();
        queue_.pop_front();
      }
      std::exception_ptr error;
      try {
        batch->Format(helperWriter_);
      } catch (...) {
        error = std::current_exception();
      }
      {
        std::lock_guard lock(mutex_);
        batch->error = error;
        batch->done = true;
      }
      changed_.notify_all();
    }
  }

  void StopHelper() {
    if (!helper_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
    helper_.join();
  }

  JsonLinesWriter lines_;         // to out
  JsonLinesWriter ownWriter_;     // this thread's batches
  JsonLinesWriter helperWriter_;  // the helper's batches
  std::vector<std::unique_ptr<Batch>> pool_;
  std::vector<Batch*> free_;
  Batch* current_ = nullptr;
  std::deque<Batch*> inFlight_;  // sealed, in order, not yet written
  std::uint64_t sealed_ = 0;
  bool helperFailed_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch*> queue_;  // for the helper
  bool stopped_ = false;
  std::thread helper_;
};

class StreamOutput::CsvStream final : public StreamedLoadConsumer {
 public:
  explicit CsvStream(Session& session) : csv_(session) {}
  void Record(std::int64_t, const RealtimeRecord& record) override { csv_.Add(record); }
  bool Finish() { return csv_.Finish(); }

 private:
  TelemetryCsvWriter csv_;
};

// What the pass quality report reads of each record, kept for the report at
// the end while the records themselves go.
class StreamOutput::QualityStream final : public StreamedLoadConsumer {
 public:
  void Record(std::int64_t, const RealtimeRecord& record) override { records_.push_back(SummarizeRecord(record)); }
  PassQualityReport Report(const Session& session) const {
    return BuildPassQuality(session.quality, records_, /*rawMode=*/false);
  }

 private:
  std::vector<RecordSummary, LargeBlockAllocator<RecordSummary>> records_;
};

StreamOutput::StreamOutput(Session& session, const Options& options, std::FILE* out)
    : session_(session), out_(out), load_(session, /*keepQualityNotes=*/options.quality), jsonForm_(options.json) {
  // The consumers take the fitter messages; the presenter keeps none.
  session.SetPresenter(std::make_unique<LoadPresenter>(session, /*keepMessages=*/false));
  if (options.quality) {
    quality_ = std::make_unique<QualityStream>();
    load_.AddConsumer(*quality_);
  } else if (options.json) {
    json_ = std::make_unique<JsonStream>(out);
    load_.AddConsumer(*json_);
  }
  if (options.csv) {
    // The file goes where the export after a load puts it: beside the last
    // input of the batch, passing over the batch's files.
    session.batchPaths = SortBatchPaths(options.files);
    session.currentPath = session.batchPaths.back();
    csv_ = std::make_unique<CsvStream>(session);
    load_.AddConsumer(*csv_);
  }
}

StreamOutput::~StreamOutput() = default;

int StreamOutput::Finish() {
  int failed = 0;
  if (json_) json_->Flush();
  if (csv_) {
    if (!csv_->Finish()) ++failed;
    std::fprintf(jsonForm_ ? stderr : out_, "%s\n", session_.view.statusLine->c_str());
  }
  if (quality_)
    WriteQuality(out_, quality_->Report(session_), jsonForm_);
  else if (!json_)
    std::fprintf(out_, "%s\n", LoadSummaryText(load_.records(), load_.sets()).c_str());
  return failed;
}

}  // namespace vantrel::cli
