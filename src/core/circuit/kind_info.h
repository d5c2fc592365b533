// What one component kind is, in one value: its catalogue row (class name, codes, body
// size, pins), its palette items, a one-line description and how to build one. Each kind
// keeps its descriptor beside its class (the class's static `kKind`); the registry of
// kinds (kinds/registry.h) lists them. How the kind is worked by hand and which state
// fields it shows are the class's own virtual functions (HandOperated, DumpState); its
// picture is registered with the painters.
#pragma once

#include <memory>
#include <span>

#include "circuit/catalogue.h"

namespace ovel {

class Component;

// Marks a text of the interface that the desktop program translates: the value is the
// text itself; lupdate collects it under the context given.
#define OVEL_TRANSLATE_NOOP(context, text) text

struct KindInfo {
  KindSpec row;
  // The kind's palette items. Built-in items carry their fixed slot; a kind added from
  // outside the built-in list gives -1 and is given the next free slots.
  std::span<const PaletteItem> palette;
  // One line on what the part does, in Chinese; marked with OVEL_TRANSLATE_NOOP.
  const char* description;
  std::unique_ptr<Component> (*make)();
};

// Makes a built-in kind known: written once, on the line after the kind's descriptor, at
// the start of the line and inside namespace ovel. The build collects these lines from the
// library's sources into the list of built-in kinds (kinds/builtin_kinds.cpp), so a new
// kind needs no line in any other file.
#define OVEL_BUILTIN_KIND(Class)                      \
  const ::ovel::KindInfo& OvelBuiltinKind_##Class() { \
    return Class::kKind;                              \
  }

template <typename T>
std::unique_ptr<Component> MakeComponent() {
  return std::make_unique<T>();
}

}  // namespace ovel
