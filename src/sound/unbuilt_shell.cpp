#include "sound/sound.h"

i32 voice_handle = -1, speech_handle = -1;
i32 video_playing = 0;
u8 video_library = 0;

// TODO(unbuilt): stop the playing video and go on to the screen after it.
void end_video() { video_playing = 0; }
