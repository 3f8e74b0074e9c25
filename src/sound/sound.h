#pragma once
// Sound output, music and video as the shell sees them.
#include "base/types.h"
#include "platform/platform.h"
#include "sound/sound_output.h"

extern i32 voice_handle, speech_handle;  // -1 none
extern i32 music_index;                  // -1 none
extern i32 cd_music_on;
extern i32 video_playing;
extern u8 video_library;                 // the video service is available

void end_video();
void cd_play();
