#pragma once
// Flipstone's window values: texts, sizes, setup pieces, menus.
#include "apps/shell/ProgramProfile.h"

const TProgramProfile& FlipstoneProfile();
