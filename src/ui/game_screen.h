#pragma once
// The game screen's interface as the game tick drives it: the side panel, the
// bag strip, the status line and the selection.
#include "base/types.h"
#include "ui/bag_strip.h"
#include "ui/selection.h"
#include "ui/side_panel.h"
#include "ui/status_line.h"

extern i32 journal_scroll;
