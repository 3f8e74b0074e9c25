#include "sound/media.h"

// TODO(unbuilt): loop a music entry of SOUNDS.RES in the music buffer.
i32 play_music(i32) { return 0; }

// TODO(unbuilt): set the music buffer's volume full or silent.
void set_music_on(i32) {}

// TODO(unbuilt): play a dialogue line or an idle remark in the speaker's voice.
void play_speech(i32, i32) {}
