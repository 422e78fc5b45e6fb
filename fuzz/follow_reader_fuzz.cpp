// Following a recording while it is written: the input after its first byte
// is a binary recording (first byte even) or a decoder log (odd), appended to
// a followed file in chunks whose sizes the input sets, the follower stepping
// after each chunk. The store must then hold what a whole load of the same
// bytes up to the last whole frame or line holds: records, sets, fitter
// messages and days. Then the views and exports of the followed session.
#include "fuzz_support.h"

namespace {

using namespace vantrel;

// A step after each chunk: more of them would cost a long input seconds.
constexpr std::size_t kMaxChunks = 64;

struct Recording {
  SourceFormat format;
  std::string_view bytes;
  std::size_t chunkBytes;  // about the mean size of a chunk
};

Recording RecordingOf(const fuzz::Input& input) {
  if (input.bytes.empty()) return {SourceFormat::Binary, {}, 1};
  const auto first = static_cast<unsigned char>(input.bytes[0]);
  return {first % 2 ? SourceFormat::Log : SourceFormat::Binary, input.bytes.substr(1),
          std::size_t{1} << (first / 2 % 13)};
}

const char* FollowedName(SourceFormat format) {
  return format == SourceFormat::Log ? "followed.log" : "followed.vantrelbin";
}
const char* WholeName(SourceFormat format) { return format == SourceFormat::Log ? "whole.log" : "whole.vantrelbin"; }

// The bytes that a follower decodes: up to the last whole frame, or the last line end.
std::size_t WholeUnits(std::string_view bytes, SourceFormat format) {
  if (format == SourceFormat::Binary) return bytes.size() / kFrameBytes * kFrameBytes;
  const std::size_t lf = bytes.rfind('\n');
  return lf == std::string_view::npos ? 0 : lf + 1;
}

// Whether the last input's following ended on a full store, which stops
// short of the bytes a whole load reads.
bool storeFull = false;

void Write(const std::filesystem::path& folder, const fuzz::Input& input, bool) {
  const Recording r = RecordingOf(input);
  fuzz::WriteFile(fuzz::FileIn(folder, WholeName(r.format)), {r.bytes.substr(0, WholeUnits(r.bytes, r.format))});
}

// Appends the recording to the followed file chunk by chunk, a step after
// each; the first chunk (perhaps none) is there before the following starts.
void Follow(const std::string& path, const Recording& r, std::uint32_t choice, Session& session) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  std::uint32_t random = choice | 1;
  const auto next = [&random] {
    random ^= random << 13;
    random ^= random >> 17;
    random ^= random << 5;
    return random;
  };
  std::size_t written = 0, chunks = 0;
  const auto append = [&](std::size_t size) {
    for (const std::size_t end = std::min(written + size, r.bytes.size()); written < end;) {
      const ssize_t n = ::pwrite(fd, r.bytes.data() + written, end - written, static_cast<off_t>(written));
      if (n <= 0) std::abort();
      written += static_cast<std::size_t>(n);
    }
    ++chunks;
  };
  // Mostly about chunkBytes, now and then much longer; never more than kMaxChunks in all.
  const auto chunkSize = [&] {
    const std::size_t spread = next() % 8 == 0 ? 16 * r.chunkBytes : 2 * r.chunkBytes;
    const std::size_t left = r.bytes.size() - written;
    return std::max<std::size_t>(1 + next() % spread, left / (kMaxChunks - std::min(chunks, kMaxChunks - 1)));
  };
  append(next() % 4 == 0 ? 0 : chunkSize());
  std::unique_ptr<FollowReader> reader = cmd::FollowFile(session, path, r.format);
  if (!reader) fuzz::Finding("a binary recording or a decoder log could not be followed");
  while (written < r.bytes.size() && cmd::FollowStep(session, *reader)) append(chunkSize());
  cmd::FollowStep(session, *reader);
  storeFull = reader->end() == FollowEnd::StoreFull;
  if (reader->end() != FollowEnd::None && !storeFull) fuzz::Finding("the following of a growing file ended");
  cmd::StopFollowing(session, *reader);
  ::close(fd);
}

void Read(const std::filesystem::path& folder, const fuzz::Input& input, fuzz::Sessions& s) {
  const Recording r = RecordingOf(input);
  Follow(fuzz::FileIn(folder, FollowedName(r.format)), r, input.choice, s[0]);
  cmd::OpenFiles(s[1], r.format, {fuzz::FileIn(folder, WholeName(r.format))});
}

void After(const fuzz::Input& input, fuzz::Sessions& s) {
  if (!storeFull && !fuzz::SameData(s[0], s[1]))
    fuzz::Finding("following the recording stored otherwise than a whole load of the same bytes");
  fuzz::ShowAndExport(s[0], input.choice);
}

const fuzz::Target kTarget{Write, Read, After};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return fuzz::Initialize(argc, argv, &kTarget); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(kTarget, data, size);
}
