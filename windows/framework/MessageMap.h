// Message-map entries: one typed helper per handler signature, so a class's map reads as a list of
// messages and the members that handle them, in the order they are matched.
#pragma once

#include <cstddef>

#include "windows/framework/Win32.h"

class CDC;

template <class T> struct MessageEntry {
    UINT message;
    const UINT* registeredMessage; // a message number known only at run time
    UINT commandId;                // for WM_COMMAND: the control or menu id
    LRESULT (*handler)(T& wnd, WPARAM wParam, LPARAM lParam);
};

namespace msgmap {

template <class> struct HandlerTraits;
template <class T, class R, class... A> struct HandlerTraits<R (T::*)(A...)> { using Class = T; };
template <auto Handler> using ClassOf = typename HandlerTraits<decltype(Handler)>::Class;

template <auto Handler>
constexpr MessageEntry<ClassOf<Handler>> Make(UINT message,
                                              LRESULT (*call)(ClassOf<Handler>&, WPARAM, LPARAM)) {
    return {message, nullptr, 0, call};
}

} // namespace msgmap

// void OnX(): messages whose arguments the handler does not need (WM_PAINT, WM_CLOSE).
template <UINT Message, auto Handler> constexpr auto OnMessage() {
    return msgmap::Make<Handler>(Message,
                                 [](msgmap::ClassOf<Handler>& w, WPARAM, LPARAM) -> LRESULT {
                                     (w.*Handler)();
                                     return 0;
                                 });
}

// LRESULT OnX(WPARAM, LPARAM): messages of the program's own.
template <UINT Message, auto Handler> constexpr auto OnRawMessage() {
    return msgmap::Make<Handler>(
        Message, [](msgmap::ClassOf<Handler>& w, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return (w.*Handler)(wParam, lParam);
        });
}

// LRESULT OnX(WPARAM, LPARAM) for a registered message whose number lives in a variable.
template <const UINT* Message, auto Handler> constexpr auto OnRegisteredMessage() {
    auto entry = OnRawMessage<0, Handler>();
    entry.registeredMessage = Message;
    return entry;
}

// void OnX(): a WM_COMMAND from a button click, a notifying static's click or a menu item.
template <UINT Id, auto Handler> constexpr auto OnCommand() {
    auto entry = OnMessage<WM_COMMAND, Handler>();
    entry.commandId = Id;
    return entry;
}

// void OnSysCommand(UINT id, LPARAM lParam)
template <auto Handler> constexpr auto OnSysCommandMessage() {
    return msgmap::Make<Handler>(
        WM_SYSCOMMAND, [](msgmap::ClassOf<Handler>& w, WPARAM wParam, LPARAM lParam) -> LRESULT {
            (w.*Handler)(static_cast<UINT>(wParam), lParam);
            return 0;
        });
}

// void OnTimer(UINT_PTR id)
template <auto Handler> constexpr auto OnTimerMessage() {
    return msgmap::Make<Handler>(WM_TIMER,
                                 [](msgmap::ClassOf<Handler>& w, WPARAM wParam, LPARAM) -> LRESULT {
                                     (w.*Handler)(static_cast<UINT_PTR>(wParam));
                                     return 0;
                                 });
}

// void OnXButtonDown(UINT flags, POINT point): point in client coordinates, signed 16-bit.
template <UINT Message, auto Handler> constexpr auto OnMouseMessage() {
    return msgmap::Make<
        Handler>(Message, [](msgmap::ClassOf<Handler>& w, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        (w.*Handler)(static_cast<UINT>(wParam), point);
        return 0;
    });
}

// void OnSize(UINT type, int cx, int cy): sizes as unsigned 16-bit values.
template <auto Handler> constexpr auto OnSizeMessage() {
    return msgmap::Make<Handler>(
        WM_SIZE, [](msgmap::ClassOf<Handler>& w, WPARAM wParam, LPARAM lParam) -> LRESULT {
            (w.*Handler)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        });
}

// void OnMove(int x, int y): screen position, signed 16-bit.
template <auto Handler> constexpr auto OnMoveMessage() {
    return msgmap::Make<Handler>(
        WM_MOVE, [](msgmap::ClassOf<Handler>& w, WPARAM, LPARAM lParam) -> LRESULT {
            (w.*Handler)(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            return 0;
        });
}

// void OnSizing(UINT edge, LPRECT proposed): the system sizes the window to the rectangle as left.
template <auto Handler> constexpr auto OnSizingMessage() {
    return msgmap::Make<Handler>(
        WM_SIZING, [](msgmap::ClassOf<Handler>& w, WPARAM wParam, LPARAM lParam) -> LRESULT {
            (w.*Handler)(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam));
            return TRUE;
        });
}

// void OnKeyX(UINT key, UINT repeat, UINT flags)
template <UINT Message, auto Handler> constexpr auto OnKeyMessage() {
    return msgmap::Make<Handler>(
        Message, [](msgmap::ClassOf<Handler>& w, WPARAM wParam, LPARAM lParam) -> LRESULT {
            (w.*Handler)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        });
}

// void OnEndSession(BOOL ending)
template <auto Handler> constexpr auto OnEndSessionMessage() {
    return msgmap::Make<Handler>(WM_ENDSESSION,
                                 [](msgmap::ClassOf<Handler>& w, WPARAM wParam, LPARAM) -> LRESULT {
                                     (w.*Handler)(static_cast<BOOL>(wParam));
                                     return 0;
                                 });
}

// BOOL OnEraseBkgnd(HDC dc)
template <auto Handler> constexpr auto OnEraseBkgndMessage() {
    return msgmap::Make<Handler>(WM_ERASEBKGND,
                                 [](msgmap::ClassOf<Handler>& w, WPARAM wParam, LPARAM) -> LRESULT {
                                     return (w.*Handler)(reinterpret_cast<HDC>(wParam));
                                 });
}

// HCURSOR OnQueryDragIcon()
template <auto Handler> constexpr auto OnQueryDragIconMessage() {
    return msgmap::Make<Handler>(WM_QUERYDRAGICON,
                                 [](msgmap::ClassOf<Handler>& w, WPARAM, LPARAM) -> LRESULT {
                                     return reinterpret_cast<LRESULT>((w.*Handler)());
                                 });
}

// Finds the first entry for the message and runs it.
template <class T, std::size_t N>
bool DispatchMessageMap(T& wnd, const MessageEntry<T> (&map)[N], UINT message, WPARAM wParam,
                        LPARAM lParam, LRESULT& result) {
    for (const MessageEntry<T>& entry : map) {
        const UINT number = entry.registeredMessage ? *entry.registeredMessage : entry.message;
        if (number != message || number == 0)
            continue;
        // Commands match their id with notification code 0: clicks and menu choices.
        if (message == WM_COMMAND && (LOWORD(wParam) != entry.commandId || HIWORD(wParam) != 0))
            continue;
        result = entry.handler(wnd, wParam, lParam);
        return true;
    }
    return false;
}
