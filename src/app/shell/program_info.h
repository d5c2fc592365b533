// --help and --version of the desktop program. They are answered before the window system
// starts, so both work in a terminal without a display.
#pragma once

namespace ovelapp {

// True when the command line asks for help or the version: the answer has been printed on
// standard output and `exitCode` says how to leave.
bool AnswerInfoOptions(int argc, char** argv, int& exitCode);

}  // namespace ovelapp
