/*
 * Turns a program read-out into a two-column tree of named sections. The constructor builds the
 * sections once and keeps pointers to them; each later Show rewrites the second column of the
 * sections and brings their child rows in line through SetChildren. Value reads the same tree back
 * by row name, so it returns what is displayed, not what the program holds at that moment.
 */
#include "monitor/monitor_panel.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "shell/texts.h"

namespace ovelapp {
namespace {

// These macros only mark the texts for translation; Tr looks them up when they are used. The
// numbered places are filled after translation, so a translation may reorder them but must keep
// them.
constexpr const char* kMonitorTitle = QT_TRANSLATE_NOOP("ovelapp", "监视");
constexpr const char* kNextLine = QT_TRANSLATE_NOOP("ovelapp", "当前行");
constexpr const char* kVariables = QT_TRANSLATE_NOOP("ovelapp", "变量");
constexpr const char* kReturnStack = QT_TRANSLATE_NOOP("ovelapp", "返回栈");
constexpr const char* kLoops = QT_TRANSLATE_NOOP("ovelapp", "FOR 循环");
constexpr const char* kTimed = QT_TRANSLATE_NOOP("ovelapp", "定时动作");
constexpr const char* kKeyShift = QT_TRANSLATE_NOOP("ovelapp", "音调偏移");
constexpr const char* kPins = QT_TRANSLATE_NOOP("ovelapp", "引脚");
constexpr const char* kNone = QT_TRANSLATE_NOOP("ovelapp", "无");
constexpr const char* kAtBreakpoint = QT_TRANSLATE_NOOP("ovelapp", "%1 (断点)");
constexpr const char* kLoopText = QT_TRANSLATE_NOOP("ovelapp", "%1 到 %2, 行 %3");
constexpr const char* kTimedText = QT_TRANSLATE_NOOP("ovelapp", "%1, 剩 %2");
constexpr const char* kDepth = QT_TRANSLATE_NOOP("ovelapp", "深度 %1");

// What a pin does, in words rather than the port kind's code name.
QString PinKindText(ovel::PortKind kind) {
  // Indexed by the numeric value of the port kind, so the order here must follow the enum. If the
  // count grows without a new text, the last entries become null pointers.
  static constexpr const char* kTexts[ovel::kPortKindCount] = {
      QT_TRANSLATE_NOOP("ovelapp", "模拟输入"),    QT_TRANSLATE_NOOP("ovelapp", "模拟输出"),
      QT_TRANSLATE_NOOP("ovelapp", "数字输入"),    QT_TRANSLATE_NOOP("ovelapp", "数字输出"),
      QT_TRANSLATE_NOOP("ovelapp", "双向"),        QT_TRANSLATE_NOOP("ovelapp", "开关"),
      QT_TRANSLATE_NOOP("ovelapp", "舵机PWM输入"), QT_TRANSLATE_NOOP("ovelapp", "舵机PWM输出"),
      QT_TRANSLATE_NOOP("ovelapp", "电机PWM输入"), QT_TRANSLATE_NOOP("ovelapp", "电机PWM输出"),
      QT_TRANSLATE_NOOP("ovelapp", "示波器输入")};
  const auto i = static_cast<unsigned>(kind);
  // The cast to unsigned makes a negative value very large, so this one comparison catches values
  // off both ends.
  return i < ovel::kPortKindCount ? Tr(kTexts[i]) : QStringLiteral("?");
}

}  // namespace

// The tool flag makes this a floating window of its own even though it has a parent; without it
// the panel would be drawn inside the parent.
MonitorPanel::MonitorPanel(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("MonitorPanel"));
  setWindowTitle(Tr(kMonitorTitle));
  resize(300, 520);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tree_ = new QTreeWidget(this);
  tree_->setColumnCount(2);
  tree_->header()->hide();
  tree_->setRootIsDecorated(true);
  // The view may take one row's height for all of them, which holds as long as every row is a
  // single line in a similar font.
  tree_->setUniformRowHeights(true);
  layout->addWidget(tree_);
  // The order of these calls is the order on screen, and also the order in which Value searches.
  // Variables come before loops, so asking for "I" gives the variable and not a running FOR loop
  // over I.
  line_ = Section(kNextLine);
  timed_ = Section(kTimed);
  keyShift_ = Section(kKeyShift);
  variables_ = Section(kVariables);
  returns_ = Section(kReturnStack);
  loops_ = Section(kLoops);
  pins_ = Section(kPins);
  QList<QPair<QString, QString>> vars;
  // Fills in all 26 letters at once, so the panel has its variable rows before the first read-out
  // arrives.
  for (char c = 'A'; c <= 'Z'; ++c) vars.push_back({QString(QLatin1Char(c)), QStringLiteral("0")});
  SetChildren(variables_, vars);
  // The long pin list stays folded until asked for.
  for (QTreeWidgetItem* open : {variables_, returns_, loops_}) open->setExpanded(true);
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

// The tree owns the item through its constructor; the members keep plain pointers. The translated
// title is also the name by which Value finds the section.
QTreeWidgetItem* MonitorPanel::Section(const char* title) {
  auto* item = new QTreeWidgetItem(tree_, {Tr(title), QString()});
  QFont f = item->font(0);
  f.setBold(true);
  item->setFont(0, f);
  return item;
}

void MonitorPanel::SetChildren(QTreeWidgetItem* section,
                               const QList<QPair<QString, QString>>& rows) {
  // Rows are reused: a refresh once a frame only changes texts.
  while (section->childCount() > rows.size()) delete section->takeChild(section->childCount() - 1);
  for (int i = 0; i < rows.size(); ++i) {
    // Constructing an item with the section as parent appends it, so the new row lands at index i.
    // Going from one row to three reuses row 0 and adds rows 1 and 2.
    QTreeWidgetItem* child =
        i < section->childCount() ? section->child(i) : new QTreeWidgetItem(section);
    if (child->text(0) != rows[i].first) child->setText(0, rows[i].first);
    if (child->text(1) != rows[i].second) child->setText(1, rows[i].second);
  }
}

void MonitorPanel::Show(const ovel::ProgramWatch& w, std::optional<int32_t> breakLine) {
  QString line = w.shownRow >= 0 ? QString::number(w.shownLine) : Tr(kNone);
  if (breakLine) line = Tr(kAtBreakpoint).arg(*breakLine);
  line_->setText(1, line);
  timed_->setText(
      1,
      w.timed.active
          ? Tr(kTimedText).arg(QString::fromLatin1(TimedKindName(w.timed.kind))).arg(w.timed.count)
          : Tr(kNone));
  keyShift_->setText(1, QString::number(w.keyShift));

  QList<QPair<QString, QString>> rows;
  // Index 0 is A and index 25 is Z, in the same order as the constructor's rows, so the items are
  // reused and only values change.
  for (int i = 0; i < 26; ++i)
    rows.push_back({QString(QLatin1Char(static_cast<char>('A' + i))),
                    QString::number(w.variables[static_cast<size_t>(i)])});
  SetChildren(variables_, rows);

  rows.clear();
  for (size_t i = 0; i < w.returnStack.size(); ++i)
    rows.push_back({QString::number(i), QString::number(w.returnStack[i])});
  SetChildren(returns_, rows);
  // The depth is the read-out's own figure, not a count of the rows above.
  returns_->setText(1, Tr(kDepth).arg(w.returnDepth));

  rows.clear();
  for (const ovel::WatchedLoop& l : w.loops)
    rows.push_back(
        {QString(QLatin1Char(l.variable)), Tr(kLoopText).arg(l.value).arg(l.limit).arg(l.line)});
  SetChildren(loops_, rows);
  loops_->setText(1, QString::number(w.loops.size()));

  rows.clear();
  // The analog value has three decimals, so 2.5 shows as 2.500.
  for (const ovel::WatchedPin& p : w.pins)
    rows.push_back({QString::fromStdString(p.name), QStringLiteral("%1  %2  %3")
                                                        .arg(PinKindText(p.kind))
                                                        .arg(p.level)
                                                        .arg(p.analog, 0, 'f', 3)});
  SetChildren(pins_, rows);
}

// Looks at a section's title before its children and returns the first match, or a null string
// when no row has that name. Titles are compared as shown, so a caller must pass the translated
// one.
QString MonitorPanel::Value(const QString& row) const {
  for (int s = 0; s < tree_->topLevelItemCount(); ++s) {
    QTreeWidgetItem* section = tree_->topLevelItem(s);
    if (section->text(0) == row) return section->text(1);
    for (int c = 0; c < section->childCount(); ++c)
      if (section->child(c)->text(0) == row) return section->child(c)->text(1);
  }
  return {};
}

}  // namespace ovelapp
