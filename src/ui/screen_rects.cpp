#include "ui/screen_rects.h"

namespace {
constexpr screen_rect no_point = {1, 1, 0, 0};  // holds no point: keeps a code free
}

const screen_rect screen_rects[screen_rect_rows] = {
    // The seven portraits, the hero's at the top.
    {36, 10, 101, 75},
    {1, 85, 66, 150},
    {68, 85, 133, 150},
    {1, 152, 66, 217},
    {68, 152, 133, 217},
    {1, 219, 66, 282},
    {68, 219, 133, 282},
    // The paper doll's right and left halves.
    {68, 293, 133, 627},
    {3, 293, 67, 627},
    // The action bar: weapon choice, weapons, world map, character screen,
    // pause, journal, bag strip.
    {0, 710, 138, 764},
    {5, 674, 44, 707},
    {5, 640, 44, 672},
    {45, 674, 89, 707},
    {90, 674, 136, 707},
    {45, 640, 89, 672},
    {90, 640, 136, 672},
    // The paper doll's items answer from its drawing, not from here.
    no_point, no_point, no_point, no_point, no_point, no_point,
    no_point, no_point, no_point, no_point, no_point,
    // The mixing place and the bag strip's arrows.
    {200, 500, 289, 583},
    {140, 639, 167, 709},
    {996, 639, 1023, 709},
    // Raising the six attributes.
    {930, 81, 1010, 98},
    {930, 101, 1010, 118},
    {930, 121, 1010, 138},
    {930, 141, 1010, 158},
    {930, 161, 1010, 178},
    {930, 181, 1010, 198},
    // Raising the twenty skills.
    {930, 231, 1010, 248},
    {930, 251, 1010, 268},
    {930, 271, 1010, 288},
    {930, 291, 1010, 308},
    {930, 311, 1010, 328},
    {930, 331, 1010, 348},
    {930, 351, 1010, 368},
    {930, 371, 1010, 388},
    {930, 391, 1010, 408},
    {930, 411, 1010, 428},
    {930, 431, 1010, 448},
    {930, 451, 1010, 468},
    {930, 471, 1010, 488},
    {930, 491, 1010, 508},
    {930, 511, 1010, 528},
    {930, 531, 1010, 548},
    {930, 551, 1010, 568},
    {930, 571, 1010, 588},
    {930, 591, 1010, 608},
    {930, 611, 1010, 628},
    // The sheet's options: weapon choice, protect the hero, healing mixtures.
    {325, 382, 445, 398},
    {455, 382, 590, 398},
    {325, 402, 445, 418},
    {455, 402, 590, 418},
    {325, 420, 410, 438},
    {420, 420, 495, 438},
    {505, 420, 590, 438},
    // The attack/defence balance and the rest of the sheet.
    {395, 361, 552, 378},
    {145, 11, 1010, 630},
    {-1, -1, -1, -1},
};
