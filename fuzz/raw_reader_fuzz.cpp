// "Show Raw Values" after a binary load: the second satellite's frames of any
// bytes, then the views (in raw mode) and exports.
#include "fuzz_support.h"
#include "sources/batch.h"
#include "sources/raw_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::string path =
      fuzz::WriteScratch("input.vantrelbin", {std::string_view(reinterpret_cast<const char*>(data), size)});
  fuzz::FuzzSession s;
  LoadChosenFiles(*s, SourceFormat::Binary, {path});
  LoadRawFrames(*s);
  fuzz::ShowAndExport(*s, fuzz::InputHash(data, size));
  return 0;
}
