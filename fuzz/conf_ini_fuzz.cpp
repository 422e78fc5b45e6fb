// conf.ini: any bytes as the settings file, parsed alone and read at start-up.
#include "commands/conf_ini.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ConfIniSettings settings = ParseConfIni(bytes);
  // A reading that stopped early says where; an empty file has nothing to say.
  if (size == 0 && (settings.imagePath || settings.screenshot || !settings.error.empty())) __builtin_trap();

  fuzz::WriteScratch("conf.ini", {bytes});
  static fuzz::Sessions sessions(fuzz::SessionKind::New, false);
  sessions.NextInput(0);
  const Session& s = sessions[0];  // start-up reads the file
  if (s.imagePath != settings.imagePath.value_or(s.imagePath)) __builtin_trap();
  sessions.EndInput();
  return 0;
}
