#pragma once
// The sample world's tunes: eight steps of a melody over a bass line, the
// music's pieces and the videos' sound tracks.
#include <vector>

#include "base/types.h"

namespace sample_world {

struct tune {
    int melody[8];  // MIDI note numbers
    int bass[8];
    double beat;    // seconds a step
};

// The tune's 16-bit samples at `rate`: with one channel the two voices
// mixed, with two the melody to the left and the bass to the right.
std::vector<i16> tune_samples(const tune& piece, int rate, int channels);

}  // namespace sample_world
