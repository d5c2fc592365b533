// Recordings come at their own rate (the speech is 22050 Hz mono); the mixer
// runs at one rate, so each recording is converted once when it starts.
#pragma once

#include <vector>

#include "audio/wav.h"

namespace ovel::audio {

// The recording as mono samples in -1…1 at `rate`, channels averaged and the
// rate changed by linear interpolation.
std::vector<float> ToMonoFloat(const Pcm& pcm, int rate);

// Appends float samples (-1…1) as 16-bit samples, clipping what lies outside.
void AppendAsPcm(const float* samples, size_t count, std::vector<int16_t>& out);

}  // namespace ovel::audio
