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
  // What of the file the circuit does not hold as it was written (a position that is not
  // a whole number, a wire end that names no pin, an element or attribute not read), one
  // line each with the file's name and the line: to be shown to the user, since a save
  // would not write it back.
  std::vector<std::string> notes;
};

// The largest project file read (the page has the same limit): a circuit of every palette
// item many times over is a fraction of it, and the parser holds several times the
// file's size.
inline constexpr size_t kMaxProjectBytes = 4u << 20;
// The largest program text read: far more than any program for the board.
inline constexpr size_t kMaxProgramBytes = 1u << 20;

struct ProjectError {
  std::string message;  // names the file and the reason
};

// Parses project text into a new circuit. `name` is used in messages. Returns false (and
// fills error) when the text is not well-formed XML, is larger than kMaxProjectBytes, or
// has a component record the reader cannot make (an unknown kind or instance): leaving
// it out would move every wire after it onto another component.
bool ParseProject(std::string_view text, std::string_view name, LoadedProject& out,
                  ProjectError& error);

// Reads and parses a project file.
bool ReadProjectFile(const std::string& path, LoadedProject& out, ProjectError& error);

// Writes text to path through a temporary file in the same folder that is renamed over
// the target, so a failed write leaves the old file as it was.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

// Reads a whole file of at most maxBytes; false with a reason when it cannot be read. Only
// a regular file is read: a FIFO or a device could block for ever or never end. `what`
// names the file's kind in the message of one too large ("a project").
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error,
                   size_t maxBytes = kMaxProjectBytes, const char* what = "reading");

// The message for a file larger than maxBytes.
std::string TooLarge(size_t maxBytes, const char* what);

}  // namespace ovel
