#pragma once
#include "ui/find_rect.h"
