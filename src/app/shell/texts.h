// The program's own texts that more than one part of the window uses.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace ovelapp {

// The interface is written with its Chinese texts; Tr() shows one in the chosen language
// (as written in the Chinese interface). Texts kept in constants are marked where they are
// declared, with QT_TRANSLATE_NOOP("ovelapp", ...), so that lupdate collects them.
inline QString Tr(const char* text) {
  return QCoreApplication::translate("ovelapp", text);
}

inline constexpr const char* kAppTitle = QT_TRANSLATE_NOOP("ovelapp", "Ovel单片机仿真 V3.0版");
// Whether the interface speaks English (a translation of the title is installed).
inline bool InterfaceIsEnglish() {
  return Tr(kAppTitle) != QString::fromUtf8(kAppTitle);
}

inline constexpr const char* kPromptTitle = QT_TRANSLATE_NOOP("ovelapp", "系统提示");

// Texts that hold a CR LF between two lines, as the form stores them. Widgets
// break lines at LF, so they get the text through DisplayLines().
inline constexpr const char* kOpenProgramCaption =
    QT_TRANSLATE_NOOP("ovelapp", "打开\r\nVUDORUZER");
inline constexpr const char* kSaveProgramCaption =
    QT_TRANSLATE_NOOP("ovelapp", "保存\r\nVUDORUZER");

}  // namespace ovelapp
