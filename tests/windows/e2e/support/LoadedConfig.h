// The configuration the program loads from a settings key that holds just the given values: every
// other field at its default. Tests compute what the clock must show from it.
#pragma once

#include "core/config/ClockConfig.h"
#include "tests/windows/e2e/support/ConfigKey.h"

CClockConfig LoadedConfig(const RegNumbers& stored);
