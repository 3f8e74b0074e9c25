#pragma once
// The fixed-width names now live with the other basics every layer uses.
#include "base/types.h"
