// The clock window on Qt's offscreen platform with a scripted clock: when it ticks, what it
// repaints and reshapes, what apply changes, and moving and resizing by the pointer.
#include "linux/clock/ClockWindow.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <string>

#include "core/config/ClockConfig.h"
#include "linux/clock/FacePainter.h"
#include "linux/clock/KeyMask.h"
#include "linux/clock/WallClock.h"
#include "linux/config/QtProfileStore.h"

namespace {

class CScriptedClock : public CWallClock {
public:
    WallTime Now() const override { return m_now; }
    WallTime m_now{{10, 10, 30}, 5000};
};

// Paint events as they reach the window, and the pixels they covered.
class CPaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++m_count;
            m_painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    void Reset() {
        m_count = 0;
        m_painted = QRegion();
    }
    int m_count = 0;
    QRegion m_painted;
};

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// QRegion::contains(QRect) only says whether they overlap.
bool Covers(const QRegion& region, const QRect& rect) {
    return (QRegion(rect) - region).isEmpty();
}

class ClockWindowTest : public testing::Test {
protected:
    ClockWindowTest()
        : m_config(ShippedClockConfig()),
          m_store(m_folder.filePath(QStringLiteral("horalet.conf"))),
          m_window(m_config, m_store, m_clock) {
        m_config.m_nX = 20;
        m_config.m_nY = 30;
        m_config.m_nWidth = m_config.m_nHeight = 201;
    }

    void Start() {
        m_window.Start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        Settle();
        m_window.installEventFilter(&m_recorder);
        m_recorder.Reset();
    }

    QTimer& TickTimer() { return *m_window.findChild<QTimer*>(QStringLiteral("tickTimer")); }

    // Lets the tick run now, as if its second had come, and the repaint it asks for reach the
    // window.
    void Tick() {
        TickTimer().start(0);
        for (int i = 0; i < 100 && TickTimer().interval() == 0; ++i)
            QTest::qWait(1);
        Settle();
    }

    // Repaints reach the window from posted update requests, one event loop turn or more later.
    static void Settle() { QTest::qWait(20); }

    QImage Expected() const {
        const ClockFace face =
            ComputeClockFace(m_window.width(), m_window.height(), m_clock.m_now.time, m_config);
        QImage image(m_window.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        PaintClockFace(painter, face);
        return image;
    }

    // What the window shows and its shape equal a face painted whole for the current time.
    void ExpectShowsWholeFace() {
        const QImage expected = Expected();
        const QImage shown = m_window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == expected) << "the window shows a face other than this second's";
        const QRegion shape =
            PixelsOtherThan(expected, expected.rect(), FaceRgb(m_config.m_crTransparent));
        EXPECT_TRUE(m_window.mask().xored(shape).isEmpty())
            << "the shape differs from the face's pixels other than the key";
    }

    QTemporaryDir m_folder;
    CClockConfig m_config;
    CQtProfileStore m_store;
    CScriptedClock m_clock;
    CClockWindow m_window;
    CPaintRecorder m_recorder;
};

TEST_F(ClockWindowTest, TicksAtTheSecondsChangeAndRepaintsOnlyANewFace) {
    Start();
    // Armed for the time left to the next second, once, not as a free-running period.
    EXPECT_TRUE(TickTimer().isActive());
    EXPECT_TRUE(TickTimer().isSingleShot());
    EXPECT_EQ(TickTimer().interval(), 5000);
    ExpectShowsWholeFace();

    m_recorder.Reset();
    m_clock.m_now = {{10, 10, 30}, 730}; // woken early: still the same second
    Tick();
    EXPECT_EQ(m_recorder.m_count, 0);
    EXPECT_EQ(TickTimer().interval(), 730);

    // Seconds, a minute, an hour, and noon, each shown exactly and painted only in part.
    const FaceTime times[] = {{10, 10, 31}, {10, 10, 59}, {10, 11, 0}, {10, 59, 59},
                              {11, 0, 0},   {11, 59, 59}, {12, 0, 0}};
    for (const FaceTime& time : times) {
        SCOPED_TRACE(std::to_string(time.hour) + ":" + std::to_string(time.minute) + ":" +
                     std::to_string(time.second));
        m_recorder.Reset();
        m_clock.m_now = {time, 998};
        Tick();
        EXPECT_GE(m_recorder.m_count, 1);
        EXPECT_FALSE(Covers(m_recorder.m_painted, m_window.rect()))
            << Text(m_recorder.m_painted.boundingRect());
        EXPECT_EQ(TickTimer().interval(), 998);
        ExpectShowsWholeFace();
    }
}

TEST_F(ClockWindowTest, ApplyAndResizeRepaintEverything) {
    m_config.m_bSecond = 0;
    m_config.m_crBackground = 0x203040; // nothing keyed out, which would not be painted
    Start();
    m_clock.m_now.msToNextSecond = 400;
    m_config.m_crHour = 0x123456;
    m_window.OnApplySettings();
    // On disk before the event loop runs again: a clock killed right after "適用" keeps it. The
    // bytes themselves, since a QSettings of this process would share the unwritten cache.
    QFile written(m_store.FilePath());
    ASSERT_TRUE(written.open(QFile::ReadOnly));
    EXPECT_TRUE(written.readAll().split('\n').contains("CHOUR=" + QByteArray::number(0x123456)));
    Settle();
    EXPECT_TRUE(Covers(m_recorder.m_painted, m_window.rect()));
    ExpectShowsWholeFace();

    m_recorder.Reset();
    m_window.resize(300, 200);
    Settle();
    EXPECT_TRUE(Covers(m_recorder.m_painted, QRect(0, 0, 300, 200)));
    EXPECT_EQ(m_config.m_nWidth, 300);
    EXPECT_EQ(m_config.m_nHeight, 200);
    ExpectShowsWholeFace();
}

TEST_F(ClockWindowTest, ShapeLeavesOutExactlyTheKeyColour) {
    Start();
    // The shipped face: black background and key, so only marks, hands and the corner remain.
    const QRegion shape = m_window.mask();
    EXPECT_FALSE(shape.contains(QPoint(5, 5)));
    EXPECT_TRUE(shape.contains(QPoint(200, 200))); // the corner square
    ExpectShowsWholeFace();

    m_config.m_crBackground = 0x203040; // now the key is nowhere: the whole window shows
    m_window.OnApplySettings();
    EXPECT_TRUE(m_window.mask().xored(QRegion(m_window.rect())).isEmpty());

    m_config.m_crTransparent = m_config.m_crScale; // only the marks are keyed out
    m_window.OnApplySettings();
    ExpectShowsWholeFace();
    EXPECT_FALSE(m_window.mask().contains(QPoint(100 + 55, 100))); // the 3 o'clock mark

    // Everything the key colour: nothing shows, which an empty mask would not say.
    for (ColorRef* colour : {&m_config.m_crBackground, &m_config.m_crScale, &m_config.m_crHour,
                             &m_config.m_crMinute, &m_config.m_crSecond, &m_config.m_crEdge})
        *colour = 0x000000;
    m_config.m_crTransparent = 0x000000;
    m_window.OnApplySettings();
    EXPECT_FALSE(m_window.mask().isEmpty());
    EXPECT_TRUE(m_window.mask().intersected(m_window.rect()).isEmpty());
}

TEST_F(ClockWindowTest, ApplyChangesStackingInPlaceAndTranslucencyByTheRule) {
    Start();
    QWindow* const window = m_window.windowHandle();
    const WId id = window->winId();
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowStaysOnTopHint));
    m_config.m_bFront = 0;
    m_window.OnApplySettings();
    EXPECT_FALSE(m_window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    m_config.m_bFront = 5; // any non-zero value
    m_window.OnApplySettings();
    EXPECT_TRUE(m_window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // The same native window throughout: what was set on it stays.
    EXPECT_EQ(m_window.windowHandle(), window);
    EXPECT_EQ(window->winId(), id);
    EXPECT_TRUE(m_window.isVisible());

    const struct {
        int percent;
        double opacity;
    } cases[] = {{0, 1.0}, {50, 127 / 255.0}, {100, 0.0}, {150, 0.0}, {-5, 1.0}, {1, 252 / 255.0}};
    for (const auto& c : cases) {
        m_config.m_nTransparency = c.percent;
        m_window.OnApplySettings();
        EXPECT_NEAR(m_window.windowOpacity(), c.opacity, 1e-3) << c.percent;
    }
}

TEST_F(ClockWindowTest, EnterEscapeAndClosingEndTheClockOtherKeysDoNot) {
    Start();
    QSignalSpy end(&m_window, &CClockWindow::EndRequested);
    const struct {
        Qt::Key key;
        int ends;
    } keys[] = {{Qt::Key_Shift, 0},  {Qt::Key_A, 0},     {Qt::Key_Space, 0},
                {Qt::Key_Return, 1}, {Qt::Key_Enter, 1}, {Qt::Key_Escape, 1}};
    for (const auto& k : keys) {
        end.clear();
        QTest::keyClick(&m_window, k.key);
        EXPECT_EQ(end.count(), k.ends) << k.key;
    }
    end.clear();
    m_window.close();
    EXPECT_EQ(end.count(), 1);
}

TEST_F(ClockWindowTest, AMinimisedClockComesBack) {
    Start();
    m_window.showMinimized();
    Settle();
    EXPECT_FALSE(m_window.isMinimized());
    EXPECT_TRUE(m_window.isVisible());
}

TEST_F(ClockWindowTest, ALostClockStartsOnScreenAndSaysWhere) {
    m_config.m_nX = 5000;
    m_config.m_nY = -3000;
    m_config.m_nWidth = 0;
    m_config.m_nHeight = -5;
    Start();
    const QRect screen = m_window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(m_window.geometry()))
        << Text(m_window.geometry()) << " on " << Text(screen);
    EXPECT_EQ(m_window.size(), QSize(413, 413));
    EXPECT_EQ(Text(QRect(m_config.m_nX, m_config.m_nY, m_config.m_nWidth, m_config.m_nHeight)),
              Text(m_window.geometry()));
}

TEST_F(ClockWindowTest, PressMovesOrResizesAsTheSettingsAllow) {
    const struct {
        const char* name;
        int noMove, noSize;
        QPoint press;
        bool shift;
        QPoint drag;
        QRect expected;
    } cases[] = {
        {"move", 0, 0, {50, 50}, false, {-70, 25}, {-50, 55, 201, 201}},
        {"move refused", 1, 0, {50, 50}, false, {40, 40}, {20, 30, 201, 201}},
        {"corner resizes, never moves", 1, 0, {195, 195}, false, {99, 49}, {20, 30, 300, 250}},
        {"resize refused, no move either", 0, 1, {200, 200}, false, {40, 40}, {20, 30, 201, 201}},
        {"Shift keeps it square", 0, 0, {200, 200}, true, {99, -1}, {20, 30, 200, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CClockConfig config = ShippedClockConfig();
        config.m_nX = 20;
        config.m_nY = 30;
        config.m_nWidth = config.m_nHeight = 201;
        config.m_bNoMove = c.noMove;
        config.m_bNoSize = c.noSize;
        CClockWindow window(config, m_store, m_clock);
        window.Start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (c.shift)
            QTest::keyPress(&window, Qt::Key_Shift);
        QTest::mousePress(&window, Qt::LeftButton, {}, c.press);
        QTest::mouseMove(&window, c.press + c.drag);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, c.press + c.drag);
        Settle();
        EXPECT_EQ(Text(window.geometry()), Text(c.expected));
        EXPECT_EQ(Text(QRect(config.m_nX, config.m_nY, config.m_nWidth, config.m_nHeight)),
                  Text(c.expected));
    }
}

} // namespace
