<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ovelapp</name>
    <message>
        <source>已在电路上:单击选中它</source>
        <translation>Already on the circuit: a click selects it</translation>
    </message>
    <message>
        <source>连接线形状...</source>
        <translation>Line Style...</translation>
    </message>
    <message>
        <source>在此处添加拐点</source>
        <translation>Add Bend Point Here</translation>
    </message>
    <message>
        <source>添加拐点</source>
        <translation>Add Bend Point</translation>
    </message>
    <message>
        <source>删除连接线</source>
        <translation>Delete Wire</translation>
    </message>
    <message>
        <source>显示到视图中</source>
        <translation>Bring Into View</translation>
    </message>
    <message>
        <source>适合窗口</source>
        <translation>Fit to Window</translation>
    </message>
    <message>
        <source>缩放 100%</source>
        <translation>Zoom 100%</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>单击另一个引脚完成连线;按 Esc 或单击右键取消</source>
        <translation>Click another pin to make the wire; Esc or a right click cancels</translation>
    </message>
    <message>
        <source>这两个引脚已经直接相连,不再连第二根线</source>
        <translation>These two pins are already joined directly; no second wire is made</translation>
    </message>
    <message>
        <source>放置元件</source>
        <translation>Place Component</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>更改连接线形状</source>
        <translation>Change Line Style</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>移动拐点</source>
        <translation>Move Bend Point</translation>
    </message>
    <message>
        <source>删除拐点</source>
        <translation>Delete Bend Point</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>删除元件</source>
        <translation>Delete Component</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Straight</translation>
    </message>
    <message>
        <source>肘形水平</source>
        <translation>Horizontal elbow</translation>
    </message>
    <message>
        <source>肘形垂直</source>
        <translation>Vertical elbow</translation>
    </message>
    <message>
        <source>连接线</source>
        <translation>Connecting Line</translation>
    </message>
    <message>
        <source>请选择</source>
        <translation>Please choose</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>单片机仿真文件(*.dps)</source>
        <translation>Simulator projects (*.dps)</translation>
    </message>
    <message>
        <source>VUDORUZER文件文本格式(*.txt)</source>
        <translation>VUDORUZER program text (*.txt)</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>无法打开程序文件:
%1</source>
        <translation>Cannot open the program file:
%1</translation>
    </message>
    <message>
        <source>无法保存程序文件:
%1</source>
        <translation>Cannot save the program file:
%1</translation>
    </message>
    <message>
        <source>单片机仿真文件的内容已经被更改,<byte value="xd"/>
是否保存更改?</source>
        <translation>The simulator project has been changed.<byte value="xd"/>
Save the changes?</translation>
    </message>
    <message>
        <source>单片机仿真文件%s的内容已经被更改,<byte value="xd"/>
是否保存更改?</source>
        <translation>The simulator project %s has been changed.<byte value="xd"/>
Save the changes?</translation>
    </message>
    <message>
        <source>无法打开单片机仿真文件:
%1</source>
        <translation>Cannot open the simulator project:
%1</translation>
    </message>
    <message>
        <source>单片机仿真文件中有内容未能读入,保存时不会写回:
%1</source>
        <translation>Parts of the simulator project could not be read and will not be written back on saving:
%1</translation>
    </message>
    <message>
        <source>无法保存恢复副本(%1),程序意外结束时未保存的内容会丢失;稍后重试。</source>
        <translation>Cannot keep a recovery copy (%1): unsaved work would be lost if the program ended unexpectedly; trying again.</translation>
    </message>
    <message>
        <source>无法保存单片机仿真文件:
%1</source>
        <translation>Cannot save the simulator project:
%1</translation>
    </message>
    <message>
        <source>PNG图片(*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG矢量图(*.svg)</source>
        <translation>SVG vector image (*.svg)</translation>
    </message>
    <message>
        <source>保存电路图片</source>
        <translation>Save Picture of the Schematic</translation>
    </message>
    <message>
        <source>无法保存电路图片:
%1</source>
        <translation>Cannot save the picture of the schematic:
%1</translation>
    </message>
    <message>
        <source>欢迎使用Ovel软件</source>
        <translation>Welcome to Ovel</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Cont.</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>输入元件</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>输出元件</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>逻辑电路</source>
        <translation>Logic</translation>
    </message>
    <message>
        <source>其它元件</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>开关K0</source>
        <translation>Switch K0</translation>
    </message>
    <message>
        <source>开关K1</source>
        <translation>Switch K1</translation>
    </message>
    <message>
        <source>开关K2</source>
        <translation>Switch K2</translation>
    </message>
    <message>
        <source>开关K3</source>
        <translation>Switch K3</translation>
    </message>
    <message>
        <source>常开按钮S1</source>
        <translation>NO Button S1</translation>
    </message>
    <message>
        <source>常闭按钮S2</source>
        <translation>NC Button S2</translation>
    </message>
    <message>
        <source>可调电阻R</source>
        <translation>Pot. R</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>4×4键盘</source>
        <translation>4×4 Keypad</translation>
    </message>
    <message>
        <source>发光二极管LED0</source>
        <translation>LED0</translation>
    </message>
    <message>
        <source>发光二极管LED1</source>
        <translation>LED1</translation>
    </message>
    <message>
        <source>发光二极管LED2</source>
        <translation>LED2</translation>
    </message>
    <message>
        <source>发光二极管LED3</source>
        <translation>LED3</translation>
    </message>
    <message>
        <source>发光二极管LED4</source>
        <translation>LED4</translation>
    </message>
    <message>
        <source>电机MOTOR1</source>
        <translation>Motor MOTOR1</translation>
    </message>
    <message>
        <source>电机MOTOR2</source>
        <translation>Motor MOTOR2</translation>
    </message>
    <message>
        <source>喇叭Y1</source>
        <translation>Speaker Y1</translation>
    </message>
    <message>
        <source>2位数码管</source>
        <translation>7-Seg ×2</translation>
    </message>
    <message>
        <source>舵机</source>
        <translation>Servo</translation>
    </message>
    <message>
        <source>8位发光二极管</source>
        <translation>8-LED Bar</translation>
    </message>
    <message>
        <source>6位数码管</source>
        <translation>7-Seg ×6</translation>
    </message>
    <message>
        <source>LED点阵16x16</source>
        <translation>LED 16x16</translation>
    </message>
    <message>
        <source>LED点阵32x32</source>
        <translation>LED 32x32</translation>
    </message>
    <message>
        <source>非门1</source>
        <translation>NOT Gate 1</translation>
    </message>
    <message>
        <source>非门2</source>
        <translation>NOT Gate 2</translation>
    </message>
    <message>
        <source>与门1</source>
        <translation>AND Gate 1</translation>
    </message>
    <message>
        <source>与门2</source>
        <translation>AND Gate 2</translation>
    </message>
    <message>
        <source>或门1</source>
        <translation>OR Gate 1</translation>
    </message>
    <message>
        <source>或门2</source>
        <translation>OR Gate 2</translation>
    </message>
    <message>
        <source>与非门1</source>
        <translation>NAND Gate 1</translation>
    </message>
    <message>
        <source>与非门2</source>
        <translation>NAND Gate 2</translation>
    </message>
    <message>
        <source>或非门1</source>
        <translation>NOR Gate 1</translation>
    </message>
    <message>
        <source>或非门2</source>
        <translation>NOR Gate 2</translation>
    </message>
    <message>
        <source>D触发器1</source>
        <translation>D Flip-Flop 1</translation>
    </message>
    <message>
        <source>D触发器2</source>
        <translation>D Flip-Flop 2</translation>
    </message>
    <message>
        <source>JK触发器1</source>
        <translation>JK Flip-Flop 1</translation>
    </message>
    <message>
        <source>JK触发器2</source>
        <translation>JK Flip-Flop 2</translation>
    </message>
    <message>
        <source>电源正VCC</source>
        <translation>Supply VCC</translation>
    </message>
    <message>
        <source>电源负GND</source>
        <translation>Ground GND</translation>
    </message>
    <message>
        <source>单片机MCU</source>
        <translation>MCU Chip</translation>
    </message>
    <message>
        <source>示波器</source>
        <translation>Oscilloscope</translation>
    </message>
    <message>
        <source>DAC数模转换器</source>
        <translation>DAC Converter</translation>
    </message>
    <message>
        <source>音频分析</source>
        <translation type="vanished">Audio Analyser</translation>
    </message>
    <message>
        <source>单通道示波器</source>
        <translation>Mono Scope</translation>
    </message>
    <message>
        <source>电压表</source>
        <translation>Voltmeter</translation>
    </message>
    <message>
        <source>输出扩展器</source>
        <translation>Out Expander</translation>
    </message>
    <message>
        <source>Ovel单片机仿真 V3.0版</source>
        <translation>Ovel Microcontroller Simulator V3.0</translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation>System Message</translation>
    </message>
    <message>
        <source>打开<byte value="xd"/>
VUDORUZER</source>
        <translation>Open<byte value="xd"/>
VUDORUZER</translation>
    </message>
    <message>
        <source>保存<byte value="xd"/>
VUDORUZER</source>
        <translation>Save<byte value="xd"/>
VUDORUZER</translation>
    </message>
    <message>
        <source>右击:最近打开的文件和示例</source>
        <translation>Right-click: recent projects and examples</translation>
    </message>
    <message>
        <source>保存电路图片...</source>
        <translation>Save Picture of the Schematic...</translation>
    </message>
    <message>
        <source>最近打开的文件</source>
        <translation>Recent Projects</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>清除列表</source>
        <translation>Clear List</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>找不到单片机仿真文件:
%1</source>
        <translation>Cannot find the simulator project:
%1</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>LCD1602</source>
        <translation>LCD1602</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>(未命名)</source>
        <translation>(untitled)</translation>
    </message>
    <message>
        <source>上次运行没有正常结束。
%1 时保存了单片机仿真文件%2的未保存内容。
是否恢复?</source>
        <translation>The last run did not end normally.
Unsaved work on the simulator project %2 was kept at %1.
Recover it?</translation>
    </message>
    <message>
        <source>无法恢复单片机仿真文件:
%1</source>
        <translation>Cannot recover the simulator project:
%1</translation>
    </message>
    <message>
        <source>监视</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>当前行</source>
        <translation>Current line</translation>
    </message>
    <message>
        <source>变量</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>返回栈</source>
        <translation>Return stack</translation>
    </message>
    <message>
        <source>FOR 循环</source>
        <translation>FOR loops</translation>
    </message>
    <message>
        <source>定时动作</source>
        <translation>Timed action</translation>
    </message>
    <message>
        <source>音调偏移</source>
        <translation>Key shift</translation>
    </message>
    <message>
        <source>引脚</source>
        <translation>Pins</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1 (断点)</source>
        <translation>%1 (breakpoint)</translation>
    </message>
    <message>
        <source>%1 到 %2, 行 %3</source>
        <translation>%1 to %2, line %3</translation>
    </message>
    <message>
        <source>%1, 剩 %2</source>
        <translation>%1, %2 left</translation>
    </message>
    <message>
        <source>深度 %1</source>
        <translation>depth %1</translation>
    </message>
    <message>
        <source>单步</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>最快</source>
        <translation>max</translation>
    </message>
    <message>
        <source>运行速度: 校准节拍的倍数</source>
        <translation>Run speed: a multiple of the calibrated tick rate</translation>
    </message>
    <message>
        <source>单步执行一行, WAIT 等持续语句一并执行完 (%1); 只前进一拍: %2</source>
        <translation>Step one line; a lasting statement such as WAIT runs to its end (%1). One tick only: %2</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>后退一步: 回到上一行执行之前 (%1)</source>
        <translation>Step Back: to the moment before the previous line ran (%1)</translation>
    </message>
    <message>
        <source>拖动查看运行中的任一时刻; 继续或单步从所示时刻运行下去, 之后的记录作废</source>
        <translation>Drag to see any moment of the run; Continue or Step runs on from the moment shown, and what followed it is dropped</translation>
    </message>
    <message>
        <source>第 %1 拍</source>
        <translation>tick %1</translation>
    </message>
    <message>
        <source>显示变量、当前行和引脚</source>
        <translation>Show the variables, the current line and the pins</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>运行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>正在停止</source>
        <translation>Stopping</translation>
    </message>
    <message>
        <source>%1 拍/秒</source>
        <translation>%1 ticks/s</translation>
    </message>
    <message>
        <source>运行程序</source>
        <translation>Run the program</translation>
    </message>
    <message>
        <source>暂停程序</source>
        <translation>Pause the program</translation>
    </message>
    <message>
        <source>继续运行暂停的程序</source>
        <translation>Continue the paused program</translation>
    </message>
    <message>
        <source>停止程序</source>
        <translation>Stop the program</translation>
    </message>
    <message>
        <source>新建电路</source>
        <translation>New circuit</translation>
    </message>
    <message>
        <source>打开电路文件</source>
        <translation>Open a circuit file</translation>
    </message>
    <message>
        <source>保存电路文件</source>
        <translation>Save the circuit file</translation>
    </message>
    <message>
        <source>以新文件名保存电路</source>
        <translation>Save the circuit under a new name</translation>
    </message>
    <message>
        <source>退出仿真</source>
        <translation>Quit the simulator</translation>
    </message>
    <message>
        <source>打开程序文件</source>
        <translation>Open a program file</translation>
    </message>
    <message>
        <source>直流电机：A、B 两脚的驱动决定转动的方向和快慢</source>
        <translation>DC motor: the drive on pins A and B sets its direction and speed</translation>
    </message>
    <message>
        <source>电位器：拖动滑块改变 W 脚的电压</source>
        <translation>Potentiometer: drag the slider to change the voltage on pin W</translation>
    </message>
    <message>
        <source>发光二极管：K 脚为低电平时点亮</source>
        <translation>LED: lit while pin K is low</translation>
    </message>
    <message>
        <source>发光二极管：A 脚为高电平时点亮</source>
        <translation>LED: lit while pin A is high</translation>
    </message>
    <message>
        <source>按钮：用鼠标按住时改变 P 脚的电平，松开后复原</source>
        <translation>Push button: held down with the mouse it changes the level of pin P; released it returns</translation>
    </message>
    <message>
        <source>拨动开关：单击接通或断开 1、2 两脚</source>
        <translation>Toggle switch: a click connects or disconnects pins 1 and 2</translation>
    </message>
    <message>
        <source>单片机：28 脚芯片，运行 VUDORUZER 程序，端口 B、C、D</source>
        <translation>Microcontroller: 28-pin chip with ports B, C and D that runs the VUDORUZER program</translation>
    </message>
    <message>
        <source>电源：高电平</source>
        <translation>Supply: high level</translation>
    </message>
    <message>
        <source>地：低电平</source>
        <translation>Ground: low level</translation>
    </message>
    <message>
        <source>扬声器：程序的乐曲和语音从电脑的声卡播放</source>
        <translation>Speaker: the program&apos;s tunes and speech play through the computer&apos;s sound card</translation>
    </message>
    <message>
        <source>4×4 键盘：按住一个键接通它的行线和列线</source>
        <translation>4×4 keypad: holding a key down connects its row and column lines</translation>
    </message>
    <message>
        <source>舵机：按 PWM 脚的脉冲转到相应的角度</source>
        <translation>Servo: turns to the angle given by the pulses on pin PWM</translation>
    </message>
    <message>
        <source>两位七段数码管：A–G、DP 段和两个位选脚</source>
        <translation>Two-digit seven-segment display: segments A–G and DP and two digit-select pins</translation>
    </message>
    <message>
        <source>六位七段数码管：A–G、DP 段和六个位选脚</source>
        <translation>Six-digit seven-segment display: segments A–G and DP and six digit-select pins</translation>
    </message>
    <message>
        <source>16×2 字符液晶屏：RS、R/W、E 和数据线 D0–D7</source>
        <translation>16×2 character LCD: RS, R/W, E and data lines D0–D7</translation>
    </message>
    <message>
        <source>示波器：单击打开窗口，记录 A–H 八路信号</source>
        <translation>Oscilloscope: a click opens its window; records the eight signals A–H</translation>
    </message>
    <message>
        <source>单通道示波器：单击打开窗口，记录 IN 脚的信号</source>
        <translation>Single-channel oscilloscope: a click opens its window; records the signal on pin IN</translation>
    </message>
    <message>
        <source>8 位数模转换器：把 D0–D7 转为 OUT 脚的电压</source>
        <translation>8-bit DAC: turns D0–D7 into a voltage on pin OUT</translation>
    </message>
    <message>
        <source>八位 LED 条：显示 A–H 八个脚的电平</source>
        <translation>Eight-LED bar: shows the levels of pins A–H</translation>
    </message>
    <message>
        <source>非门：OUT 为 IN 取反</source>
        <translation>NOT gate: OUT is IN inverted</translation>
    </message>
    <message>
        <source>与门：两个输入都为高时 OUT 为高</source>
        <translation>AND gate: OUT is high when both inputs are high</translation>
    </message>
    <message>
        <source>或门：任一输入为高时 OUT 为高</source>
        <translation>OR gate: OUT is high when either input is high</translation>
    </message>
    <message>
        <source>与非门：两个输入都为高时 OUT 为低</source>
        <translation>NAND gate: OUT is low when both inputs are high</translation>
    </message>
    <message>
        <source>或非门：任一输入为高时 OUT 为低</source>
        <translation>NOR gate: OUT is low when either input is high</translation>
    </message>
    <message>
        <source>D 触发器：CP 上升沿时 Q 取 D 的值；S 置位，R 复位</source>
        <translation>D flip-flop: on a rising edge of CP, Q takes D; S sets, R resets</translation>
    </message>
    <message>
        <source>JK 触发器：CP 下降沿时按 J、K 保持、置位、复位或翻转；S 置位，R 复位</source>
        <translation>JK flip-flop: on a falling edge of CP, J and K hold, set, reset or toggle Q; S sets, R resets</translation>
    </message>
    <message>
        <source>输出扩展器：CP 上升沿把 D0–D7 锁存到 A0–A2 选中的一组输出</source>
        <translation>Output expander: on a rising edge of CP, latches D0–D7 into the output group A0–A2 select</translation>
    </message>
    <message>
        <source>16×16 点阵：行 R 与列 C 选中的点发光</source>
        <translation>16×16 dot matrix: the dot on the selected row R and column C lights</translation>
    </message>
    <message>
        <source>32×32 点阵：行 R 与列 C 选中的点发光</source>
        <translation>32×32 dot matrix: the dot on the selected row R and column C lights</translation>
    </message>
    <message>
        <source>电压表：显示 IN 脚的电压</source>
        <translation>Voltmeter: shows the voltage on pin IN</translation>
    </message>
    <message>
        <source>删除元件</source>
        <comment>delete dialog title</comment>
        <translation>Delete?</translation>
    </message>
    <message>
        <source>VUDORUZER程序的内容已经被更改,<byte value="xd"/>
是否保存更改?</source>
        <translation>The VUDORUZER program has been changed.<byte value="xd"/>
Save the changes?</translation>
    </message>
    <message>
        <source>VUDORUZER程序%s的内容已经被更改,<byte value="xd"/>
是否保存更改?</source>
        <translation>The VUDORUZER program %s has been changed.<byte value="xd"/>
Save the changes?</translation>
    </message>
    <message>
        <source>模拟输入</source>
        <translation>analog in</translation>
    </message>
    <message>
        <source>模拟输出</source>
        <translation>analog out</translation>
    </message>
    <message>
        <source>数字输入</source>
        <translation>digital in</translation>
    </message>
    <message>
        <source>数字输出</source>
        <translation>digital out</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>bidirectional</translation>
    </message>
    <message>
        <source>开关</source>
        <translation>switch</translation>
    </message>
    <message>
        <source>舵机PWM输入</source>
        <translation>servo PWM in</translation>
    </message>
    <message>
        <source>舵机PWM输出</source>
        <translation>servo PWM out</translation>
    </message>
    <message>
        <source>电机PWM输入</source>
        <translation>motor PWM in</translation>
    </message>
    <message>
        <source>电机PWM输出</source>
        <translation>motor PWM out</translation>
    </message>
    <message>
        <source>示波器输入</source>
        <translation>scope in</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>End</translation>
    </message>
    <message>
        <source>……（前面 %1 行未显示）</source>
        <translation>… (%1 earlier lines not shown)</translation>
    </message>
    <message>
        <source>电路和程序未保存</source>
        <translation>Circuit and program unsaved</translation>
    </message>
    <message>
        <source>电路未保存</source>
        <translation>Circuit unsaved</translation>
    </message>
    <message>
        <source>程序未保存</source>
        <translation>Program unsaved</translation>
    </message>
    <message>
        <source>右击:程序另存为</source>
        <translation>Right-click: save the program as</translation>
    </message>
    <message>
        <source>程序另存为...</source>
        <translation>Save Program As...</translation>
    </message>
    <message>
        <source>从左边的元件栏把元件拖到画布上,单击两个引脚连线。
在画布空白处单击右键可以打开示例。</source>
        <translation>Drag a part from the palette on the left onto the canvas; click two pins to wire them.
Right-click on empty canvas for the examples.</translation>
    </message>
    <message>
        <source>发光二极管闪烁</source>
        <translation>An LED blinks</translation>
    </message>
    <message>
        <source>红绿灯:红、绿、黄三盏灯轮流亮</source>
        <translation>Traffic light: red, green and yellow in turn</translation>
    </message>
    <message>
        <source>按钮和开关:按住S1点亮LED0</source>
        <translation>Button and switch: hold S1 to light LED0</translation>
    </message>
    <message>
        <source>两位数码管计数</source>
        <translation>Counting on a two-digit display</translation>
    </message>
    <message>
        <source>扫描4×4键盘,显示按下的键</source>
        <translation>Scanning the 4×4 keypad, printing the key pressed</translation>
    </message>
    <message>
        <source>点阵屏上画一颗心</source>
        <translation>A heart on the dot matrix</translation>
    </message>
    <message>
        <source>通过输出扩展芯片扫描32×32点阵</source>
        <translation>The 32×32 matrix scanned through the output expander</translation>
    </message>
    <message>
        <source>舵机来回转动</source>
        <translation>A servo sweeping back and forth</translation>
    </message>
    <message>
        <source>电机正转、反转、半速</source>
        <translation>A motor forward, backward, at half speed</translation>
    </message>
    <message>
        <source>播放一段乐曲</source>
        <translation>Playing a tune</translation>
    </message>
    <message>
        <source>语音报时</source>
        <translation>The talking clock</translation>
    </message>
    <message>
        <source>LCD1602液晶屏(8位总线)显示文字和计数</source>
        <translation>LCD1602 on an 8-bit bus: text and a counter</translation>
    </message>
    <message>
        <source>LCD1602液晶屏(4位总线)显示文字和计数</source>
        <translation>LCD1602 on a 4-bit bus: text and a counter</translation>
    </message>
    <message>
        <source>两个JK触发器组成的计数器</source>
        <translation>A counter of two JK flip-flops</translation>
    </message>
    <message>
        <source>接地点亮的发光二极管(无程序)</source>
        <translation>An LED lit by ground (no program)</translation>
    </message>
    <message>
        <source>用开关K0控制的门电路链(无程序)</source>
        <translation>A chain of gates switched by K0 (no program)</translation>
    </message>
    <message>
        <source>接到电源和地的点阵图案(无程序)</source>
        <translation>A dot-matrix pattern from supply and ground (no program)</translation>
    </message>
    <message>
        <source>用电压表测可调电阻(无程序)</source>
        <translation>The voltmeter reading the potentiometer (no program)</translation>
    </message>
    <message>
        <source>示例</source>
        <translation>Examples</translation>
    </message>
    <message>
        <source>保存程序文件</source>
        <translation>Save the program file</translation>
    </message>
</context>
</TS>
