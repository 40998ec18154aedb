// A named mutex used as a marker that something exists, machine-wide.
#pragma once

#include "windows/framework/Win32.h"

struct NamedMarker {
    CKernelHandle handle; // held while the marker is to stay
    bool existed;         // someone else had already made it
};

// Creates the marker and learns whether it was there before in one step, so two claimants
// racing for it cannot both see it missing. A marker that cannot be made at all is neither held
// nor reported as existing.
NamedMarker ClaimNamedMarker(const wchar_t* name);
