// "Show Raw Values" after a binary load: the second satellite's frames of any
// bytes, then the views (in raw mode) and exports.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::uint32_t hash = fuzz::InputHash(data, size);
  const std::string path =
      fuzz::WriteScratch("input.vantrelbin", {std::string_view(reinterpret_cast<const char*>(data), size)});
  fuzz::FuzzSession s(hash);
  cmd::OpenFiles(*s, SourceFormat::Binary, {path});
  cmd::ShowRawValues(*s);
  fuzz::ShowAndExport(*s, hash);
  return 0;
}
