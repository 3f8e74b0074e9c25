#pragma once
#include "data/sound_memory.h"
