#pragma once

#include <QString>

namespace kt350 {

struct ProgramState;

// Enqueues one command for the instrument: frames the text as a telegram and appends a new
// order (status 0, not yet sent) to state.OrderQueue. Never fails, never blocks; may be
// called from any event handler, also from inside a reply handler.
void AddOrder(ProgramState &state, int sender, const QString &text, int tag = 0);

// Whether an order of `sender` for `command` (e.g. "GID") is queued and not yet written once.
bool HasUnsentOrder(const ProgramState &state, int sender, const QString &command);
// Whether an order of `sender` is queued that has not ended yet (to be sent, or waiting for its
// reply).
bool HasPendingOrder(const ProgramState &state, int sender);

} // namespace kt350
