// Named markers over mutexes.
#include "windows/framework/NamedMutex.h"

#include <utility>

// A second claimant also gets a handle; ERROR_ALREADY_EXISTS tells it apart, and that handle
// closes on return.
NamedMarker ClaimNamedMarker(const wchar_t* name) {
    CKernelHandle mutex(CreateMutexW(nullptr, FALSE, name));
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS)
        return {CKernelHandle(), true};
    return {std::move(mutex), false};
}
