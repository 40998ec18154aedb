// The Windows program's one configuration record, and its load and save against the
// application's registry profile.
#pragma once

#include "core/config/ClockConfig.h"

extern CClockConfig g_config;

void LoadFromAppProfile(CClockConfig& config);
void SaveToAppProfile(const CClockConfig& config);
