#include "village/restock.h"

// TODO(unbuilt): give the healer empty jars, refill the merchant's empty entries 0-13 and make entries 14-31 anew.
void village_restock(village*) {}
