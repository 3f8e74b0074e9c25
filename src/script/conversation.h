#pragma once
// Conversations: the dialogue page showing the speaker's line and the
// answers, driven by the interpreter. A conversation starts when the hero
// reaches a person or a scripted container, goes on by the answers the player
// chooses, waits while a program is suspended, and closes when a line offers
// nothing more.
#include "base/types.h"

struct unit;

// A removed person whose dialogue id lies below this can still be talked to.
constexpr i32 first_dialogue_of_living_only = 10;

// Starts dialogue `dialogue_id` with the person (null for a scripted ground
// container): the hero alone becomes selected and current, and the first
// line is entered. 1 when the dialogue page is to open; the caller then sets
// `panel_mode` to the dialogue page. Refused while a trade or a pile is open
// on the exchange screen, whose rows would be left unsettled.
i32 begin_conversation(unit* u, i32 dialogue_id);

// The player chooses answer k (1 to `answer_count`) of the dialogue page: a
// speech still playing stops, the answer's program runs, and the conversation
// waits, goes on to the next line, or closes. Nothing while the hero's health
// is gone, while a program waits, or for a k that names no offered answer.
void choose_answer(i32 k);

// Every tick of the game mode, also while paused: resumes a program waiting
// for a fade once the fade has stopped, and one waiting for a journey at once.
void continue_conversation_tick();
// Runs the rest of the suspended program and goes on from its node.
void resume_dialogue();

// Before an exit zone is taken: the hero of the first class leaving the
// final location with the last quest done wins the game. 1 when the victory
// ended the game (the exit is not taken), else 0.
i32 check_victory_exit();
