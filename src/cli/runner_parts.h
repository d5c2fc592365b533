// What the runner is made of besides run and save: each adds its options, hooks,
// actions, state sections or subcommands to the registries in session.h. main adds
// them all before it reads the command line; hooks run in the order they were added.
#pragma once

namespace ovelcli {

void AddInstruments();      // scope:/audioas: actions, the recorders in the state
void AddClock();            // --clock, RANDOM seeded from simulated time
void AddMessagePrinting();  // message pane lines on standard output
void AddSound();            // --no-sound, --phrase-dir, the sounds in the state
void AddAudioRender();      // --audio, --soundfont
void AddVcdExport();        // --vcd
void AddCircuitActions();   // press, release, toggle, keydown, keyup, slide
void AddRunActions();       // run, pause, continue, step, next, stop, minimise, restore
void AddRewind();           // rewind: back to an earlier tick of the history
void AddBreakpoints();      // --break
void AddCircuitState();     // components, pins and device states in the state
void AddRunState();         // run control and interpreter in the state
void AddMidiCommand();      // the midi subcommand
void AddRender();           // the render subcommand and test --snapshot pictures

namespace scenario {
void AddScenarioTests();  // the test subcommand
}

// Everything above, in that order.
inline void AddAllParts() {
  AddInstruments();
  AddClock();
  AddMessagePrinting();
  AddSound();
  AddAudioRender();
  AddVcdExport();
  AddCircuitActions();
  AddRunActions();
  AddRewind();
  AddBreakpoints();
  AddCircuitState();
  AddRunState();
  AddMidiCommand();
  AddRender();
  scenario::AddScenarioTests();
}

}  // namespace ovelcli
