// The clock's settings file as a test prepares it before a start and reads it after the end, and
// the configuration the program makes of it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/config/ClockConfig.h"

// Value name → number, as the file's CONFIG group holds them.
using SettingsValues = std::map<std::string, long long>;

class CSettingsFile {
public:
    explicit CSettingsFile(std::filesystem::path path) : m_path(std::move(path)) {}

    const std::filesystem::path& Path() const { return m_path; }
    bool Exists() const { return std::filesystem::exists(m_path); }
    void Write(const SettingsValues& values) const;
    // The numbers of the CONFIG group; a value that is not a number is left out.
    SettingsValues Read() const;
    std::string Text() const;

private:
    std::filesystem::path m_path;
};

// The record the program loads from a file holding just these values.
CClockConfig LoadedConfig(const SettingsValues& stored);

std::optional<long long> Find(const SettingsValues& values, const std::string& name);
