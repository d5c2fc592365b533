// Captions of fixed-size buttons that must fit their button: the font shrinks (down to a
// still readable size) and then narrows until the widest line fits, instead of being cut
// off at both ends.
#pragma once

class QPushButton;

namespace ovelapp {

void FitCaption(QPushButton& button);

}  // namespace ovelapp
