#include "sample/sample_world_voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/voices.h"
#include "sample/sample_world_places.h"

namespace sample_world {
namespace {

namespace pl = places;

constexpr int rate = 22050;  // the normal voice rate: the file's offsets set each person's pitch
constexpr double two_pi = 2 * std::numbers::pi;

struct vowel {
    double f1, f2;  // its two lowest resonances, Hz
};
constexpr vowel vowels[] = {{730, 1090}, {270, 2290}, {300, 870}, {530, 1840}, {570, 840}};

// How strongly a harmonic at f sounds through the vowel.
double through(const vowel& v, double f) {
    const double a = (f - v.f1) / 160, b = (f - v.f2) / 220;
    return std::exp(-a * a) + 0.6 * std::exp(-b * b) + 0.05;
}

// Voiced babble: `syllables` vowels of `syllable_ms` each, starting from
// vowel `first`, the pitch gliding from f0 by `glide` (a fraction) to its end.
fixture::bytes babble(int syllables, int syllable_ms, double f0, double glide, int first) {
    fixture::bytes out;
    const int per_syllable = rate * syllable_ms / 1000, n = syllables * per_syllable;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const int s = i / per_syllable;
        const double x = static_cast<double>(i % per_syllable) / per_syllable;
        const vowel& v = vowels[(first + 2 * s) % std::size(vowels)];
        const double f = f0 * (1 + glide * i / n);
        phase += two_pi * f / rate;
        double value = 0;
        const int harmonics = std::min(12, static_cast<int>(3500 / f));
        for (int h = 1; h <= harmonics; ++h) value += through(v, h * f) * std::sin(h * phase) / h;
        const double shape = std::pow(std::sin(std::numbers::pi * x), 0.6);
        const int sample = static_cast<int>(std::lround(std::clamp(0.45 * value * shape, -1.0, 1.0) * 32767 * 0.6));
        fixture::put_u16(out, static_cast<u16>(static_cast<i16>(sample)));
    }
    return out;
}

struct person_voice {
    i32 person;
    double f0;
    i32 rate_offset;  // from the normal rate; 0 is not listed
};
constexpr person_voice voiced[] = {{pl::companion_person, 120, -2050}, {pl::villager_person, 210, 2450}};

}  // namespace

void add_person_voices(fixture::archive_entries& sounds) {
    for (const person_voice& p : voiced) {
        const i32 first = unit_voice_first + voice_entries_per_person * p.person;
        // Replies: short and rising, as a question back.
        for (int j = 0; j < 3; ++j) sounds[first + j] = babble(2 + j % 2, 110, p.f0, 0.25, j);
        // Idle remarks: longer and falling.
        for (int j = 0; j < 3; ++j) sounds[first + 3 + j] = babble(4, 120, p.f0, -0.2, 2 * j + 1);
    }
}

fixture::archive_entries spoken_lines() {
    return {{pl::trader_greeting_voice, babble(6, 130, 150, -0.15, 0)},
            {pl::trader_forest_voice, babble(7, 130, 150, -0.25, 3)},
            {pl::villager_greeting_voice, babble(6, 120, 210, -0.1, 1)}};
}

bool write_voice_rates(const std::string& folder) {
    std::string text;
    for (const person_voice& p : voiced) text += std::to_string(p.person) + "," + std::to_string(p.rate_offset) + "\n";
    return fixture::write_file(folder, voice_rate_file_name, fixture::bytes(text.begin(), text.end()));
}

}  // namespace sample_world
