#pragma once
// A village's garrison, as the world update and the raids see it.
struct group;
struct unit;
struct village;

// The garrison: the group `defenders` names; null when it names none, or
// names the player's group, which is never a village's garrison.
group* village_defenders(const village& v);
// A fighter of a garrison: able, of a body type below 8.
bool is_village_fighter(const unit* u);
