/*
 * Holds the built-in example table and derives the examples' folder from the data folder. The
 * table is built on the first call to Examples() and handed out by reference, so callers share one
 * list that stays valid until the program exits.
 */
#include "shell/example_list.h"

#include <QCoreApplication>

#include "l10n/data_folder.h"

namespace ovelapp {

const std::vector<ExampleEntry>& Examples() {
  // QT_TRANSLATE_NOOP only marks a description for extraction and leaves the source text in the
  // table. Whoever shows it must translate it in the context "ovelapp"; this way the table does
  // not depend on the language installed when it is first built.
  static const std::vector<ExampleEntry> kExamples = {
      {"blink", QT_TRANSLATE_NOOP("ovelapp", "发光二极管闪烁")},
      {"traffic_light", QT_TRANSLATE_NOOP("ovelapp", "红绿灯:红、绿、黄三盏灯轮流亮")},
      {"button_switch", QT_TRANSLATE_NOOP("ovelapp", "按钮和开关:按住S1点亮LED0")},
      {"seven_segment", QT_TRANSLATE_NOOP("ovelapp", "两位数码管计数")},
      {"keypad", QT_TRANSLATE_NOOP("ovelapp", "扫描4×4键盘,显示按下的键")},
      {"dot_matrix", QT_TRANSLATE_NOOP("ovelapp", "点阵屏上画一颗心")},
      {"scan32", QT_TRANSLATE_NOOP("ovelapp", "通过输出扩展芯片扫描32×32点阵")},
      {"servo_sweep", QT_TRANSLATE_NOOP("ovelapp", "舵机来回转动")},
      {"motor", QT_TRANSLATE_NOOP("ovelapp", "电机正转、反转、半速")},
      {"tune", QT_TRANSLATE_NOOP("ovelapp", "播放一段乐曲")},
      {"talking_clock", QT_TRANSLATE_NOOP("ovelapp", "语音报时")},
      {"lcd-8bit", QT_TRANSLATE_NOOP("ovelapp", "LCD1602液晶屏(8位总线)显示文字和计数")},
      {"lcd-4bit", QT_TRANSLATE_NOOP("ovelapp", "LCD1602液晶屏(4位总线)显示文字和计数")},
      {"flipflop-counter", QT_TRANSLATE_NOOP("ovelapp", "两个JK触发器组成的计数器")},
      {"led-on-gnd", QT_TRANSLATE_NOOP("ovelapp", "接地点亮的发光二极管(无程序)")},
      {"gate-chain", QT_TRANSLATE_NOOP("ovelapp", "用开关K0控制的门电路链(无程序)")},
      {"dot-matrix-pattern", QT_TRANSLATE_NOOP("ovelapp", "接到电源和地的点阵图案(无程序)")},
      {"voltmeter-pot", QT_TRANSLATE_NOOP("ovelapp", "用电压表测可调电阻(无程序)")},
  };
  return kExamples;
}

QString ExamplesFolder() {
  return ovel::l10n::DataFolder() + QStringLiteral("/examples");
}

}  // namespace ovelapp
