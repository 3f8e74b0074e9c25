/*
 * Maps a post number to one of three village arrays, the healer's read from entry 3 onward: k 0
 * reads healer_list[3], k 21 reads healer_list[24]. An out-of-range k, or any post other than 2, 3
 * or 4, makes reads give 0 and writes do nothing.
 */
#include "items/village_stock.h"

namespace {

constexpr i32 post_healer = 2, post_merchant = 3, post_smith = 4;
constexpr i32 healer_shelf_first = 3, healer_shelf_size = 22;
constexpr i32 merchant_goods_size = 32, smith_stock_size = 39;

}  // namespace

i32 village_stock_size(i32 post) {
    switch (post) {
    case post_healer: return healer_shelf_size;
    case post_merchant: return merchant_goods_size;
    case post_smith: return smith_stock_size;
    default: return 0;
    }
}

u16 village_stock_entry(const village& v, i32 post, i32 k) {
    // An unknown post has size 0, so this check also keeps it out of the smith branch that the
    // last line would otherwise take.
    if (k < 0 || k >= village_stock_size(post)) return 0;
    if (post == post_healer) return v.healer_list[healer_shelf_first + k];
    return post == post_merchant ? v.merchant_goods[k] : v.smith_stock[k];
}

void set_village_stock_entry(village& v, i32 post, i32 k, u16 item) {
    if (k < 0 || k >= village_stock_size(post)) return;
    if (post == post_healer) v.healer_list[healer_shelf_first + k] = item;
    else if (post == post_merchant) v.merchant_goods[k] = item;
    else v.smith_stock[k] = item;
}
