// Reading and writing the INI form the clock keeps its settings in.
#include "tests/linux/clock-e2e/support/SettingsFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "core/config/ProfileStore.h"

namespace {

// Narrowing by cast keeps only the low byte of each character, enough for ASCII names; an empty
// name gives an empty string.
std::string Narrow(const wchar_t* name) {
    std::string narrow;
    for (; *name; ++name)
        narrow += static_cast<char>(*name); // value names are plain ASCII
    return narrow;
}

// Lets CClockConfig::Load read from a map instead of a file. It keeps a reference, so the map must
// outlive the store, as it does within LoadedConfig.
class CValuesStore : public CProfileStore {
public:
    explicit CValuesStore(const SettingsValues& values) : m_values(values) {}

    unsigned ReadInt(const wchar_t*, const wchar_t* entry, int defaultValue) override {
        const auto value = Find(m_values, Narrow(entry));
        // An entry missing from the map takes the default. The cast wraps modulo 2^32, so -1 is
        // returned as 0xFFFFFFFF.
        return static_cast<unsigned>(value ? *value : defaultValue);
    }
    // The map holds numbers only, so a string entry always comes out as its default.
    CString ReadString(const wchar_t*, const wchar_t*, const wchar_t* defaultValue) override {
        return CString(defaultValue);
    }
    bool WriteInt(const wchar_t*, const wchar_t*, int) override { return false; }
    bool WriteString(const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }

private:
    const SettingsValues& m_values;
};

} // namespace

void CSettingsFile::Write(const SettingsValues& values) const {
    std::filesystem::create_directories(m_path.parent_path());
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    out << "[CONFIG]\n";
    for (const auto& [name, value] : values)
        out << name << "=" << value << "\n";
}

SettingsValues CSettingsFile::Read() const {
    SettingsValues values;
    std::istringstream in(Text());
    std::string line;
    bool inConfig = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // The header must match exactly; any other group switches reading off until the next
            // [CONFIG].
            inConfig = line == "[CONFIG]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inConfig || equals == std::string::npos)
            continue;
        const std::string text = line.substr(equals + 1);
        long long number = 0;
        // The whole text after the equals sign must parse: "12x" stops at the x, and an empty text
        // is an error, so both are dropped.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size())
            values[line.substr(0, equals)] = number;
    }
    return values;
}

// A file that cannot be opened gives an empty text, and Read then returns an empty map.
std::string CSettingsFile::Text() const {
    std::ifstream in(m_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CClockConfig LoadedConfig(const SettingsValues& stored) {
    CValuesStore store(stored);
    CClockConfig config;
    config.Load(store);
    return config;
}

std::optional<long long> Find(const SettingsValues& values, const std::string& name) {
    const auto it = values.find(name);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}
