// Loading a configuration from a handful of stored numbers through the program's own field table.
#include "tests/windows/e2e/support/LoadedConfig.h"

#include <algorithm>
#include <cwchar>

#include "core/config/ProfileStore.h"

namespace {

class CNumbersStore : public CProfileStore {
public:
    // Keeps a reference, not a copy, so the list must outlive the store; in LoadedConfig both last
    // for the whole call.
    explicit CNumbersStore(const RegNumbers& numbers) : m_numbers(numbers) {}

    // The section name is ignored: entries of the same name in two sections get the same number.
    // If a name is listed twice, the first one wins.
    unsigned ReadInt(const wchar_t*, const wchar_t* entry, int defaultValue) override {
        const auto it = std::find_if(m_numbers.begin(), m_numbers.end(), [&](const auto& value) {
            return std::wcscmp(value.first, entry) == 0;
        });
        // With {L"W", 201} stored, asking for W gives 201; a name not listed gives the caller's
        // default.
        return it == m_numbers.end() ? static_cast<unsigned>(defaultValue) : it->second;
    }
    CString ReadString(const wchar_t*, const wchar_t*, const wchar_t* defaultValue) override {
        return CString(defaultValue);
    }
    bool WriteInt(const wchar_t*, const wchar_t*, int) override { return false; }
    bool WriteString(const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }

private:
    const RegNumbers& m_numbers;
};

} // namespace

CClockConfig LoadedConfig(const RegNumbers& stored) {
    CNumbersStore store(stored);
    CClockConfig config;
    config.Load(store);
    return config;
}
