// The day filter on a decoder log of any bytes: one of the days the load
// found (or a day no line has), then the views and exports.
#include "fuzz_support.h"

namespace {

using namespace vantrel;

void Write(const std::filesystem::path& folder, const fuzz::Input& input, bool) {
  fuzz::WriteFile(fuzz::FileIn(folder, "input.log"), {"h\r\n", input.bytes});
}

void Read(const std::filesystem::path& folder, const fuzz::Input& input, fuzz::Sessions& s) {
  cmd::OpenFiles(s[0], SourceFormat::Log, {fuzz::FileIn(folder, "input.log")});
  const std::vector<std::string>& days = s[0].view.dayList.items();
  cmd::ChooseDay(s[0], days.empty() ? "2026-03-14" : days[input.choice % days.size()]);
}

void After(const fuzz::Input& input, fuzz::Sessions& s) { fuzz::ShowAndExport(s[0], input.choice); }

const fuzz::Target kTarget{Write, Read, After};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return fuzz::Initialize(argc, argv, &kTarget); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(kTarget, data, size);
}
