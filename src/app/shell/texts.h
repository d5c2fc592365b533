// The program's own texts that more than one part of the window uses.
#pragma once

namespace ovelapp {

inline constexpr const char* kAppTitle = "Ovel单片机仿真 V3.0版";
inline constexpr const char* kPromptTitle = "系统提示";

// Texts that hold a CR LF between two lines, as the form stores them. Widgets
// break lines at LF, so they get the text through DisplayLines().
inline constexpr const char* kOpenProgramCaption = "打开\r\nVUDORUZER";
inline constexpr const char* kSaveProgramCaption = "保存\r\nVUDORUZER";

}  // namespace ovelapp
