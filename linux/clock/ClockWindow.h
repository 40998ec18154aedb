// CClockWindow: the borderless clock on the desktop, its tray icon, and everything the user does
// with it: the face once a second, moving and resizing, the settings and the About box.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>

#include "core/clock/ClockFace.h"
#include "linux/clock/CompositorWatch.h"
#include "linux/clock/TrayIcon.h"
#include "linux/settings/SettingsDlg.h"
#include "linux/sync/ClockSynchronizer.h"
#include "linux/sync/SystemClockSetter.h"

class CClockConfig;
class CQtProfileStore;
class CWallClock;

class CClockWindow : public QWidget {
    Q_OBJECT
public:
    CClockWindow(CClockConfig& config, CQtProfileStore& store, const CWallClock& clock);

    // Places the window where the configuration says (or on a screen, when that place shows on
    // none), shows it with the face of this second and starts the tick.
    void Start();

    // Topmost state and translucency again from the configuration, saved, and repainted.
    void OnApplySettings();

    // The right click on the clock and the tray menu's settings item both come here.
    void OpenSettings();
    void ShowAbout();

    // The window's place and size into the configuration, and the configuration into the store;
    // false when the store could not keep it.
    bool StorePlaceAndSave();

    // Only the program itself lets the clock be set without the time service; a window made by
    // a test never does.
    void AllowDirectClockSetting();

    QString m_strSyncResult;

signals:
    // Enter, Escape, closing the window or the tray's exit: the program ends.
    void EndRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void OnTick();
    void ScheduleTick();
    // Paints `changed` (device pixels) of the new face of `minute`, reshapes the window there and
    // shows it.
    void ShowFace(const ClockFace& face, const QRegion& changed, bool wholeFace, int minute);
    void ShowWholeFace();
    ClockFace FaceAt(FaceTime time) const;
    // Device pixels per logical pixel on the window's screen.
    double Scale() const;
    // Transparent pixels where a compositor draws them, the window's shape where none does.
    void UseCompositor(bool running);
    // Arms the synchronisation timer and synchronises once when so configured.
    void StartSync();
    void ApplyTopmost();
    void ApplyLayeredAttributes();
    void ApplySquareAspect(bool square);
    void TakePlaceFromServer();
    // The window's place and size as the window system has them now.
    QRect PlaceOnServer() const;
    bool ShiftHeld() const;

    CClockConfig& m_config;
    CQtProfileStore& m_store;
    const CWallClock& m_clock;
    CTrayIcon m_tray;
    CSystemClockSetter m_clockSetter{DirectClockSetting::Forbidden};
    CClockSynchronizer m_sync{m_config, m_clockSetter};
    QPointer<CSettingsDlg> m_pSettings; // the one open settings dialog
    QTimer m_tickTimer;

    CCompositorWatch m_compositor;
    bool m_bTranslucentKey = false; // drawn on an ARGB visual with the key transparent

    QImage m_image;      // the face at device pixels, pixel for pixel
    QImage m_keyedImage; // the same with the key transparent, when that is what the window shows
    ClockFace m_face{};  // the face in m_image
    QRegion m_shape;     // the pixels of m_image that are not the colour key
    int m_nShapeMinute = -1; // of the face the input shape was taken from
    // The size the window asked for when last shown, until the window manager has mapped it.
    std::optional<QSize> m_askedSize;
    bool m_bShiftDown = false;
    bool m_bSquareAspect = false;

    // Where the window system cannot move or resize for us, the window follows the pointer.
    enum class Drag { None, Move, Resize };
    Drag m_drag = Drag::None;
    QPoint m_dragStart;   // pointer, global
    QRect m_dragGeometry; // window at the press
};
