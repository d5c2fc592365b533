// Project files (.dps): the writer emits the exact text layout; the reader builds a
// complete new circuit before anything replaces the current one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit.h"

namespace ovel {

// How the bytes of a project file hold its characters. Every written element is plain
// ASCII, so any 8-bit encoding (ISO-8859-1, UTF-8, GB18030, ...) writes the body alike and
// only the prolog's own bytes differ; UTF-16 files are held as UTF-8 in memory.
enum class TextEncoding { EightBit, Utf16LE, Utf16BE };

// What stands before the root element: the declaration, comments and processing
// instructions, kept as the bytes that were read (line ends as CR LF) and written back
// in front of the root, in the encoding the declaration names.
struct Prolog {
  static constexpr const char* kDefaultDeclaration =
      R"(<?xml version="1.0" encoding="iso-8859-1"?>)";
  std::string text = std::string(kDefaultDeclaration) + "\r\n";
  TextEncoding encoding = TextEncoding::EightBit;
};

// The circuit as project text, every line ending in CR LF.
std::string WriteProjectXml(const Circuit& circuit, const Prolog& prolog = {});

struct LoadedProject {
  std::unique_ptr<Circuit> circuit;
  Prolog prolog;
};

struct ProjectError {
  std::string message;  // names the file and the reason
};

// Parses project text into a new circuit. `name` is used in error messages.
// Returns false (and fills error) when the text is not well-formed XML.
bool ParseProject(std::string_view text, std::string_view name, LoadedProject& out,
                  ProjectError& error);

// Reads and parses a project file.
bool ReadProjectFile(const std::string& path, LoadedProject& out, ProjectError& error);

// Writes text to path through a temporary file in the same folder that is renamed over
// the target, so a failed write leaves the old file as it was.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

// Reads a whole file; false with a reason when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);

}  // namespace ovel
