#pragma once
#include "ui/menu_tables.h"
