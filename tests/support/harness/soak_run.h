#pragma once
// A soak of the sample world: one program played for many ticks under
// seeded random input that goes over every screen and does the long-lived
// things on purpose (travel on the world map and entering places, fights,
// trades, potions, saves into a slot and loads from it, time passing for the
// raids and the village clock), with the checks of the click fuzz after
// every step and the memory sampled as it goes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/harness/soak_memory.h"

namespace test_support {

struct soak_settings {
    std::uint64_t seed = 1;
    int ticks = 3000;  // the program's ticks, on every screen
    int sample_every = 1000;
    bool trace = false;  // each activity's start and end on standard error
};

struct soak_result {
    int ticks = 0;  // how many the program ran
    // The first fault, with the seed, the tick and the step it came after
    // (so the run can be played again up to it); "" for a clean run.
    std::string fault;
    std::vector<memory_sample> series;  // from tick 0, every sample_every ticks
    // What the run did, by name: the screens' ticks, the places entered, the
    // things done and given up.
    std::map<std::string, int> tally;
};

// Plays the soak on a fresh copy of the sample world's save slots.
soak_result run_soak(const soak_settings& settings);

// The tally as lines of "name count".
std::string tally_text(const std::map<std::string, int>& tally);

// What the soak is there to do, counted from the tally: the screens shown,
// the journeys on the world map, the fights, the trades, the potions drunk,
// the games saved and loaded, the raids and the villages' passes.
struct activity_count {
    std::string name;
    int count = 0;
};
std::vector<activity_count> activity_counts(const std::map<std::string, int>& tally);
// The same as lines of "name count" under a heading.
std::string activity_summary(const std::map<std::string, int>& tally);

}  // namespace test_support
