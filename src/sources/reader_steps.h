#pragma once
// Steps that every reader shares.
#include <functional>
#include <string>

#include "state/errors.h"
#include "state/session.h"

namespace vantrel {

// Records, sets, the quality collector's notes and the day pick emptied,
// then the StoreCleared event: what every reset before a load does.
void ClearForLoad(Session& session);
// The file is finished: its event, then the "no telemetry" message when the
// store holds no record, and the note of refused records.
void FinishLoad(Session& session, const std::string& noTelemetryText);
// "Open Error" naming the file, with the error's number and description.
void ShowOpenError(Session& session, const std::string& path, const VantrelError& error);
// One file of a load, begun in the quality collector: the reader's start and
// stop events around body, then
// FinishLoad. An error raised by body ends the file with ShowOpenError; what
// was decoded before stays. Returns false then.
bool ReadFileWith(Session& session, const std::string& path, const std::string& noTelemetryText,
                  const std::function<void()>& body);

}  // namespace vantrel
