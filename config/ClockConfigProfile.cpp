// The configuration against the application's registry profile.
#include "config/ClockConfig.h"

#include "config/ProfileStore.h"
#include "framework/WinApp.h"

namespace {

// The application object's profile functions, seen as a store.
class CAppProfileStore : public CProfileStore {
public:
    // The store holds no state: each call asks for the application object afresh and uses it
    // unchecked, so that object must exist before any load or save.
    unsigned ReadInt(const wchar_t* section, const wchar_t* entry, int defaultValue) override {
        return AfxGetApp()->GetProfileInt(section, entry, defaultValue);
    }
    CString ReadString(const wchar_t* section, const wchar_t* entry,
                       const wchar_t* defaultValue) override {
        return AfxGetApp()->GetProfileString(section, entry, defaultValue);
    }
    bool WriteInt(const wchar_t* section, const wchar_t* entry, int value) override {
        return AfxGetApp()->WriteProfileInt(section, entry, value);
    }
    bool WriteString(const wchar_t* section, const wchar_t* entry, const wchar_t* value) override {
        return AfxGetApp()->WriteProfileString(section, entry, value);
    }
};

} // namespace

// Only chooses the store; the overload taking one walks the field table and supplies the defaults.
// The store is needed no longer than this call.
void CClockConfig::Load() {
    CAppProfileStore store;
    Load(store);
}

// Hands the registry store to the overload that writes the fields, the counterpart of Load, so
// both use the same section and entry names.
void CClockConfig::Save() const {
    CAppProfileStore store;
    Save(store);
}
