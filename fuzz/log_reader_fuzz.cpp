// Decoder log files: any bytes after a header line, read twice, once as they
// are and once placed so that a read block of the line reader ends at a
// varying offset in them. Both reads must store the same; then the views and
// exports of the first.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint32_t hash = fuzz::InputHash(data, size);

  const std::string plain = fuzz::WriteScratch("input.log", {"h\r\n", bytes});
  fuzz::FuzzSession a(hash);
  cmd::OpenFiles(*a, SourceFormat::Log, {plain});

  // One input in four: a read of 1 MiB costs, and the plain read alone finds the rest.
  if (hash % 4 == 0) {
    // The header line fills the first block but for `shift` bytes of the input.
    const std::size_t shift = hash / 4 % 4096;
    static const std::string filler(fuzz::kReadBlock, 'h');
    const std::string padded =
        fuzz::WriteScratch("padded.log", {std::string_view(filler).substr(shift + 2), "\r\n", bytes});
    fuzz::FuzzSession b(hash);
    cmd::OpenFiles(*b, SourceFormat::Log, {padded});
    if (!fuzz::SameData(*a, *b)) fuzz::Finding("a read block ending inside the lines changed what was stored");
  }

  fuzz::ShowAndExport(*a, hash);
  return 0;
}
