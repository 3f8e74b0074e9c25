#include "sound/sound.h"

i32 voice_handle = -1, speech_handle = -1;
i32 music_index = -1;
i32 cd_music_on = 0;

// TODO(unbuilt): play the next CD-audio track (never issued: nothing turns CD music on).
void cd_play() {}
