// CHandle: owns one system handle and closes it exactly once.
#pragma once

#include <utility>

// Holds one handle and passes it to Close on replacement or destruction; a value-initialised
// THandle counts as empty and is never closed. Moving empties the source.
template <class THandle, auto Close> class CHandle {
public:
    CHandle() = default;
    explicit CHandle(THandle handle) : m_handle(handle) {}
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept : m_handle(other.Detach()) {}
    CHandle& operator=(CHandle&& other) noexcept {
        // Detach runs first, so a self-move empties the object and then puts the handle back
        // unclosed.
        Reset(other.Detach());
        return *this;
    }
    ~CHandle() { Reset(); }

    THandle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != THandle{}; }
    THandle Detach() { return std::exchange(m_handle, THandle{}); }
    void Reset(THandle handle = THandle{}) {
        if (m_handle != THandle{})
            Close(m_handle);
        m_handle = handle;
    }

private:
    THandle m_handle{};
};
