// Binary frame files: any bytes as a recording, then the views and exports.
#include "fuzz_support.h"

namespace {

using namespace vantrel;

// The whole input is the file; the `all` flag changes nothing, since every choice reads this one
// file.
void Write(const std::filesystem::path& folder, const fuzz::Input& input, bool) {
  fuzz::WriteFile(fuzz::FileIn(folder, "input.vantrelbin"), {input.bytes});
}

// Only session 0 is used, and the count of unreadable files is not checked.
void Read(const std::filesystem::path& folder, const fuzz::Input&, fuzz::Sessions& s) {
  cmd::OpenFiles(s[0], SourceFormat::Binary, {fuzz::FileIn(folder, "input.vantrelbin")});
}

// The choice picks whether views run (one input in 16) and exports (one in 64 of those).
void After(const fuzz::Input& input, fuzz::Sessions& s) { fuzz::ShowAndExport(s[0], input.choice); }

const fuzz::Target kTarget{Write, Read, After};

}  // namespace

// Takes -reader_loop and -check_reuse off the command line before libFuzzer reads it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return fuzz::Initialize(argc, argv, &kTarget); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(kTarget, data, size);
}
