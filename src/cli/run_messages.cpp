// Prints every line added to the message pane as it appears, one per line.
#include <iostream>

#include "session.h"

namespace ovelcli {
namespace {

class MessagePrinter : public ovel::RunListener {
 public:
  void MessageAdded(const std::string& line) override { std::cout << line << '\n' << std::flush; }
};

MessagePrinter printer;

RunHooks PrintMessages() {
  RunHooks hooks;
  hooks.start = [](Session& s, std::string&) {
    s.run.SetListener(&printer);
    return true;
  };
  return hooks;
}
const HooksRegistrar kPrintMessages(PrintMessages());

}  // namespace
}  // namespace ovelcli
