#include "village/villages.h"

// TODO(unbuilt): the post (1-5) the unit holds in the village of its group's location, 0 for none.
i32 village_role(const unit*) { return 0; }
