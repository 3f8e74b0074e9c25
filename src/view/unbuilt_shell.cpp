#include "view/rubber_band.h"

// TODO(unbuilt): select the units inside the band; 1 when a band selection was made.
i32 finish_rubber_band() { return 0; }
