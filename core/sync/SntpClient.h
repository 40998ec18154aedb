// CSntpClient: asks an SNTP server for the time, one exchange at a time or with retries.
#pragma once

#include <cstdint>

#include "core/CString.h"

class CSntpClient {
public:
    CSntpClient();
    virtual ~CSntpClient() = default;

    // One request and one reply. On false the out arguments are untouched and m_nLastError says
    // which step failed.
    bool Exchange(const CString& server, std::uint32_t& seconds, std::uint16_t& milliseconds,
                  std::uint32_t& halfRoundTrip);
    // Several exchanges; true when the last one made succeeded, with its time.
    bool Query(const CString& server, std::uint32_t& seconds, std::uint16_t& milliseconds);

    int m_nRetries;
    int m_nTimeoutSec;
    int m_nLastError;

private:
    bool Fail(int error);
};
