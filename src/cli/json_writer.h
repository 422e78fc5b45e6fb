#pragma once
#include <cstdio>

#include "state/session.h"

namespace vantrel::cli {

// The store as JSON Lines: records, WOD sets, HRD sets, then the fitter
// messages. Numbers in their shortest form that reads back to the same double.
void WriteJson(std::FILE* out, const Session& session);

}  // namespace vantrel::cli
