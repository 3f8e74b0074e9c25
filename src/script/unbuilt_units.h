#pragma once
// Conversation state the character rules read, whose real home is not written yet.
struct unit;

// The unit the hero talks or trades with; null for none.
extern unit* speaker;
