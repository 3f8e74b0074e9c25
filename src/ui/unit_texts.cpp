/*
 * Holds the fifteen reputation titles, from worst to best, and maps a reputation onto them in
 * steps of 20.
 */
#include "ui/unit_texts.h"

#include "shell/cp866.h"

const char* const reputation_titles[reputation_title_count] = {
    "Безжалостный злодей"_cp866z, "Злодей"_cp866z,          "Служитель зла"_cp866z,   "Крушитель"_cp866z,
    "Темный воин"_cp866z,         "Разбойник"_cp866z,       "Сбившийся с пути"_cp866z, "Нейтральный"_cp866z,
    "Помощник"_cp866z,            "Защитник"_cp866z,        "Благородный воин"_cp866z, "Спаситель"_cp866z,
    "Служитель света"_cp866z,     "Герой"_cp866z,           "Великий герой"_cp866z,
};

const char* reputation_title(i32 reputation) {
    // Index 7 is neutral; for example 45 gives 7 + 2 = 9, -45 gives 5, -139 gives 1 and 139 gives
    // 13.
    constexpr i32 neutral = 7, lowest = -139, highest = 140;
    if (reputation < lowest) return reputation_titles[0];
    if (reputation >= highest) return reputation_titles[reputation_title_count - 1];
    // Division toward zero: -19 to 19 are all neutral.
    return reputation_titles[neutral + reputation / 20];
}
