// Trying the faces of the seconds around a capture until one fits.
#include "tests/linux/clock-e2e/support/FaceOnScreen.h"

#include <ctime>
#include <sstream>

#include "tests/linux/clock-e2e/support/WaitFor.h"

namespace {

long long Now() {
    return static_cast<long long>(std::time(nullptr));
}

FaceTime LocalFaceTime(long long when) {
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_r(&t, &local);
    return {static_cast<std::uint16_t>(local.tm_hour), static_cast<std::uint16_t>(local.tm_min),
            static_cast<std::uint16_t>(local.tm_sec)};
}

std::string Hex(ColorRef color) {
    std::ostringstream text;
    text << "0x" << std::hex << color;
    return text.str();
}

} // namespace

// Makes at most five captures, with 300 ms of sleep before the first and 700 ms before each later
// one. Each capture is compared with every candidate second, and the first face without a mismatch
// ends the search.
FaceMatch MatchSomeSecond(const XRect& place, const CClockConfig& config,
                          const std::function<SampleCheck()>& capture) {
    FaceMatch best{false, {}};
    bool first = true;
    for (int attempt = 0; attempt < 5; ++attempt) {
        SleepMs(attempt == 0 ? 300 : 700);
        const long long before = Now();
        const SampleCheck check = capture();
        // Read again because a slow capture can run into a later second.
        const long long after = Now();
        // A capture that begins at second 100 and ends at 101 is tried against 98, 99, 100 and
        // 101.
        for (long long when = before - 2; when <= after; ++when) {
            const ClockFace face =
                ComputeClockFace(place.width, place.height, LocalFaceTime(when), config);
            std::vector<std::string> mismatches;
            for (const FaceSample& sample : FaceSamples(face))
                if (auto problem = check(sample))
                    mismatches.push_back(*problem);
            if (mismatches.empty())
                return {true, {}};
            // `first` is needed because `best` starts with an empty list, and no count is smaller
            // than zero.
            if (first || mismatches.size() < best.mismatches.size())
                best.mismatches = std::move(mismatches);
            first = false;
        }
    }
    return best;
}

// The returned check copies both readers but only the pointer to the shape, so the shape must
// outlive the check.
SampleCheck KeyedFaceCheck(ColorRef key, PixelReader seen, PixelReader beneath,
                           const std::vector<XRect>* shape) {
    return [=](const FaceSample& sample) -> std::optional<std::string> {
        // Every pixel of the key colour is keyed out, whatever part of the face it belongs to.
        const bool keyed = sample.color == key;
        const ColorRef expected = keyed ? beneath(sample.x, sample.y) : sample.color;
        const ColorRef shown = seen(sample.x, sample.y);
        const bool inShape = shape && Contains(*shape, sample.x, sample.y);
        // With a shape, a keyed sample must lie outside it and any other sample inside. A sample
        // on the wrong side is reported even if its colour is right.
        if (shown == expected && (!shape || inShape != keyed))
            return std::nullopt;
        std::ostringstream text;
        text << FacePartName(sample.part) << (keyed ? " (keyed out)" : "") << " at (" << sample.x
             << ", " << sample.y << "): expected " << Hex(expected) << ", seen " << Hex(shown);
        if (shape)
            text << (inShape ? ", in the shape" : ", outside the shape");
        return text.str();
    };
}

std::string Describe(const FaceMatch& match) {
    std::ostringstream report;
    report << match.mismatches.size() << " samples differ from the nearest second's face:";
    // Lists at most 12 mismatches; the first line still gives the full count.
    for (std::size_t i = 0; i < match.mismatches.size() && i < 12; ++i)
        report << "\n  " << match.mismatches[i];
    return report.str();
}
