#include "shell/part_descriptions.h"

#include <array>

#include "shell/texts.h"

namespace ovelapp {
namespace {

// In the order of ovel::OwnerType.
constexpr std::array<const char*, ovel::kKindCount> kDescriptions = {
    QT_TRANSLATE_NOOP("ovelapp", "直流电机：A、B 两脚的驱动决定转动的方向和快慢"),
    QT_TRANSLATE_NOOP("ovelapp", "电位器：拖动滑块改变 W 脚的电压"),
    QT_TRANSLATE_NOOP("ovelapp", "发光二极管：K 脚为低电平时点亮"),
    QT_TRANSLATE_NOOP("ovelapp", "发光二极管：A 脚为高电平时点亮"),
    QT_TRANSLATE_NOOP("ovelapp", "按钮：用鼠标按住时改变 P 脚的电平，松开后复原"),
    QT_TRANSLATE_NOOP("ovelapp", "拨动开关：单击接通或断开 1、2 两脚"),
    QT_TRANSLATE_NOOP("ovelapp", "单片机：28 脚芯片，运行 VUDORUZER 程序，端口 B、C、D"),
    QT_TRANSLATE_NOOP("ovelapp", "电源：高电平"),
    QT_TRANSLATE_NOOP("ovelapp", "地：低电平"),
    QT_TRANSLATE_NOOP("ovelapp", "扬声器：程序的乐曲和语音从电脑的声卡播放"),
    QT_TRANSLATE_NOOP("ovelapp", "4×4 键盘：按住一个键接通它的行线和列线"),
    QT_TRANSLATE_NOOP("ovelapp", "麦克风"),
    QT_TRANSLATE_NOOP("ovelapp", "舵机：按 PWM 脚的脉冲转到相应的角度"),
    QT_TRANSLATE_NOOP("ovelapp", "两位七段数码管：A–G、DP 段和两个位选脚"),
    QT_TRANSLATE_NOOP("ovelapp", "六位七段数码管：A–G、DP 段和六个位选脚"),
    QT_TRANSLATE_NOOP("ovelapp", "16×2 字符液晶屏：RS、R/W、E 和数据线 D0–D7"),
    QT_TRANSLATE_NOOP("ovelapp", "示波器：单击打开窗口，记录 A–H 八路信号"),
    QT_TRANSLATE_NOOP("ovelapp", "单通道示波器：单击打开窗口，记录 IN 脚的信号"),
    QT_TRANSLATE_NOOP("ovelapp", "8 位数模转换器：把 D0–D7 转为 OUT 脚的电压"),
    QT_TRANSLATE_NOOP("ovelapp", "八位 LED 条：显示 A–H 八个脚的电平"),
    QT_TRANSLATE_NOOP("ovelapp", "非门：OUT 为 IN 取反"),
    QT_TRANSLATE_NOOP("ovelapp", "与门：两个输入都为高时 OUT 为高"),
    QT_TRANSLATE_NOOP("ovelapp", "或门：任一输入为高时 OUT 为高"),
    QT_TRANSLATE_NOOP("ovelapp", "与非门：两个输入都为高时 OUT 为低"),
    QT_TRANSLATE_NOOP("ovelapp", "或非门：任一输入为高时 OUT 为低"),
    QT_TRANSLATE_NOOP("ovelapp", "D 触发器：CP 上升沿时 Q 取 D 的值；S 置位，R 复位"),
    QT_TRANSLATE_NOOP("ovelapp",
                      "JK 触发器：CP 下降沿时按 J、K 保持、置位、复位或翻转；S 置位，R 复位"),
    QT_TRANSLATE_NOOP("ovelapp", "输出扩展器：CP 上升沿把 D0–D7 锁存到 A0–A2 选中的一组输出"),
    QT_TRANSLATE_NOOP("ovelapp", "16×16 点阵：行 R 与列 C 选中的点发光"),
    QT_TRANSLATE_NOOP("ovelapp", "32×32 点阵：行 R 与列 C 选中的点发光"),
    QT_TRANSLATE_NOOP("ovelapp", "电压表：显示 IN 脚的电压"),
};

}  // namespace

QString PartDescription(ovel::OwnerType type) {
  return Tr(kDescriptions[static_cast<size_t>(type)]);
}

QString PaletteToolTip(const ovel::PaletteItem& item) {
  return Tr(item.caption) + QLatin1Char('\n') + PartDescription(item.type);
}

}  // namespace ovelapp
