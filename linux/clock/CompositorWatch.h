// CCompositorWatch: whether a compositing manager runs on the clock's screen, told as soon as one
// starts or stops. With one the key colour can be drawn transparent; without one, transparent
// pixels show black and only a window shape shows the desktop through.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

class QWindow;

class CCompositorWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit CCompositorWatch(QObject* parent = nullptr);
    ~CCompositorWatch() override;
    CCompositorWatch(const CCompositorWatch&) = delete;
    CCompositorWatch& operator=(const CCompositorWatch&) = delete;

    // Follows the compositor of the screen `window` is on; nothing happens without X11.
    void Watch(QWindow& window);
    bool Running() const { return m_bRunning; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void RunningChanged(bool running);

private:
    bool OwnerExists() const;

    std::uint32_t m_selection = 0; // _NET_WM_CM_S<screen>
    std::uint8_t m_notifyType = 0; // the XFixes selection notice's event type; 0 when unwatched
    bool m_bRunning = false;
};
