// The window's menus beyond the described form: the canvas's context menu (picture of the
// schematic, recent projects, the examples on empty canvas, language), the 打开 button's
// menu of recent projects and examples (on a right click, so that a plain click still opens
// as before), the program's Save As on 保存VUDORUZER's right click and the Ctrl+E shortcut.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <optional>

class QMenu;

namespace ovelapp {

class TFormOvelSimu;

class WindowMenus : public QObject {
  Q_OBJECT
 public:
  explicit WindowMenus(TFormOvelSimu& window);

  // Menus as they would pop up now (tests look into them); the canvas's starts with what
  // can be done to the thing under `at` (a point of the canvas's viewport).
  QMenu* CanvasMenu(std::optional<QPoint> at = std::nullopt);
  QMenu* RecentMenu();

  // Opens a listed project the way 打开 does (asking first to save a modified one); a file
  // that is gone is reported and taken off the list.
  void OpenRecent(const QString& path);
  // Opens an example (NAME.dps with its NAME.txt) as an untitled copy, asking first to
  // save unsaved work: a save asks for a name rather than writing over the example.
  void OpenExample(const QString& name);
  void SavePicture();

 private:
  void FillRecent(QMenu& menu);
  void AddExamplesMenu(QMenu& menu);
  // Opens a file through 打开's questions, as if the open dialog had chosen it; a file
  // that is not there is reported (false).
  bool OpenChosen(const QString& path);
  // True when the file is there; otherwise reports it.
  bool IsThere(const QString& path);
  void AddLanguageMenu(QMenu& menu);

  TFormOvelSimu& window_;
};

}  // namespace ovelapp
