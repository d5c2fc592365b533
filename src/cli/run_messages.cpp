// Prints every line added to the message pane as it appears, one per line.
#include <iostream>

#include "session.h"

namespace ovelcli {
namespace {

class MessagePrinter : public ovel::RunListener {
 public:
  void MessageAdded(const std::string& line) override { std::cout << line << '\n' << std::flush; }
};

}  // namespace

void AddMessagePrinting() {
  auto printer = std::make_shared<MessagePrinter>();
  RunHooks hooks;
  hooks.start = [printer](Session& s, std::string&) {
    s.run.SetListener(printer.get());
    return true;
  };
  RegisterRunHooks(std::move(hooks));
}

}  // namespace ovelcli
