#pragma once
// The sample world's voices: the replies and idle remarks of the party's
// voiced members in SOUNDS.RES, the spoken dialogue lines of VOICES.RES and
// the voice-rate file that gives each its pitch. Generated babble of vowels,
// never words.
#include <string>

#include "support/sounds_res_writer.h"

namespace sample_world {

// Adds each voiced person's three replies and three idle remarks.
void add_person_voices(fixture::archive_entries& sounds);
// The VOICES.RES recordings of the spoken lines.
fixture::archive_entries spoken_lines();
// HEDRAN25\_VOICES: the companion speaks deeper, Марфа higher.
bool write_voice_rates(const std::string& folder);

}  // namespace sample_world
