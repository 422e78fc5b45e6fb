// SatNOGS files: any bytes, read twice, once followed by a short line and once
// by a long one, so that the first block of the backwards line reader ends at
// a varying offset in them. The extra line is passed over (no frame of the
// first satellite), so both reads must store the same; then the views and
// exports of the first.
#include "fuzz_support.h"

namespace {

using namespace vantrel;

// One input in eight: its padded file is written whole (its filler comes after
// the input) and read, 1 MiB each time; the plain read alone finds the rest.
bool Padded(const fuzz::Input& input) { return input.choice % 8 == 0; }

void Write(const std::filesystem::path& folder, const fuzz::Input& input, bool all) {
  static const std::string shortLine(24, 'x');
  fuzz::WriteFile(fuzz::FileIn(folder, "input.csv"), {input.bytes, "\r\n", shortLine, "\r\n"});
  if (!all && !Padded(input)) return;
  // The last line and its line end fill the first block but for `shift` bytes.
  const std::size_t shift = input.choice / 8 % 4096;
  static const std::string filler(fuzz::kReadBlock, 'x');
  fuzz::WriteFile(fuzz::FileIn(folder, "padded.csv"),
                  {input.bytes, "\r\n", std::string_view(filler).substr(shift + 1), "\r\n"});
}

void Read(const std::filesystem::path& folder, const fuzz::Input& input, fuzz::Sessions& s) {
  cmd::OpenFiles(s[0], SourceFormat::Satnogs, {fuzz::FileIn(folder, "input.csv")});
  if (Padded(input)) cmd::OpenFiles(s[1], SourceFormat::Satnogs, {fuzz::FileIn(folder, "padded.csv")});
}

void After(const fuzz::Input& input, fuzz::Sessions& s) {
  if (Padded(input) && !fuzz::SameData(s[0], s[1]))
    fuzz::Finding("a read block ending inside the lines changed what was stored");
  fuzz::ShowAndExport(s[0], input.choice);
}

const fuzz::Target kTarget{Write, Read, After};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return fuzz::Initialize(argc, argv, &kTarget); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(kTarget, data, size);
}
