#include "shell/window_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "documents/document_ui.h"
#include "documents/project_document.h"
#include "export/picture_export.h"
#include "l10n/language.h"
#include "schematic/canvas.h"
#include "schematic/schematic_editor.h"
#include "shell/example_list.h"
#include "shell/main_window.h"
#include "shell/recent_files.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

// Answers the open dialog with one given file and leaves every other question (the save
// prompt above all) to the window's own answers.
class ChosenFileUi : public DocumentUi {
 public:
  // The inner answers are held by reference and must outlive this object.
  ChosenFileUi(DocumentUi& inner, QString path) : inner_(inner), path_(std::move(path)) {}
  SaveAnswer AskSave(const QString& text) override { return inner_.AskSave(text); }
  QString ChooseProjectToOpen() override { return path_; }
  QString ChooseProjectToSave() override { return inner_.ChooseProjectToSave(); }
  QString ChooseProgramToOpen() override { return inner_.ChooseProgramToOpen(); }
  QString ChooseProgramToSave(const QString& proposed) override {
    return inner_.ChooseProgramToSave(proposed);
  }
  void ReportError(const QString& text) override { inner_.ReportError(text); }
  bool AskRecover(const QString& text) override { return inner_.AskRecover(text); }

 private:
  DocumentUi& inner_;
  QString path_;
};

// A button's tooltip says what its right click offers, below what the button does.
void AddToTip(QWidget& button, const QString& line) {
  button.setToolTip(button.toolTip().isEmpty() ? line : button.toolTip() + '\n' + line);
}

// A menu that deletes itself once closed.
QMenu* TransientMenu(QWidget* parent) {
  // Callers show the menu with popup(), which returns at once, so it cannot live on the stack. One
  // that is never shown stays until its parent goes.
  auto* menu = new QMenu(parent);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  return menu;
}

}  // namespace

WindowMenus::WindowMenus(TFormOvelSimu& window) : QObject(&window), window_(window) {
  setObjectName(QStringLiteral("WindowMenus"));
  auto* picture = new QAction(&window);
  picture->setObjectName(QStringLiteral("ActionSavePicture"));
  picture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  picture->setShortcutContext(Qt::WindowShortcut);
  connect(picture, &QAction::triggered, this, &WindowMenus::SavePicture);
  // Without being added to a widget the action's shortcut would not work, as no lasting menu holds
  // it.
  window.addAction(picture);

  SchematicCanvas& canvas = window.canvas();
  canvas.setContextMenuPolicy(Qt::CustomContextMenu);
  // The request comes in the canvas's own coordinates. The menu's contents are chosen by viewport
  // coordinates, and popup() wants global ones, hence two separate conversions of the same point.
  connect(&canvas, &QWidget::customContextMenuRequested, this, [this, &canvas](QPoint at) {
    CanvasMenu(canvas.viewport()->mapFrom(&canvas, at))->popup(canvas.mapToGlobal(at));
  });

  if (QPushButton* open = window.buttons().open) {
    open->setContextMenuPolicy(Qt::CustomContextMenu);
    AddToTip(*open, Tr(QT_TRANSLATE_NOOP("ovelapp", "右击:最近打开的文件和示例")));
    connect(open, &QWidget::customContextMenuRequested, this,
            [this, open](QPoint at) { RecentMenu()->popup(open->mapToGlobal(at)); });
  }

  // Save As for the program: the button saves to the program's own file once it has one.
  if (QPushButton* save = window.buttons().saveProgram) {
    save->setContextMenuPolicy(Qt::CustomContextMenu);
    AddToTip(*save, Tr(QT_TRANSLATE_NOOP("ovelapp", "右击:程序另存为")));
    connect(save, &QWidget::customContextMenuRequested, this, [this, save](QPoint at) {
      QMenu* menu = TransientMenu(&window_);
      menu->setObjectName(QStringLiteral("SaveProgramMenu"));
      QAction* saveAs = menu->addAction(Tr(QT_TRANSLATE_NOOP("ovelapp", "程序另存为...")), this,
                                        [this] { window_.program().SaveAs(); });
      saveAs->setObjectName(QStringLiteral("ActionSaveProgramAs"));
      menu->popup(save->mapToGlobal(at));
    });
  }

  // Every project opened or saved under a name goes to the top of the list.
  connect(&window.project(), &ProjectDocument::currentFileChanged, this, [](const QString& path) {
    // An empty path means the project has no file, so there is nothing to list.
    if (!path.isEmpty()) RecentFiles(ProgramSettings()).Add(path);
  });
}

// The point is in viewport coordinates; without one, the actions for what lies under the pointer
// are left out. The menu is returned unshown and the caller pops it up.
QMenu* WindowMenus::CanvasMenu(std::optional<QPoint> at) {
  QMenu* menu = TransientMenu(&window_);
  menu->setObjectName(QStringLiteral("CanvasMenu"));
  if (at) window_.editor().AddContextActions(*menu, *at);
  // On empty canvas (or from the keyboard) the examples are a way to begin.
  SchematicCanvas& canvas = window_.canvas();
  if (!at || (!canvas.ObjectAt(*at) && canvas.WireAt(canvas.ToCanvas(*at)) < 0))
    AddExamplesMenu(*menu);
  QAction* picture = menu->addAction(Tr(QT_TRANSLATE_NOOP("ovelapp", "保存电路图片...")), this,
                                     &WindowMenus::SavePicture);
  picture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  QMenu* recent = menu->addMenu(Tr(QT_TRANSLATE_NOOP("ovelapp", "最近打开的文件")));
  recent->setObjectName(QStringLiteral("RecentMenu"));
  FillRecent(*recent);
  AddLanguageMenu(*menu);
  return menu;
}

QMenu* WindowMenus::RecentMenu() {
  QMenu* menu = TransientMenu(&window_);
  menu->setObjectName(QStringLiteral("RecentMenu"));
  FillRecent(*menu);
  menu->addSeparator();
  AddExamplesMenu(*menu);
  return menu;
}

void WindowMenus::AddExamplesMenu(QMenu& menu) {
  QMenu* examples = menu.addMenu(Tr(QT_TRANSLATE_NOOP("ovelapp", "示例")));
  examples->setObjectName(QStringLiteral("ExamplesMenu"));
  const QDir folder(ExamplesFolder());
  for (const ExampleEntry& e : Examples()) {
    const QString name = QString::fromLatin1(e.name);
    // Examples whose project file is not in the folder are left out, so the menu offers only what
    // can be opened.
    if (!QFileInfo(folder.filePath(name + QStringLiteral(".dps"))).isFile()) continue;
    // A single & in a menu text marks the accelerator and is not shown, so it is doubled to appear
    // as itself. The name is captured by value because it ends with this pass of the loop.
    QAction* a = examples->addAction(
        QStringLiteral("%1  (%2)")
            .arg(Tr(e.description).replace(QLatin1Char('&'), QStringLiteral("&&")), name),
        this, [this, name] { OpenExample(name); });
    a->setObjectName(QStringLiteral("Example_") + name);
  }
  // A disabled entry explains the empty submenu.
  if (examples->isEmpty())
    examples->addAction(Tr(QT_TRANSLATE_NOOP("ovelapp", "(无)")))->setEnabled(false);
}

void WindowMenus::FillRecent(QMenu& menu) {
  // The list is read once for this menu; the entries below keep their own copies of the paths.
  const QStringList files = RecentFiles(ProgramSettings()).files();
  int n = 0;
  for (const QString& file : files) {
    // "&1 blink.dps": the number is the keyboard accelerator, the full path the tooltip.
    QAction* a =
        menu.addAction(QStringLiteral("&%1 %2").arg(++n).arg(QFileInfo(file).fileName().replace(
                           QLatin1Char('&'), QStringLiteral("&&"))),
                       this, [this, file] { OpenRecent(file); });
    a->setToolTip(file);
    a->setStatusTip(file);
  }
  if (files.isEmpty()) {
    menu.addAction(Tr(QT_TRANSLATE_NOOP("ovelapp", "(无)")))->setEnabled(false);
    // Leaves before the clear command is added, as there is nothing to clear.
    return;
  }
  // QMenu does not show its actions' tooltips by default, and the full path is what tells two
  // files of the same name apart.
  menu.setToolTipsVisible(true);
  menu.addSeparator();
  menu.addAction(Tr(QT_TRANSLATE_NOOP("ovelapp", "清除列表")), this,
                 [] { RecentFiles(ProgramSettings()).Clear(); });
}

void WindowMenus::AddLanguageMenu(QMenu& menu) {
  using ovel::l10n::Language;
  QMenu* languages =
      menu.addMenu(Tr(QT_TRANSLATE_NOOP("ovelapp", "语言")) + QStringLiteral(" / Language"));
  languages->setObjectName(QStringLiteral("LanguageMenu"));
  // An action group is exclusive by default, so one language is checked at a time. The submenu
  // owns the group and takes it along when it is deleted.
  auto* group = new QActionGroup(languages);
  // The language in effect: the title reads differently once a translation is installed.
  const Language current =
      Tr(kAppTitle) == QString::fromUtf8(kAppTitle) ? Language::Chinese : Language::English;
  for (const auto& [language, name] : {std::pair{Language::Chinese, QStringLiteral("中文")},
                                       std::pair{Language::English, QStringLiteral("English")}}) {
    QAction* a = languages->addAction(name);
    a->setCheckable(true);
    a->setChecked(language == current);
    group->addAction(a);
    // The explicit copy is there because capturing a structured binding by its bare name is not
    // allowed before C++20.
    connect(a, &QAction::triggered, this, [this, language = language] {
      ovel::l10n::KeepLanguage(ProgramSettings(), language);
      // The running interface keeps its language, so the notice is written in the chosen one
      // instead of going through Tr(); only its title is in the current language.
      QMessageBox::information(
          &window_, Tr(kPromptTitle),
          language == Language::English
              ? QStringLiteral("The interface will be in English from the next start.")
              : QStringLiteral("下次启动时界面为中文。"));
    });
  }
}

void WindowMenus::OpenRecent(const QString& path) {
  // An entry is dropped only when its file is not there. Answering the save prompt with cancel
  // keeps it, since OpenChosen returns true in that case too.
  if (!OpenChosen(path)) RecentFiles(ProgramSettings()).Remove(path);
}

void WindowMenus::OpenExample(const QString& name) {
  // A copy: the examples' own files (in the build or installed, maybe read-only) are
  // never written over by a save.
  const QString path = QDir(ExamplesFolder()).filePath(name + QStringLiteral(".dps"));
  if (IsThere(path)) window_.project().OpenCopy(path);
}

bool WindowMenus::IsThere(const QString& path) {
  if (QFileInfo(path).isFile()) return true;
  window_.documentUi().ReportError(
      Tr(QT_TRANSLATE_NOOP("ovelapp", "找不到单片机仿真文件:\n%1")).arg(path));
  return false;
}

bool WindowMenus::OpenChosen(const QString& path) {
  // Checked first, so that nobody is asked about unsaved work for a file that cannot be opened.
  if (!IsThere(path)) return false;
  DocumentUi& normal = window_.documentUi();
  ChosenFileUi chosen(normal, path);
  // Open() runs as if from the button, save prompt included, but its file question is answered
  // with path. The window's own answers must be back in place before chosen goes out of scope.
  window_.SetDocumentUi(chosen);
  window_.project().Open();
  window_.SetDocumentUi(normal);
  // Means that the file was there and Open() was run, not that the project was loaded.
  return true;
}

void WindowMenus::SavePicture() {
  SavePictureInteractively(window_, window_.simulator().circuit());
}

}  // namespace ovelapp
