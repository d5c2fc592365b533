/*
 * Hands out a fixed table of the palette's Chinese captions, group names first and item names
 * after them. QT_TRANSLATE_NOOP leaves each literal as it is and only marks it for extraction
 * under the context "ovelapp", so the table holds source texts and nothing here translates. The
 * palette buttons take their captions from the catalogue, not from this table.
 */
#include "shell/palette_texts.h"

#include <QtGlobal>

namespace ovelapp {

std::span<const char* const> PaletteTexts() {
  // Qt looks a translation up by context and exact source text. An entry that differs from the
  // catalogue's caption by one character, such as x for × in 4×4键盘, would produce a translation
  // which that caption never finds.
  static const char* const kTexts[] = {
      QT_TRANSLATE_NOOP("ovelapp", "输入元件"),
      QT_TRANSLATE_NOOP("ovelapp", "输出元件"),
      QT_TRANSLATE_NOOP("ovelapp", "逻辑电路"),
      QT_TRANSLATE_NOOP("ovelapp", "其它元件"),
      QT_TRANSLATE_NOOP("ovelapp", "开关K0"),
      QT_TRANSLATE_NOOP("ovelapp", "开关K1"),
      QT_TRANSLATE_NOOP("ovelapp", "开关K2"),
      QT_TRANSLATE_NOOP("ovelapp", "开关K3"),
      QT_TRANSLATE_NOOP("ovelapp", "常开按钮S1"),
      QT_TRANSLATE_NOOP("ovelapp", "常闭按钮S2"),
      QT_TRANSLATE_NOOP("ovelapp", "可调电阻R"),
      QT_TRANSLATE_NOOP("ovelapp", "麦克风"),
      QT_TRANSLATE_NOOP("ovelapp", "4×4键盘"),
      QT_TRANSLATE_NOOP("ovelapp", "发光二极管LED0"),
      QT_TRANSLATE_NOOP("ovelapp", "发光二极管LED1"),
      QT_TRANSLATE_NOOP("ovelapp", "发光二极管LED2"),
      QT_TRANSLATE_NOOP("ovelapp", "发光二极管LED3"),
      QT_TRANSLATE_NOOP("ovelapp", "发光二极管LED4"),
      QT_TRANSLATE_NOOP("ovelapp", "电机MOTOR1"),
      QT_TRANSLATE_NOOP("ovelapp", "电机MOTOR2"),
      QT_TRANSLATE_NOOP("ovelapp", "喇叭Y1"),
      QT_TRANSLATE_NOOP("ovelapp", "2位数码管"),
      QT_TRANSLATE_NOOP("ovelapp", "舵机"),
      QT_TRANSLATE_NOOP("ovelapp", "8位发光二极管"),
      QT_TRANSLATE_NOOP("ovelapp", "6位数码管"),
      QT_TRANSLATE_NOOP("ovelapp", "LED点阵16x16"),
      QT_TRANSLATE_NOOP("ovelapp", "LED点阵32x32"),
      QT_TRANSLATE_NOOP("ovelapp", "非门1"),
      QT_TRANSLATE_NOOP("ovelapp", "非门2"),
      QT_TRANSLATE_NOOP("ovelapp", "与门1"),
      QT_TRANSLATE_NOOP("ovelapp", "与门2"),
      QT_TRANSLATE_NOOP("ovelapp", "或门1"),
      QT_TRANSLATE_NOOP("ovelapp", "或门2"),
      QT_TRANSLATE_NOOP("ovelapp", "与非门1"),
      QT_TRANSLATE_NOOP("ovelapp", "与非门2"),
      QT_TRANSLATE_NOOP("ovelapp", "或非门1"),
      QT_TRANSLATE_NOOP("ovelapp", "或非门2"),
      QT_TRANSLATE_NOOP("ovelapp", "D触发器1"),
      QT_TRANSLATE_NOOP("ovelapp", "D触发器2"),
      QT_TRANSLATE_NOOP("ovelapp", "JK触发器1"),
      QT_TRANSLATE_NOOP("ovelapp", "JK触发器2"),
      QT_TRANSLATE_NOOP("ovelapp", "LCD1602"),
      QT_TRANSLATE_NOOP("ovelapp", "电源正VCC"),
      QT_TRANSLATE_NOOP("ovelapp", "电源负GND"),
      QT_TRANSLATE_NOOP("ovelapp", "单片机MCU"),
      QT_TRANSLATE_NOOP("ovelapp", "示波器"),
      QT_TRANSLATE_NOOP("ovelapp", "DAC数模转换器"),
      QT_TRANSLATE_NOOP("ovelapp", "音频分析"),
      QT_TRANSLATE_NOOP("ovelapp", "单通道示波器"),
      QT_TRANSLATE_NOOP("ovelapp", "电压表"),
      QT_TRANSLATE_NOOP("ovelapp", "输出扩展器"),
  };
  // The span only points at the table; the array is static, so the view stays valid after the
  // return.
  return kTexts;
}

}  // namespace ovelapp
