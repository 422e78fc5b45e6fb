// Decoder log files: any bytes after a header line, read twice, once as they
// are and once placed so that a read block of the line reader ends at a
// varying offset in them. Both reads must store the same; then the views and
// exports of the first.
#include "fuzz_support.h"

namespace {

using namespace vantrel;

// One input in four: a read of 1 MiB costs, and the plain read alone finds the rest.
bool Padded(const fuzz::Input& input) { return input.choice % 4 == 0; }

void Write(const std::filesystem::path& folder, const fuzz::Input& input, bool all) {
  fuzz::WriteFile(fuzz::FileIn(folder, "input.log"), {"h\r\n", input.bytes});
  if (!all && !Padded(input)) return;
  // The header line fills the first block but for `shift` bytes of the input.
  // Its first part is the same from input to input and stays in the file.
  const std::size_t shift = input.choice / 4 % 4096;
  static const std::string filler(fuzz::kReadBlock, 'h');
  const std::string_view kept = std::string_view(filler).substr(0, fuzz::kReadBlock - 4098);
  fuzz::WriteFile(fuzz::FileIn(folder, "padded.log"),
                  {kept, std::string_view(filler).substr(0, 4096 - shift), "\r\n", input.bytes});
}

void Read(const std::filesystem::path& folder, const fuzz::Input& input, fuzz::Sessions& s) {
  cmd::OpenFiles(s[0], SourceFormat::Log, {fuzz::FileIn(folder, "input.log")});
  if (Padded(input)) cmd::OpenFiles(s[1], SourceFormat::Log, {fuzz::FileIn(folder, "padded.log")});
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
