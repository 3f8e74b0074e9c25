#include "ui/unbuilt_frame.h"

// TODO(unbuilt): defined with the message box.
i32 message_box_shown = 0;

// TODO(unbuilt): draw the dialogue page, the journal or the character sheet over the map area.
void draw_info_panel(i32) {}

// TODO(unbuilt): draw the message box with its title and wrapped text.
void draw_message_box() {}
