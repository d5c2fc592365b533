// --break LINE (repeatable): the run pauses before program line LINE executes, each time
// it arrives there, as the desktop program's breakpoints do.
#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "runner_parts.h"
#include "session.h"

namespace ovelcli {

void AddBreakpoints() {
  auto lines = std::make_shared<std::vector<int32_t>>();
  RunHooks hooks;
  hooks.addOptions = [lines](CLI::App& run) {
    run.add_option("--break", *lines, "pause before program line LINE executes (repeatable)")
        ->type_name("LINE");
  };
  hooks.start = [lines](Session& s, std::string&) {
    s.run.breakpoints().Set(*lines);
    return true;
  };
  RegisterRunHooks(std::move(hooks));
}

}  // namespace ovelcli
