// Binary frame files: any bytes as a recording, then the views and exports.
#include "fuzz_support.h"
#include "sources/batch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::string path =
      fuzz::WriteScratch("input.vantrelbin", {std::string_view(reinterpret_cast<const char*>(data), size)});
  fuzz::FuzzSession s;
  LoadChosenFiles(*s, SourceFormat::Binary, {path});
  fuzz::ShowAndExport(*s, fuzz::InputHash(data, size));
  return 0;
}
