// The session the page runs, shared by the binding's parts.
#pragma once

#include "session.h"

namespace ovelweb {

// The run the page shows; null before the first successful load.
ovelcli::Session* CurrentSession();
// Counts the loads: what points into a session is valid only while this stays the same.
unsigned SessionGeneration();
// The message pane is given the run's messages afresh (after a move through the history).
void ShowMessagesAgain();

}  // namespace ovelweb
