#include "village/unbuilt_view.h"

// TODO(unbuilt): set by entering a location to the village whose location byte is the current location.
village* current_village = nullptr;
