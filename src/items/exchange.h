#pragma once
// The exchange screen: a ground pile's items above the current unit's bag,
// or a trade with the speaker in four rows (the partner's goods, the
// partner's offer, the hero's offer, the bag). The rows are working copies;
// nothing in the world changes until `exchange_commit` writes them back.
#include "base/types.h"
#include "data/world_records.h"

struct unit;

constexpr i32 exchange_list_count = 4;
constexpr i32 exchange_list_size = 42;
constexpr i32 exchange_row_window = 9;  // slots shown per row

enum exchange_list_index : i32 {
    list_bag = 0,
    list_hero_offer = 1,
    list_partner_goods = 2,  // or the pile's items
    list_partner_offer = 3,
};

// Village posts whose trade shows the village's stock, and any other partner.
constexpr i32 exchange_kind_healer = 2;
constexpr i32 exchange_kind_merchant = 3;
constexpr i32 exchange_kind_smith = 4;
constexpr i32 exchange_kind_partner = 6;
constexpr i32 village_purse = 999999;

extern u16 exchange_lists[exchange_list_count][exchange_list_size];
extern i16 exchange_scroll[exchange_list_count];
// A pile: its index in `location_piles`. A trade: the partner's village post
// (2 healer, 3 merchant, 4 smith; negated when no village stands behind the
// script) or 6. A positive value makes trade prices apply the partner factors.
extern i32 exchange_kind;
// The village whose stock list the trade shows; null for any other screen.
extern village* exchange_village;
// Coins each side can still put in, coins each side has put in, and the
// worth of the two offers (rebuilt every frame).
extern i32 purse_hero, purse_speaker;
extern i32 pay_hero, pay_speaker;
extern i32 offer_value_hero, offer_value_speaker;

// The speaker exists and is not removed: the offer rows are in use.
bool exchange_partner_live();
// ... and can act: it balances the money and shows the deal button.
bool exchange_partner_able();

// The screen showing the person's things (its bag in the bag row, or its
// goods as the trade partner) closes with its rows written back as its leave
// button would, nothing dealt; when a side has no room for them they are
// dropped as working copies. An item on the pointer taken from a row goes
// back to it first. Nothing for anyone else.
void close_exchange_showing(const unit* person);
// Opens the screen on a pile of `location_piles`.
void open_pile_exchange(ground_pile* pile);
// Opens the screen as a trade with the speaker (nothing without one).
void open_trade_exchange();

// Moves coins until both sides give the same (or a side runs out).
void balance_trade_money();
// 1 when entry scroll + window of the 42-entry list holds an item that is
// not the mixing item.
i32 list_has_more(const u16* list, i32 window, i32 scroll);
// Puts the held item at the front of row `row` when the row takes it.
void exchange_drop_held_item(i32 row);
// The worth of the two offers, recomputed from lists 1 and 3.
void update_offer_values();
// What each side gives at trade prices: its offer plus its coins.
i64 hero_gives();
i64 partner_gives();
// Writes the rows back: deal 1 from the deal button, 0 from the leave
// button. 1 when the screen may close, 0 when it stays (the reason is shown).
i32 exchange_commit(i32 deal);

// A party that leaves a location closes its exchange screen as the screen's
// leave button does: a held item goes back, then the rows are written back
// without a deal. 1 when no exchange screen is open (any more); 0 when the
// rows cannot be written back (the reason is shown) and the screen stays.
i32 leave_exchange_screen();
