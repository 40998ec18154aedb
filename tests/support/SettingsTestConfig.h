// The configuration the settings tests start from, and comparing two configurations field by
// field.
#pragma once

#include "core/config/ClockConfig.h"

// Every field different from its neighbours and from the defaults, all within the dialog's
// ranges, synchronisation off.
CClockConfig SampleConfig();

// One failure per differing field, named by its registry value.
void ExpectSameConfig(const CClockConfig& actual, const CClockConfig& expected);
