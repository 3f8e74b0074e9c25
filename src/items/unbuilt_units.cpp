#include "items/unbuilt_units.h"

// TODO(unbuilt): the exchange screen owns and sets the exchange kind.
i32 exchange_kind = 0;
