// The main window's toolbar buttons, held by what they do rather than looked up by name.
#pragma once

#include <QPushButton>
#include <array>

namespace ovelapp {

// The toolbar's buttons, left to right.
struct ToolbarButtons {
  QPushButton* run = nullptr;          // "运行"
  QPushButton* pause = nullptr;        // "暂停"
  QPushButton* resume = nullptr;       // "继续"
  QPushButton* stop = nullptr;         // "停止"
  QPushButton* newProject = nullptr;   // "新建"
  QPushButton* open = nullptr;         // "打开"
  QPushButton* save = nullptr;         // "保存"
  QPushButton* saveAs = nullptr;       // "另存"
  QPushButton* exit = nullptr;         // "退出"
  QPushButton* openProgram = nullptr;  // "打开程序"
  QPushButton* saveProgram = nullptr;  // "保存程序"

  std::array<QPushButton*, 11> all() const {
    return {run,  pause,  resume, stop,        newProject, open,
            save, saveAs, exit,   openProgram, saveProgram};
  }
};

}  // namespace ovelapp
