#pragma once
// The kinds of recording the program reads. The readers and the table of
// formats are in sources/recording_formats.h.

namespace vantrel {

enum class SourceFormat { Binary, Log, Satnogs };

}  // namespace vantrel
