<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>timecall::TForm1</name>
    <message>
        <source>Ovel语音报时</source>
        <translation>Ovel Talking Clock</translation>
    </message>
    <message>
        <source>OVEL单片机仿真</source>
        <translation>OVEL SIMULATOR</translation>
    </message>
    <message>
        <source>Label1</source>
        <translation>Press Tell Time to hear the time.</translation>
    </message>
    <message>
        <source>报时</source>
        <translation>Tell Time</translation>
    </message>
</context>
</TS>
