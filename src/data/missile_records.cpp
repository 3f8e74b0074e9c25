/*
 * Defines the missile table and its count, which starts empty.
 */
#include "data/missile_records.h"

missile missiles[missile_capacity];
i32 missile_count = 0;
