#pragma once
// Steps that every reader shares.
#include <functional>
#include <string>
#include <string_view>

#include "state/errors.h"
#include "state/session.h"

namespace vantrel {

// Records, sets and the day pick emptied, then the StoreCleared event (the
// quality collector empties itself on it): what every reset before a load does.
void ClearForLoad(Session& session);
// The file is finished: its event, then NothingDecoded when the store holds
// no record, and the note of refused records.
void FinishLoad(Session& session, std::string_view noTelemetryText);
// One file of a load: FileStarted and the reader's start and stop events
// around body, then FinishLoad. An error raised by body ends the file with
// OpenFailed; what was decoded before stays. Returns false then.
bool ReadFileWith(Session& session, const std::string& path, std::string_view noTelemetryText,
                  const std::function<void()>& body);

}  // namespace vantrel
