// The examples that come with the program, each with one line on what it shows, and the
// folder they are found in: share/ovelsimu/examples beside the program (built or installed).
#pragma once

#include <QString>
#include <vector>

namespace ovelapp {

struct ExampleEntry {
  const char* name;         // NAME.dps (and NAME.txt when it has a program)
  const char* description;  // marked for translation
};

// Every example, in the order a newcomer meets them.
const std::vector<ExampleEntry>& Examples();

// The folder holding the examples.
QString ExamplesFolder();

}  // namespace ovelapp
