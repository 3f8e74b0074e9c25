/*
 * Holds each item type's legend text, encoded to code page 866.
 */
#include "ui/item_type_legends.h"

#include "shell/cp866.h"

const char* const item_type_legends[item_type_legend_count] = {
    "Кусок березовой коры, вполне пригодный для того, чтобы на нем писать"_cp866z,
};
