// Font set-up at start: the drawings and dialogs ask for "宋体", which fontconfig does
// not resolve by that name.
#pragma once

namespace ovelapp {

void InstallFontSubstitutions();

}  // namespace ovelapp
