// The day filter on a decoder log of any bytes: one of the days the load
// found (or a day no line has), then the views and exports.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint32_t hash = fuzz::InputHash(data, size);
  const std::string path = fuzz::WriteScratch("input.log", {"h\r\n", bytes});
  fuzz::FuzzSession s(hash);
  cmd::OpenFiles(*s, SourceFormat::Log, {path});

  const std::vector<std::string>& days = (*s).view.dayList.items();
  cmd::ChooseDay(*s, days.empty() ? "2026-03-14" : days[hash % days.size()]);
  fuzz::ShowAndExport(*s, hash);
  return 0;
}
