// --break LINE (repeatable): the run pauses before program line LINE executes, each time
// it arrives there, as the desktop program's breakpoints do.
#include <CLI/CLI.hpp>
#include <vector>

#include "session.h"

namespace ovelcli {
namespace {

std::vector<int32_t>& BreakLines() {
  static std::vector<int32_t> lines;
  return lines;
}

const HooksRegistrar kBreakpoints(RunHooks{
    .addOptions =
        [](CLI::App& run) {
          run.add_option("--break", BreakLines(),
                         "pause before program line LINE executes (repeatable)")
              ->type_name("LINE");
        },
    .start =
        [](Session& s, std::string&) {
          s.run.breakpoints().Set(BreakLines());
          return true;
        },
    .afterTick = nullptr,
    .finish = nullptr,
});

}  // namespace
}  // namespace ovelcli
