// The configuration against the application's registry profile.
#include "windows/config/AppConfig.h"

#include "core/config/ProfileStore.h"
#include "windows/framework/WinApp.h"

namespace {

// The application object's profile functions, seen as a store.
class CAppProfileStore : public CProfileStore {
public:
    // The return type is unsigned while WriteInt takes an int, so a negative number comes out
    // wrapped: a default of -1 arrives as 4294967295 until it is converted back to int.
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

// The store has no state of its own and looks up the application object on each call, so one made
// for this call is enough, but that object must already exist. Sections, entries and defaults come
// from the configuration's Load.
void LoadFromAppProfile(CClockConfig& config) {
    CAppProfileStore store;
    config.Load(store);
}

void SaveToAppProfile(const CClockConfig& config) {
    CAppProfileStore store;
    config.Save(store);
}
