#include "view/unbuilt_sheet.h"
#include "view/unit_figure.h"

// TODO(unbuilt): defined with the location view's passes.
i32 view_main_pass = 0;

// TODO(unbuilt): compose the unit's body and equipment layers for its action and facing and draw them.
void draw_unit(u16*, unit*, i32, i32) {}
