// The page's schematic editor, shared by the binding's parts: the library's editor on the
// circuit of the session the page runs, made afresh for every load.
#pragma once

#include "edit/editor.h"

namespace ovelweb {

// The editor of the current session's circuit; null before the first successful load.
ovel::edit::Editor* CurrentEditor();

}  // namespace ovelweb
