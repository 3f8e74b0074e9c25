#pragma once
// Where the item records are named: the pointer, every unit's ammunition,
// equipment, bag and worn entries, the current location's piles, the
// world's piles (those a location pile copied while the party is there stand
// for them, so they are not counted then), the exchange rows and the
// villages' stock lists. While the exchange screen is
// open its rows stand for what they copy: list 0 for the current unit's bag,
// lists 2 and 3 for the pile, the partner's bag or the village list shown;
// those copied places are not counted then.
#include <string>

#include "base/types.h"

namespace test_support {

// Every record in use named other than once, every free record named and
// every index outside the table named, one per line; empty when none.
std::string item_reference_faults();
// Where the item is named, e.g. "held", "units[0].equipment[4]",
// "units[1].bag[0]", "pile[0].items[3]", "world_pile[7].items[0]", "exchange[2][0]",
// "village[0].smith_stock[5]"; several places joined by ", ", "" for none.
std::string where_is_item(u16 item);

}  // namespace test_support
