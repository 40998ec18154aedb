// Every test of this program runs in US Pacific time, a zone with daylight saving: set once for
// the process, because Wine's runtime keeps stale daylight-saving rules when the zone changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class CPacificTime : public testing::Environment {
public:
    void SetUp() override {
#ifdef _WIN32
        _putenv_s("TZ", "PST8PDT");
        _tzset();
#else
        setenv("TZ", "PST8PDT", 1);
        tzset();
#endif
    }
};

testing::Environment* const g_pacificTime = testing::AddGlobalTestEnvironment(new CPacificTime);

} // namespace
