// The vector pictures that the discrete components draw, compiled into the library
// as SVG resources and loaded once.
#pragma once

#include <QRectF>
#include <QSize>

class QPainter;

namespace ovel::render {

enum class Picture {
  Fan = 0,            // motor
  Potentiometer = 1,  // supply, resistor track, ground
  SpareLed = 2,       // loaded with the others, drawn by no component
  PushButton = 3,
  ToggleSwitch = 4,
  Chip = 5,  // 28-pin microcontroller package
  Supply = 6,
  Ground = 7,
  Speaker = 8,
  ServoHorn = 9,
  Microphone = 10,
  Keypad = 11,
};
inline constexpr int kPictureCount = 12;

// Registers the library's compiled-in resources (pictures and icons); idempotent.
void RegisterResources();

// Loads every picture (once); later calls do nothing.
void LoadPictures();

// Draws the picture stretched into `dest`. A picture that failed to load draws nothing.
void DrawPicture(QPainter& p, Picture picture, const QRectF& dest);

// The size the picture was drawn at, or an empty size when it failed to load.
QSize PictureSize(Picture picture);

}  // namespace ovel::render
