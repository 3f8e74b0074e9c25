/*
 * Recomputes a village restock from a seed in plain code. draws replays a linear congruential
 * generator, and model holds the capped level, the nation and the result being built.
 * model_restock walks the jars, then merchant entries 0-13 in groups, then fills entries 14-31
 * outright, taking each draw in a fixed order. It returns, for each entry, whether it is filled
 * and with which category, type and enchantment levels, plus the seed left after, so a test can
 * check both the goods and the number of draws.
 */
#include "village/restock_model.h"

#include <algorithm>

namespace test_support {

namespace {

struct draws {
    u32 seed;
    i32 rand() {
        // The common rand() recurrence: multiply by 1103515245, add 12345, and keep bits 16-30, so
        // results run from 0 to 32767.
        seed = seed * 1103515245u + 12345u;
        return static_cast<i32>((seed >> 16) & 0x7FFF);
    }
    // Below 2 it returns 0 without a draw, so rnd(L / 5) at L under 10 leaves the sequence
    // untouched.
    i32 rnd(i32 m) { return m < 2 ? 0 : rand() % m; }
};

struct model {
    draws d;
    i32 L;
    i32 n;
    expected_restock out;

    i32 base(i32 nation) const { return 34 * nation + 100; }
    // Picks one of the two other nations: for n = 2, (3 + 0 or 1) % 3 gives 0 or 1.
    i32 other_nation() { return (n + 1 + d.rand() % 2) % 3; }
    i32 weapon(i32 nation) {
        const i32 b = 34 * nation;
        const i32 r = d.rand() % 3;
        // The three weapon families start 101, 104 and 106 past the nation's 34-wide block, each
        // spread by level. At L = 13 the first spans 101-103 and the others span two types each.
        // An odd draw then adds 7.
        i32 t = r == 0 ? b + 101 + d.rnd(L / 5 + 1) : r == 1 ? b + 104 + d.rnd(L / 8 + 1) : b + 106 + d.rnd(L / 8 + 1);
        if (d.rand() % 2) t += 7;
        return t;
    }
    u16 jewel() {
        // The level runs from 1 to (L/8)*2+2, so 1-2 below level 8 and 1-4 from level 8, and it
        // lands in one of four 3-bit fields.
        const i32 level = d.rand() % ((L / 8) * 2 + 2) + 1;
        return static_cast<u16>(level << (3 * (d.rand() % 4)));
    }
    u16 rare() {
        // The level is rnd(L/2)+1, placed in one of five 3-bit fields. At L below 4 the level is 1
        // and costs no draw.
        const i32 level = d.rnd(L / 2) + 1;
        return static_cast<u16>(level << (3 * (d.rand() % 5)));
    }
    // Body armour, shield, helmet by r.
    expected_goods armour(i32 r, i32 nation) {
        if (r == 0) return {true, 2, 34 * nation + 120 + d.rnd(L / 4 + 1), 0};
        if (r == 1) return {true, 4, 34 * nation + 124 + d.rnd(L / 3 + 1), 0};
        return {true, 3, 34 * nation + 129 + d.rnd(L / 3 + 1), 0};
    }
};

}  // namespace

expected_restock model_restock(u32 seed, i32 hero_level, i32 nation, const village& before) {
    // Hero levels above 13 count as 13.
    model m{{seed}, std::min(hero_level, 13), nation, {}};
    draws& d = m.d;
    const i32 L = m.L, n = nation;
    expected_goods* g = m.out.goods;

    // 1. jars into 3, then 16
    i32 k = d.rand() % 3 + 1;
    for (i32 e : {3, 16}) {
        // k is 1-3 jars, but only entries 3 and 16 take one, in that order. A full entry neither
        // takes a jar nor uses up k.
        if (before.healer_list[e] != 0 || k <= 0) continue;
        m.out.jar[e] = true;
        --k;
    }
    // 2. jewellery
    for (i32 e = 0; e < 3; ++e) {
        // An occupied entry short-circuits before the chance draw, so it takes no draws. An empty
        // entry is filled when the draw of 0-99 exceeds 70.
        if (before.merchant_goods[e] != 0 || !(d.rand() % 100 > 70)) continue;
        const i32 r = d.rand() % 30;
        if (r < 10) g[e] = {true, 8, 66 + d.rnd(L / 5), 0};
        else if (r < 20) g[e] = {true, 7, 63 + d.rnd(L / 5), 0};
        else g[e] = {true, 6, 60 + d.rnd(L / 5), 0};
        g[e].enchant_levels = m.jewel();
    }
    // 3. special items
    for (i32 e = 3; e < 5; ++e) {
        if (before.merchant_goods[e] != 0 || !(d.rand() % 100 > 50)) continue;
        g[e] = {true, 11, 30 + d.rand() % 27, 0};
    }
    // 4. melee weapons
    for (i32 e = 5; e < 8; ++e) {
        if (before.merchant_goods[e] != 0 || !(d.rand() % 100 > 30)) continue;
        // The nation draw comes before the weapon's own draws.
        const i32 o = m.other_nation();
        g[e] = {true, 0, m.weapon(o), 0};
        if (d.rand() % 101 < 10) g[e].enchant_levels = m.rare();
    }
    // 5. armour
    for (i32 e = 8; e < 14; ++e) {
        if (before.merchant_goods[e] != 0 || !(d.rand() % 100 > 50)) continue;
        const i32 r = d.rand() % 3;
        const i32 o = m.other_nation();
        g[e] = m.armour(r, o);
        if (d.rand() % 100 < 7) g[e].enchant_levels = m.rare();
    }
    // 6. the renewed entries
    const i32 a = (n + 1) % 3, b = (n + 2) % 3;
    // One step is drawn for entries 19, 20 and 28 together, from either the smaller L/8 spread or
    // the larger L/5 one.
    const i32 step = d.rand() % 2 == 0 ? d.rnd(L / 8 + 1) : d.rnd(L / 5 + 1);
    // Entries 14-31 are filled whether or not they held goods, and each type draw comes before its
    // enchantment draw.
    g[14] = {true, 7, 63 + d.rnd(L / 5), 0};
    g[14].enchant_levels = m.jewel();
    g[15] = {true, 6, 60 + d.rnd(L / 5), 0};
    g[15].enchant_levels = m.jewel();
    g[16] = {true, 8, 66 + d.rnd(L / 5), 0};
    g[16].enchant_levels = m.jewel();
    g[17] = {true, 0, m.weapon(a), 0};
    g[18] = {true, 0, m.weapon(b), 0};
    g[19] = {true, 1, m.base(a) + 15 + step, 0};
    g[20] = {true, 1, m.base(b) + 15 + step, 0};
    for (i32 r = 0; r < 3; ++r) g[21 + r] = m.armour(r, a);
    for (i32 r = 0; r < 3; ++r) g[24 + r] = m.armour(r, b);
    const i32 n27 = d.rand() % 3;
    g[27] = {true, 0, m.weapon(n27), 0};
    g[27].enchant_levels = m.jewel();
    const i32 n28 = d.rand() % 3;
    g[28] = {true, 1, m.base(n28) + 15 + step, 0};
    g[28].enchant_levels = m.jewel();
    for (i32 r = 0; r < 3; ++r) {
        const i32 any = d.rand() % 3;
        g[29 + r] = m.armour(r, any);
        g[29 + r].enchant_levels = m.jewel();
    }
    // The final seed shows how many draws the model took.
    m.out.seed_after = d.seed;
    return m.out;
}

}  // namespace test_support
