// Binary frame files: any bytes as a recording, then the views and exports.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::uint32_t hash = fuzz::InputHash(data, size);
  const std::string path =
      fuzz::WriteScratch("input.vantrelbin", {std::string_view(reinterpret_cast<const char*>(data), size)});
  fuzz::FuzzSession s(hash);
  cmd::OpenFiles(*s, SourceFormat::Binary, {path});
  fuzz::ShowAndExport(*s, hash);
  return 0;
}
