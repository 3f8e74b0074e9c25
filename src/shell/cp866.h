#pragma once
// The code page helper now lives with the other basics every layer uses.
#include "base/cp866.h"
