// The session the page runs, shared by the binding's parts.
#pragma once

#include "session.h"

namespace ovelweb {

// The run the page shows; null before the first successful load.
ovelcli::Session* CurrentSession();

}  // namespace ovelweb
