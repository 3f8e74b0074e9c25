// Generated sounds: SOUNDS.RES with a click for the buttons, short tones for
// the other interface effects, a set of six sounds for each of the creature
// and human sound sets 0-7, short tunes for the menu and for the places and
// roads of the sample world, and the voiced persons' replies and remarks;
// HEDRAN2\VOICES.RES with the spoken lines and the voice-rate file.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/sounds_res_writer.h"
#include "support/voices_res_writer.h"
#include "sample/sample_world_parts.h"
#include "sample/sample_world_tunes.h"
#include "sample/sample_world_voices.h"

namespace sample_world {
namespace {

constexpr int effect_rate = 22050;  // effects: 16-bit mono
constexpr int music_rate = 44100;   // music: 16-bit stereo
constexpr double two_pi = 2 * std::numbers::pi;
constexpr int click_sound = 8;
constexpr int level_up_sound = 20;

// A small generator of its own, so that writing the world never touches the
// game's random sequence.
struct noise {
    u32 state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / (1 << 23) - 1.0;
    }
};

i16 sample_of(double v);

void put_sample(bytes& out, double v) { fixture::put_u16(out, static_cast<u16>(sample_of(v))); }

// A quick rise and a fall to silence over the length.
double envelope(double t, double length) {
    const double attack = std::min(t / 0.004, 1.0);
    const double left = std::max(1.0 - t / length, 0.0);
    return attack * left * left;
}

// `ms` milliseconds of mono effect; wave(t) gives the raw signal at t seconds.
template <class F>
bytes effect(int ms, F wave) {
    bytes out;
    const int n = effect_rate * ms / 1000;
    const double length = ms / 1000.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / effect_rate;
        put_sample(out, wave(t) * envelope(t, length));
    }
    return out;
}

// A tone whose pitch slides from f0 to f1 over the length.
bytes sweep(int ms, double f0, double f1, double brightness) {
    double phase = 0;
    const double length = ms / 1000.0;
    return effect(ms, [=](double t) mutable {
        phase += two_pi * (f0 + (f1 - f0) * t / length) / effect_rate;
        return std::sin(phase) + brightness * std::sin(2 * phase);
    });
}

// Noise through a one-pole low pass: smooth 0-1 (1 lets everything pass).
bytes rustle(int ms, double smooth, u32 seed) {
    noise n{seed};
    double held = 0;
    return effect(ms, [=](double) mutable {
        held += smooth * (n.next() - held);
        return held * 2;
    });
}

bytes click() {
    noise n{8};
    return effect(25, [=](double t) mutable { return 0.6 * n.next() + 0.5 * std::sin(two_pi * 1800 * t); });
}

// Three rising notes.
bytes fanfare() {
    return effect(360, [](double t) {
        const double f = t < 0.12 ? 523.25 : t < 0.24 ? 659.25 : 783.99;
        return std::sin(two_pi * f * t) + 0.3 * std::sin(two_pi * 2 * f * t);
    });
}

bytes interface_sound(int id) {
    if (id == click_sound) return click();
    if (id == level_up_sound) return fanfare();
    const double f = 330.0 * std::pow(2.0, (id % 12) / 12.0) * (id < 12 ? 1 : 2);
    return sweep(90, f, f, 0.25);
}

// Sound j of set k: 0 attack, 1 effort, 2 dying, 3 idle, 4 hurt, 5 footfall.
bytes set_sound(int k, int j) {
    const double base = 90.0 + 25.0 * k;
    switch (j) {
    case 0: return rustle(160, 0.35, static_cast<u32>(40 + 6 * k));
    case 1: return sweep(120, base * 1.5, base * 1.3, 0.8);
    case 2: return sweep(400, base * 2, base / 2, 0.5);
    case 3: return sweep(250, base, base, 0.2);
    case 4: return sweep(150, base * 2.5, base * 1.5, 0.6);
    default: return rustle(80, 0.08, static_cast<u32>(45 + 6 * k));
    }
}

double midi_pitch(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// One note of the tune at t seconds into it.
double voice(int note, double t) {
    const double f = midi_pitch(note);
    const double shape = std::min(t / 0.01, 1.0) * std::exp(-3.0 * t);
    return shape * (std::sin(two_pi * f * t) + 0.3 * std::sin(two_pi * 2 * f * t));
}

i16 sample_of(double v) { return static_cast<i16>(std::lround(std::clamp(v, -1.0, 1.0) * 32767 * 0.6)); }

// A short looping tune, 16-bit stereo with the melody to the left and the
// bass to the right.
bytes tune_bytes(const tune& piece) {
    bytes out;
    for (const i16 s : tune_samples(piece, music_rate, 2)) fixture::put_u16(out, static_cast<u16>(s));
    return out;
}

// The pieces by SOUNDS.RES entry: the menu's, and those of the places and
// roads of the sample world (kept short, the world is written often).
struct music_piece {
    int entry;
    tune piece;
};
constexpr music_piece music_pieces[] = {
    // On foot: a walking tune in D major.
    {28, {{62, 66, 69, 66, 67, 64, 66, 62}, {38, 38, 45, 45, 43, 40, 45, 38}, 0.2}},
    // By ship: a slow swaying tune in G.
    {29, {{67, 71, 74, 71, 72, 69, 71, 67}, {43, 43, 50, 50, 48, 45, 50, 43}, 0.25}},
    // The villages of the first nation, Kiringholm's among them: C major.
    {32, {{72, 71, 69, 67, 69, 71, 72, 67}, {48, 48, 53, 53, 55, 55, 48, 48}, 0.2}},
    // A village held by the desert clan: E phrygian.
    {34, {{64, 65, 68, 65, 64, 62, 64, 64}, {40, 40, 41, 41, 38, 38, 40, 40}, 0.2}},
    // The wild: a sparse tune in E minor.
    {35, {{64, 67, 71, 69, 67, 66, 64, 59}, {40, 40, 43, 43, 38, 38, 40, 40}, 0.25}},
    // A fight: fast, low, in D minor.
    {36, {{50, 53, 50, 57, 50, 53, 56, 57}, {38, 38, 38, 38, 38, 38, 41, 45}, 0.15}},
    // The menu: A minor.
    {37, {{69, 72, 76, 74, 72, 69, 67, 69}, {45, 45, 48, 48, 43, 43, 45, 45}, 0.4}},
    // Calm places and the sea: F major.
    {38, {{65, 69, 72, 69, 70, 67, 69, 65}, {41, 41, 46, 46, 48, 48, 41, 41}, 0.25}},
};

}  // namespace

std::vector<i16> tune_samples(const tune& piece, int rate, int channels) {
    std::vector<i16> out;
    const int n = static_cast<int>(8 * piece.beat * rate);
    out.reserve(static_cast<std::size_t>(n * channels));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const int step = std::min(static_cast<int>(t / piece.beat), 7);
        const double in_note = t - step * piece.beat;
        const double m = voice(piece.melody[step], in_note), b = voice(piece.bass[step], in_note);
        if (channels == 1) {
            out.push_back(sample_of(0.4 * m + 0.35 * b));
            continue;
        }
        out.push_back(sample_of(0.45 * m + 0.3 * b));
        out.push_back(sample_of(0.3 * m + 0.45 * b));
    }
    return out;
}

bool write_sounds(const std::string& folder) {
    fixture::archive_entries sounds;
    for (int id = 0; id < 28; ++id) sounds[id] = interface_sound(id);
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 6; ++j) sounds[40 + 6 * k + j] = set_sound(k, j);
    for (const music_piece& m : music_pieces) sounds[m.entry] = tune_bytes(m.piece);
    add_person_voices(sounds);
    return fixture::write_sounds_res(folder, sounds) && fixture::write_voices_res(folder, spoken_lines()) &&
           write_voice_rates(folder);
}

}  // namespace sample_world
