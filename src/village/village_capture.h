#pragma once
// The village the party fights in gives up once the party is at least twice
// as strong as its fighters.
struct group;
struct village;

// Village v, whose garrison g fights the party where it stands, surrenders
// when the party's strength is at least twice its fighters' (or it has none
// to set against a party of any strength): its dying are finished off, the
// rest stand down, the village is taken with its treasury emptied, the
// party puts its weapons away and stops, and the village's video plays.
void try_capture(village& v, group& g);
