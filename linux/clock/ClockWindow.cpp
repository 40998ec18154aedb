// The clock window's life: start, the tick, apply, moving and resizing, the end.
#include "linux/clock/ClockWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWindow>

#include <optional>
#include <utility>
#include <vector>

#include "core/clock/LayeredAlpha.h"
#include "core/clock/ScreenPlacement.h"
#include "core/clock/WindowRules.h"
#include "core/config/ClockConfig.h"
#include "linux/clock/AboutBox.h"
#include "linux/clock/DevicePixels.h"
#include "linux/clock/FaceChanges.h"
#include "linux/clock/FacePainter.h"
#include "linux/clock/KeyMask.h"
#include "linux/clock/UnsavedSettings.h"
#include "linux/clock/WallClock.h"
#include "linux/clock/WindowShape.h"
#include "linux/clock/X11Window.h"
#include "linux/clock/XcbConnection.h"
#include "linux/config/QtProfileStore.h"

namespace {

WindowRect ToWindowRect(const QRect& r) {
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

std::vector<ScreenArea> Screens() {
    std::vector<ScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(
            {ToWindowRect(screen->geometry()), ToWindowRect(screen->availableGeometry())});
    return screens;
}

} // namespace

CClockWindow::CClockWindow(CClockConfig& config, CQtProfileStore& store, const CWallClock& clock)
    // A plain window rather than a tool window: X11 makes a tool window transient for a hidden
    // window of Qt's, an owner that is never shown, which some compositors do not survive.
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window), m_config(config), m_store(store),
      m_clock(clock), m_tray(this), m_tickTimer(this) {
    setWindowTitle(QStringLiteral("horalet"));
    setWindowIcon(m_tray.Icon().icon());
    // Every pixel comes from the face image: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);

    m_tickTimer.setObjectName(QStringLiteral("tickTimer"));
    m_tickTimer.setSingleShot(true);
    m_tickTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_tickTimer, &QTimer::timeout, this, &CClockWindow::OnTick);

    connect(&m_tray, &CTrayIcon::SettingsChosen, this, &CClockWindow::OpenSettings);
    connect(&m_tray, &CTrayIcon::AboutChosen, this, &CClockWindow::ShowAbout);
    connect(&m_tray, &CTrayIcon::ExitChosen, this, &CClockWindow::EndRequested);
    // Queued: the window may be made anew, which is no work for the middle of an X event.
    connect(&m_compositor, &CCompositorWatch::RunningChanged, this, &CClockWindow::UseCompositor,
            Qt::QueuedConnection);
}

void CClockWindow::Start() {
    const std::vector<ScreenArea> screens = Screens();
    const WindowPlace place = PlaceOnScreen(
        {m_config.m_nX, m_config.m_nY, m_config.m_nWidth, m_config.m_nHeight}, screens);
    setGeometry(place.x, place.y, place.width, place.height);
    // Stored now, as the place may have been brought back on screen and the events that
    // would store it come only once the window shows.
    m_config.m_nX = place.x;
    m_config.m_nY = place.y;
    m_config.m_nWidth = place.width;
    m_config.m_nHeight = place.height;

    ApplyTopmost();
    // The shape goes to the native window, which must exist for it before the window shows.
    winId();
    if (QWindow* const window = windowHandle())
        m_compositor.Watch(*window);
    UseCompositor(m_compositor.Running());
    ApplyLayeredAttributes();
    ShowWholeFace();
    show();
    m_tray.Icon().show();
    StartSync();
    // The first tick at once: it arms the timer from the same reading of the clock that the face
    // it shows comes from, even if a second has begun since.
    OnTick();
}

void CClockWindow::OnApplySettings() {
    ApplyTopmost();
    ApplyLayeredAttributes();
    if (!StorePlaceAndSave())
        TellSettingsNotSaved(this, m_store.FilePath());
    m_sync.ScheduleSync();
    ShowWholeFace();
}

void CClockWindow::ShowAbout() {
    CAboutBox box(this);
    box.exec();
}

bool CClockWindow::StorePlaceAndSave() {
    // A minimised window's place is not where the user left the clock.
    if (!isMinimized()) {
        // An end that comes right after a move or resize may find Qt not yet told of it.
        const QRect place = PlaceOnServer();
        // Saved as the logical place the window started from, so no scale makes it drift.
        m_config.m_nX = place.x();
        m_config.m_nY = place.y();
        m_config.m_nWidth = place.width();
        m_config.m_nHeight = place.height();
    }
    m_config.Save(m_store);
    return m_store.Flush();
}

double CClockWindow::Scale() const {
    return devicePixelRatioF();
}

ClockFace CClockWindow::FaceAt(FaceTime time) const {
    // Lines are drawn at the screen's own pixels, so they stay crisp at any scale.
    const QSize device = DeviceSize(size(), Scale());
    return ComputeClockFace(device.width(), device.height(), time, DeviceConfig(m_config, Scale()));
}

void CClockWindow::OnTick() {
    const WallTime now = m_clock.Now();
    const ClockFace face = FaceAt(now.time);
    if (!SameFace(face, m_face))
        ShowFace(face, ChangedRegion(m_face, face), false, now.time.minute);
    m_tickTimer.start(now.msToNextSecond);
}

void CClockWindow::ShowWholeFace() {
    const FaceTime time = m_clock.Now().time;
    const ClockFace face = FaceAt(time);
    m_image = QImage(face.right, face.bottom, QImage::Format_RGB32);
    m_keyedImage =
        m_bTranslucentKey ? QImage(m_image.size(), QImage::Format_ARGB32_Premultiplied) : QImage();
    ShowFace(face, m_image.rect(), true, time.minute);
}

void CClockWindow::ShowFace(const ClockFace& face, const QRegion& changed, bool wholeFace,
                            int minute) {
    if (!m_image.isNull()) {
        QPainter painter(&m_image);
        painter.setClipRegion(changed);
        PaintClockFace(painter, face);
    }
    m_face = face;

    const QRgb key = FaceRgb(m_config.m_crTransparent);
    if (m_bTranslucentKey) {
        KeyOutInto(m_keyedImage, m_image, changed, key);
        // Every change of a shape makes the compositor redo the whole window: the pixels that
        // take clicks follow the hands once a minute, and the thin second hand lets them through.
        if (wholeFace || minute != m_nShapeMinute) {
            m_shape = PixelsOtherThan(m_image, m_image.rect(), key);
            m_nShapeMinute = minute;
            if (QWindow* const window = windowHandle())
                SetX11InputShape(*window, m_shape);
        }
    } else if (wholeFace) {
        m_shape = PixelsOtherThan(m_image, m_image.rect(), key);
        SetWindowShape(*this, m_shape, Scale());
    } else if (const ShapeChange change = ShapeChangeWithin(m_shape, m_image, changed, key);
               !change.IsEmpty()) {
        // Only the repainted pixels are looked at again, and a shape that stays is not sent.
        m_shape = (m_shape - change.removed) + change.added;
        SetWindowShape(*this, m_shape, Scale());
    }
    update(LogicalCover(changed, Scale()));
}

void CClockWindow::UseCompositor(bool running) {
    const bool translucent = running && QtXcbConnection() != nullptr;
    if (translucent == m_bTranslucentKey)
        return;
    m_bTranslucentKey = translucent;
    // An X window's visual is fixed when it is made: Qt keeps the old one, so the window is
    // made anew, with none of the shapes and properties the old one had.
    const bool shown = isVisible();
    const QRect place = geometry();
    if (shown)
        hide();
    destroy();
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    setGeometry(place);
    winId();
    ApplyLayeredAttributes();
    m_nShapeMinute = -1;
    ShowWholeFace();
    if (shown)
        show();
}

void CClockWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The images hold device pixels: drawn one to one, unscaled, and copied with their alpha.
    const double scale = Scale();
    painter.setWorldTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage& shown = m_bTranslucentKey ? m_keyedImage : m_image;
    for (const QRect& r : DeviceCover(event->region(), scale)) {
        const QRect part = r & shown.rect();
        painter.drawImage(part.topLeft(), shown, part);
    }
}

void CClockWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_config.m_nWidth = width();
    m_config.m_nHeight = height();
    // Shift may be pressed or released while the window manager resizes.
    if (m_drag == Drag::None && ShiftHeld() != m_bSquareAspect)
        ApplySquareAspect(!m_bSquareAspect);
    ShowWholeFace();
}

void CClockWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!isMinimized()) {
        m_config.m_nX = x();
        m_config.m_nY = y();
    }
}

void CClockWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs before the window is mapped, and after every hide the property is empty again.
    if (QWindow* const window = windowHandle()) {
        SetSkipTaskbarAndPager(*window);
        SetClockSizeHints(*window, m_bSquareAspect);
    }
    m_askedSize = size();
}

bool CClockWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // The window manager has placed the window by the time it maps it; looked at once Qt has
    // handled the map itself.
    if (IsX11MapNotify(eventType, message))
        QMetaObject::invokeMethod(this, &CClockWindow::TakePlaceFromServer, Qt::QueuedConnection);
    return QWidget::nativeEvent(eventType, message, result);
}

void CClockWindow::TakePlaceFromServer() {
    // Qt asks the server where the window is whenever a real (not synthetic) ConfigureNotify
    // comes. One that comes while openbox has just put the window into its new frame, not yet
    // moved from 0,0, leaves Qt believing the window is at 0,0; openbox then moves the frame to
    // the place the window asked for and, that place being unchanged, tells nobody. Qt would
    // store that place and start moves and resizes from it. Asking for the place the window
    // already has puts Qt right and changes nothing on the screen.
    const QRect onServer = PlaceOnServer();
    if (onServer.topLeft() != geometry().topLeft())
        move(onServer.topLeft());
    // Qt has written the size hints anew, and on a scaled screen the window manager has rounded
    // the size to the steps they asked for.
    ApplySquareAspect(m_bSquareAspect);
    QWindow* const window = windowHandle();
    if (!window)
        return;
    if (const std::optional<QSize> asked = std::exchange(m_askedSize, std::nullopt);
        asked && Scale() != 1.0 && onServer.size() != *asked)
        ResizeX11Window(*window, DeviceSize(*asked, Scale()));
    // The window manager's new frame takes every click until it has the input shape as well.
    if (m_bTranslucentKey)
        SetX11InputShape(*window, m_shape);
}

QRect CClockWindow::PlaceOnServer() const {
    QWindow* const window = windowHandle();
    const std::optional<QRect> onServer = window ? X11Geometry(*window) : std::nullopt;
    if (!onServer)
        return geometry();
    const QScreen* const screen = window->screen();
    return LogicalPlace(*onServer, Scale(), screen ? screen->geometry().topLeft() : QPoint());
}

void CClockWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Without a taskbar entry a minimised clock could never be brought back.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
        });
}

void CClockWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit EndRequested();
}

void CClockWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Shift:
        m_bShiftDown = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        emit EndRequested();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CClockWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Shift)
        m_bShiftDown = false;
    QWidget::keyReleaseEvent(event);
}

bool CClockWindow::ShiftHeld() const {
    return m_bShiftDown || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

void CClockWindow::ApplySquareAspect(bool square) {
    m_bSquareAspect = square;
    if (QWindow* const window = windowHandle())
        SetClockSizeHints(*window, square);
}

void CClockWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // Without a tray (a Wayland session has none of its own) the tray's menu comes here,
        // the only way left to the About box.
        if (QSystemTrayIcon::isSystemTrayAvailable())
            OpenSettings();
        else
            m_tray.Menu().popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    QWindow* const window = windowHandle();
    m_dragStart = event->globalPosition().toPoint();
    m_dragGeometry = geometry();
    switch (PressActionAt(at.x(), at.y(), width(), height(), m_config)) {
    case PressAction::Move:
        if (!window || !window->startSystemMove())
            m_drag = Drag::Move;
        break;
    case PressAction::Resize:
        ApplySquareAspect(ShiftHeld());
        if (!window || !window->startSystemResize(Qt::RightEdge | Qt::BottomEdge))
            m_drag = Drag::Resize;
        break;
    case PressAction::None:
        break;
    }
}

void CClockWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint delta = event->globalPosition().toPoint() - m_dragStart;
    if (m_drag == Drag::Move) {
        move(m_dragGeometry.topLeft() + delta);
    } else if (m_drag == Drag::Resize) {
        const QRect& g = m_dragGeometry;
        WindowRect proposed{g.x(), g.y(), g.x() + g.width() + delta.x(),
                            g.y() + g.height() + delta.y()};
        if (ShiftHeld())
            proposed = SquareResize(proposed);
        setGeometry(proposed.left, proposed.top, std::max(0, proposed.right - proposed.left),
                    std::max(0, proposed.bottom - proposed.top));
    }
}

void CClockWindow::mouseReleaseEvent(QMouseEvent*) {
    m_drag = Drag::None;
}

void CClockWindow::ApplyTopmost() {
    const bool front = m_config.m_bFront != 0;
    QWindow* const window = windowHandle();
    if (!window) {
        setWindowFlag(Qt::WindowStaysOnTopHint, front);
        return;
    }
    // QWidget::setWindowFlag would destroy and remake the X window, losing what was set on it
    // through xcb; the QWindow changes the state of the mapped window in place. The widget is
    // told too, so it does not put the old flag back when it is shown again.
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, front));
    window->setFlag(Qt::WindowStaysOnTopHint, front);
}

void CClockWindow::ApplyLayeredAttributes() {
    const LayeredAlpha alpha = AlphaForTransparency(m_config.m_nTransparency);
    setWindowOpacity(alpha.useAlpha ? alpha.alpha / 255.0 : 1.0);
}
