// The generator's instrument numbers: 0…127 are the General MIDI programs in
// their standard order, 128…174 the General MIDI percussion sounds of keys 35…81.
#pragma once

#include <optional>
#include <string_view>

namespace ovel::midi {

// One list feeds both the enumeration and the name table.
// clang-format off
#define OVEL_MG_INSTRUMENTS(X)                                                                    \
  X(mgAcousticGrandPiano) X(mgBrightAcousticPiano) X(mgElectricGrandPiano) X(mgHonkyTonkPiano)    \
  X(mgElectricPiano1) X(mgElectricPiano2) X(mgHarpsichord) X(mgClavinet) X(mgCelesta)             \
  X(mgGlockenspiel) X(mgMusicBox) X(mgVibraphone) X(mgMarimba) X(mgXylophone) X(mgTubularBells)   \
  X(mgDulcimer) X(mgDrawbarOrgan) X(mgPercussiveOrgan) X(mgRockOrgan) X(mgChurchOrgan)            \
  X(mgReedOrgan) X(mgAccordion) X(mgHarmonica) X(mgTangoAccordion) X(mgAcousticNylonGuitar)       \
  X(mgAcousticSteelGuitar) X(mgJazzElectricGuitar) X(mgCleanElectricGuitar)                       \
  X(mgMutedElectricGuitar) X(mgOverdrivenGuitar) X(mgDistortionGuitar) X(mgGuitarHarmonics)       \
  X(mgAcousticBass) X(mgFingeredElectricBass) X(mgPickedElectricBass) X(mgFretlessBass)           \
  X(mgSlapBass1) X(mgSlapBass2) X(mgSynthBass1) X(mgSynthBass2) X(mgViolin) X(mgViola)            \
  X(mgCello) X(mgContrabass) X(mgTremoloStrings) X(mgPizzicatoStrings) X(mgOrchestralHarp)        \
  X(mgTimpani) X(mgStringEnsemble1) X(mgStringEnsemble2) X(mgSynthStrings1) X(mgSynthStrings2)    \
  X(mgChoirAahs) X(mgVoiceOohs) X(mgSynthVoice) X(mgOrchestraHit) X(mgTrumpet) X(mgTrombone)      \
  X(mgTuba) X(mgMutedTrumpet) X(mgFrenchHorn) X(mgBrassSection) X(mgSynthBrass1)                  \
  X(mgSynthBrass2) X(mgSopranoSax) X(mgAltoSax) X(mgTenorSax) X(mgBaritoneSax) X(mgOboe)          \
  X(mgEnglishHorn) X(mgBassoon) X(mgClarinet) X(mgPiccolo) X(mgFlute) X(mgRecorder)               \
  X(mgPanFlute) X(mgBlownBottle) X(mgShakuhachi) X(mgWhistle) X(mgOcarina) X(mgSquareLead)        \
  X(mgSawtoothLead) X(mgCalliopeLead) X(mgChiffLead) X(mgCharangLead) X(mgVoiceLead)              \
  X(mgFifthsLead) X(mgBassandLead) X(mgNewAgePad) X(mgWarmPad) X(mgPolySynthPad) X(mgChoirPad)    \
  X(mgBowedPad) X(mgMetallicPad) X(mgHaloPad) X(mgSweepPad) X(mgSynthFXRain)                      \
  X(mgSynthFXSoundtrack) X(mgSynthFXCrystal) X(mgSynthFXAtmosphere) X(mgSynthFXBrightness)        \
  X(mgSynthFXGoblins) X(mgSynthFXEchoes) X(mgSynthFXSciFi) X(mgSitar) X(mgBanjo) X(mgShamisen)    \
  X(mgKoto) X(mgKalimba) X(mgBagpipe) X(mgFiddle) X(mgShanai) X(mgTinkleBell) X(mgAgogo)          \
  X(mgSteelDrums) X(mgWoodblock) X(mgTaikoDrum) X(mgMelodicTom) X(mgSynthDrum)                    \
  X(mgReverseCymbal) X(mgGuitarFretNoise) X(mgBreathNoise) X(mgSeashore) X(mgBirdTweet)           \
  X(mgTelephoneRing) X(mgHelicopter) X(mgApplause) X(mgGunshot) X(mgAcousticBassDrum)             \
  X(mgBassDrum1) X(mgSideStick) X(mgAcousticSnare) X(mgHandClap) X(mgElectricSnare)               \
  X(mgLowFloorTom) X(mgClosedHiHat) X(mgHighFloorTom) X(mgPedalHiHat) X(mgLowTom)                 \
  X(mgOpenHiHat) X(mgLowMidTom) X(mgHiMidTom) X(mgCrashCymbal1) X(mgHighTom) X(mgRideCymbal1)     \
  X(mgChineseCymbal) X(mgRideBell) X(mgTambourine) X(mgSplashCymbal) X(mgCowbell)                 \
  X(mgCrashCymbal2) X(mgVibraslap) X(mgRideCymbal2) X(mgHiBongo) X(mgLowBongo) X(mgMuteHiConga)   \
  X(mgOpenHiConga) X(mgLowConga) X(mgHighTimbale) X(mgLowTimbale) X(mgHighAgogo) X(mgLowAgogo)    \
  X(mgCabasa) X(mgMaracas) X(mgShortWhistle) X(mgLongWhistle) X(mgShortGuiro) X(mgLongGuiro)      \
  X(mgClaves) X(mgHiWoodBlock) X(mgLowWoodBlock) X(mgMuteCuica) X(mgOpenCuica)                    \
  X(mgMuteTriangle) X(mgOpenTriangle)
// clang-format on

enum TMGInstrument : int {
// Each list entry becomes an enumerator without an explicit value, so its position is its number:
// mgAcousticGrandPiano is 0, mgViolin 40 and mgAcousticBassDrum 128. The order of the list is
// therefore part of the contract. Inserting or removing an entry renumbers all that follow, and
// these numbers go out as MIDI program data or, for percussion, as keys once the stream writer has
// subtracted 93 (128 becomes key 35, 174 becomes key 81).
#define OVEL_MG_ENUM(name) name,
  // A new instrument goes into the list, not here: instruments.cpp expands the same list into
  // strings, which keeps number i and name i in step. The enumeration is unscoped, so its values
  // turn into int without a cast, as the constants below need. The way back takes a static_cast,
  // which the property setter does after clamping.
  OVEL_MG_INSTRUMENTS(OVEL_MG_ENUM)
#undef OVEL_MG_ENUM
};

// One past the last enumerator, 174 + 1 = 175, and right only while mgOpenTriangle ends the list.
// If an entry were appended after it, the name table would get more initialisers than its size and
// fail to compile, so this line has to follow the new last entry. The count also ends the search
// by name, bounds the instrument numbers accepted in music strings and sets the top of the
// property range.
inline constexpr int kInstrumentCount = mgOpenTriangle + 1;
// Instruments from here on are percussion sounds played on the percussion channel.
inline constexpr int kFirstPercussionSound = mgAcousticBassDrum;

// "mgViolin" for 40; empty for a number outside 0…174.
std::string_view InstrumentName(int instrument);
// The instrument named `name`, with or without the "mg" prefix, ignoring case.
std::optional<int> InstrumentByName(std::string_view name);

}  // namespace ovel::midi
