#include "ui/toggles.h"
#include "ui/unbuilt_clicks.h"

// TODO(unbuilt): counted by the journal page as it draws the entries.
i32 journal_count = 0;
