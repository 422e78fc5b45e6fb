// SatNOGS files: any bytes, read twice, once followed by a short line and once
// by a long one, so that the first block of the backwards line reader ends at
// a varying offset in them. The extra line is passed over (no frame of the
// first satellite), so both reads must store the same; then the views and
// exports of the first.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint32_t hash = fuzz::InputHash(data, size);

  const std::string shortLine(24, 'x');
  const std::string plain = fuzz::WriteScratch("input.csv", {bytes, "\r\n", shortLine, "\r\n"});
  fuzz::FuzzSession a(hash);
  cmd::OpenFiles(*a, SourceFormat::Satnogs, {plain});

  // One input in four: a read of 1 MiB costs, and the plain read alone finds the rest.
  if (hash % 4 == 0) {
    // The last line and its line end fill the first block but for `shift` bytes.
    const std::size_t shift = hash / 4 % 4096;
    static const std::string filler(fuzz::kReadBlock, 'x');
    const std::string_view longLine = std::string_view(filler).substr(shift + 1);
    const std::string padded = fuzz::WriteScratch("padded.csv", {bytes, "\r\n", longLine, "\r\n"});
    fuzz::FuzzSession b(hash);
    cmd::OpenFiles(*b, SourceFormat::Satnogs, {padded});
    if (!fuzz::SameData(*a, *b)) fuzz::Finding("a read block ending inside the lines changed what was stored");
  }

  fuzz::ShowAndExport(*a, hash);
  return 0;
}
