// The pixels said to change from one face to the next: painting only those over the face on
// screen gives the next face exactly, for hands inside the window, hands that reach in from far
// outside it, and pens wider than the window.
#include "linux/clock/FaceChanges.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <climits>

#include "core/clock/ClockFace.h"
#include "linux/clock/FacePainter.h"

namespace {

QImage Painted(const ClockFace& face, const QRegion* only = nullptr, QImage onto = {}) {
    if (onto.isNull()) {
        onto = QImage(face.right, face.bottom, QImage::Format_RGB32);
        onto.fill(Qt::white);
    }
    QPainter painter(&onto);
    if (only)
        painter.setClipRegion(*only);
    PaintClockFace(painter, face);
    return onto;
}

struct ChangeCase {
    const char* what;
    void (*edit)(CClockConfig&);
};

const ChangeCase kCases[] = {
    {"the shipped face", [](CClockConfig&) {}},
    // The hand's line starts beyond the window's edge; only its pen reaches in.
    {"a thick hand from outside the window",
     [](CClockConfig& c) {
         c.m_nHourStart = 105;
         c.m_nHourEnd = 400;
         c.m_nHourWidth = 60;
         c.m_nMinuteStart = 103;
         c.m_nMinuteEnd = 100000;
         c.m_nMinuteWidth = 30;
     }},
    {"hands across the whole range",
     [](CClockConfig& c) {
         c.m_nHourStart = INT_MIN;
         c.m_nHourEnd = INT_MAX;
         c.m_nMinuteStart = INT_MAX;
         c.m_nMinuteEnd = INT_MIN;
         c.m_nScaleEnd = 100000;
     }},
    {"pens wider than the window",
     [](CClockConfig& c) {
         c.m_nHourWidth = INT_MAX;
         c.m_nSecondWidth = 500;
         c.m_nMinuteWidth = 0;
     }},
};

TEST(FaceChanges, PaintingOnlyTheChangedPixelsGivesTheNextFace) {
    for (const ChangeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CClockConfig config = ShippedClockConfig();
        config.m_bSecond = true;
        c.edit(config);
        // Every hand moves between the two.
        const ClockFace shown = ComputeClockFace(201, 151, {10, 8, 30}, config);
        const ClockFace next = ComputeClockFace(201, 151, {11, 41, 47}, config);
        const QRegion changed = ChangedRegion(shown, next);
        EXPECT_TRUE((changed - QRect(0, 0, 201, 151)).isEmpty()) << "beyond the window";
        const QImage expected = Painted(next);
        const QImage repainted = Painted(next, &changed, Painted(shown));
        int wrong = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                wrong += expected.pixel(x, y) != repainted.pixel(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(FaceChanges, ALineThatMissesTheWindowChangesNothingInIt) {
    FaceLine line{FaceElement::Hour, 10, 0, {-5000, -40}, {5000, -40}};
    EXPECT_TRUE(LineRegion(line, QRect(0, 0, 200, 200)).isEmpty());
    line.from.y = line.to.y = -3; // its pen reaches two rows in
    const QRegion inside = LineRegion(line, QRect(0, 0, 200, 200));
    EXPECT_EQ(inside.boundingRect().left(), 0);
    EXPECT_EQ(inside.boundingRect().right(), 199);
    EXPECT_GE(inside.boundingRect().bottom(), 2);
}

} // namespace
