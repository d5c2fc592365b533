// The LCD module on its pins: E edges, 8-bit and 4-bit transfers, reads that drive
// the data lines, and a module with nothing connected.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/modules/lcd_bench.h"
#include "kinds/registry.h"

namespace ovel::testing {
namespace {

using LcdBus = LcdBench;

TEST(LcdUnconnected, NothingConnectedMeansNoTransfer) {
  Simulator sim;
  auto& lcd = dynamic_cast<TSimuLCD1602&>(*sim.circuit().Place(*PaletteByItem(23)));
  nlohmann::json before, after;
  lcd.DumpState(before);
  lcd.needsRepaint = false;
  for (int t = 0; t < 100; ++t) sim.Tick(0.01, 0.01 * (t + 1));
  lcd.DumpState(after);
  EXPECT_EQ(before, after);
  EXPECT_EQ(lcd.lastE, 0);
  EXPECT_EQ(lcd.readActive, 0);
  EXPECT_FALSE(lcd.needsRepaint);  // no dot changed
  for (const TSimuPortInfo& p : lcd.ports()) EXPECT_EQ(p.kind, PortKind::DIGITAL_IN);
}

TEST_F(LcdBus, EightBitWritesShowText) {
  Write8(0, 0x38);
  Write8(0, 0x0C);
  Write8(0, 0x06);
  Text8("HELLO");
  Write8(0, 0xC0);
  Text8("42");
  EXPECT_EQ(Line(0), "HELLO           ");
  EXPECT_EQ(Line(1), "42              ");
  EXPECT_EQ(lcd->dots[0], lcd->patterns['H']);
  EXPECT_TRUE(lcd->needsRepaint);
}

TEST_F(LcdBus, TransferHappensWhenEFallsWithTheLevelsSeenThen) {
  Write8(0, 0x38);
  Write8(0, 0x0C);
  Drive(kRS, 1);
  Drive(kRW, 0);
  PutBus('A', false);
  Drive(kE, 1);
  Tick(5);  // E held high: nothing yet
  EXPECT_EQ(lcd->ddram[0], ' ');
  EXPECT_EQ(lcd->addressCounter, 0);
  PutBus('B', false);  // the byte on the bus when E falls counts
  Drive(kE, 0);
  Tick();
  EXPECT_EQ(lcd->ddram[0], 'B');
  EXPECT_EQ(lcd->lastRS, 1);
  EXPECT_EQ(lcd->lastRW, 0);
  // R/W high at the fall: no write (and no read, which needs R/W high at the rise).
  Drive(kE, 1);
  Tick();
  Drive(kRW, 1);
  PutBus('C', false);
  Drive(kE, 0);
  Tick();
  EXPECT_EQ(lcd->ddram[1], ' ');
  EXPECT_EQ(lcd->addressCounter, 1);
}

TEST_F(LcdBus, EightBitReadsDriveTheDataLinesWhileEIsHigh) {
  Write8(0, 0x38);
  Text8("AB");
  Write8(0, 0x80);
  ReleaseBus();
  Drive(kRS, 1);
  Drive(kRW, 1);
  Drive(kE, 1);
  Tick();
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(lcd->port(TSimuLCD1602::kPinD0 + i).kind, PortKind::DIGITAL_OUT);
  EXPECT_EQ(BusSeenByMcu(), 'A');
  Drive(kE, 0);
  Tick();
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(lcd->port(TSimuLCD1602::kPinD0 + i).kind, PortKind::DIGITAL_IN);
  EXPECT_EQ(lcd->readActive, 0);
  EXPECT_EQ(Read8(1), 'B');
  EXPECT_EQ(Read8(0), 2);  // the address; bit 7 (busy) clear
  // The read did not disturb later writes.
  Write8(1, 'C');
  EXPECT_EQ(lcd->ddram[2], 'C');
}

TEST_F(LcdBus, FourBitWriteTakesTwoPulsesHighNibbleFirst) {
  // The switch to 4-bit arrives on D4-D7 alone; D0-D3 float high, as on the real bus.
  Drive(kRS, 0);
  Drive(kRW, 0);
  PutBus(0x20, true);
  Pulse();
  EXPECT_EQ(lcd->eightBit, 0);
  EXPECT_EQ(lcd->nibblePending, 0);
  Write4(0, 0x28);
  Write4(0, 0x0C);
  Write4(0, 0x06);
  EXPECT_EQ(lcd->twoLine, 1);
  EXPECT_EQ(lcd->displayOn, 1);

  Drive(kRS, 1);
  PutBus('H', true);
  Pulse();
  EXPECT_EQ(lcd->nibblePending, 1);
  EXPECT_EQ(lcd->ddram[0], ' ');
  PutBus(static_cast<uint8_t>('H' << 4), true);
  Pulse();
  EXPECT_EQ(lcd->nibblePending, 0);
  EXPECT_EQ(lcd->ddram[0], 'H');
  Text4("i!");
  EXPECT_EQ(Line(0), "Hi!             ");
  EXPECT_EQ(lcd->addressCounter, 3);
}

TEST_F(LcdBus, FourBitReadTakesTwoPulsesAndAdvancesOncePerByte) {
  Drive(kRS, 0);
  Drive(kRW, 0);
  PutBus(0x20, true);
  Pulse();
  Write4(0, 0x28);
  Text4("Hi");
  Write4(0, 0x80);

  EXPECT_EQ(ReadPulse(1) & 0xF0, 'H' & 0xF0);
  EXPECT_EQ(lcd->addressCounter, 1);
  // Between the nibbles the module keeps driving D4-D7.
  EXPECT_EQ(lcd->readActive, 1);
  EXPECT_EQ(lcd->port(TSimuLCD1602::kPinD0 + 7).kind, PortKind::DIGITAL_OUT);
  EXPECT_EQ(lcd->port(TSimuLCD1602::kPinD0).kind, PortKind::DIGITAL_IN);
  EXPECT_EQ(ReadPulse(1) & 0xF0, ('H' << 4) & 0xF0);
  EXPECT_EQ(lcd->addressCounter, 1);
  EXPECT_EQ(lcd->readActive, 0);
  EXPECT_EQ(lcd->port(TSimuLCD1602::kPinD0 + 7).kind, PortKind::DIGITAL_IN);

  EXPECT_EQ(Read4(1), 'i');
  EXPECT_EQ(lcd->addressCounter, 2);
  EXPECT_EQ(Read4(0), 2);
  // Writing still pairs nibbles correctly after the reads.
  Text4("!");
  EXPECT_EQ(lcd->ddram[2], '!');
}

}  // namespace
}  // namespace ovel::testing
