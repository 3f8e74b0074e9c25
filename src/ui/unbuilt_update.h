#pragma once
// Side-panel calls of the unit update whose real home is not written yet.
struct unit;

// Queues the portrait of a member of the hero's group with its health.
void draw_member_portrait(unit* member);
