#pragma once
// Interface calls of the world-map travel whose real home is not written yet.
struct unit;

// Queues the member's portrait with its health and wounds in the side panel.
void draw_member_portrait(unit* member);
