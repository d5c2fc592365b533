/*
 * Asks for a file name, settles the picture format from it and writes the circuit at scale 1.0.
 * The dialog's answer passes through PictureFileName first, so the writer gets a name with a known
 * extension.
 */
#include "export/picture_export.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "dialogs/file_folders.h"
#include "export/schematic_picture.h"
#include "shell/recent_files.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

const char* const kPngFilter = QT_TRANSLATE_NOOP("ovelapp", "PNG图片(*.png)");
const char* const kSvgFilter = QT_TRANSLATE_NOOP("ovelapp", "SVG矢量图(*.svg)");

}  // namespace

QString PictureFileName(const QString& chosen, const QString& selectedFilter) {
  // An empty name means the dialog was cancelled and must stay empty, or ".png" would be written.
  if (chosen.isEmpty() || PictureFormatFor(chosen)) return chosen;
  // With the SVG filter "board" becomes "board.svg"; "board.v2" has no known extension and becomes
  // "board.v2.svg".
  const bool svg = selectedFilter.contains(QStringLiteral("*.svg"));
  return chosen + (svg ? QStringLiteral(".svg") : QStringLiteral(".png"));
}

void SavePictureInteractively(QWidget& parent, ovel::Circuit& circuit) {
  QString filter;
  const QString chosen =
      QFileDialog::getSaveFileName(&parent, Tr(QT_TRANSLATE_NOOP("ovelapp", "保存电路图片")),
                                   StartFolder(ProgramSettings(), FileKind::Picture),
                                   Tr(kPngFilter) + QStringLiteral(";;") + Tr(kSvgFilter), &filter);
  RememberFolder(ProgramSettings(), FileKind::Picture, chosen);
  const QString path = PictureFileName(chosen, filter);
  if (path.isEmpty()) return;
  QString error;
  // The format has a value here: a non-empty name from PictureFileName ends in .png or .svg.
  if (!WriteSchematicPicture(circuit, path, *PictureFormatFor(path), 1.0, error))
    QMessageBox::critical(&parent, Tr(kPromptTitle),
                          Tr(QT_TRANSLATE_NOOP("ovelapp", "无法保存电路图片:\n%1")).arg(error));
}

}  // namespace ovelapp
