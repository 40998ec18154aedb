// GDI wrappers.
#include "windows/framework/Gdi.h"

#include <utility>

#include "windows/framework/Wnd.h"

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject)
        return FALSE;
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    return std::exchange(m_hObject, nullptr);
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    return ::DeleteObject(Detach());
}

void CDC::FillSolidRect(LPCRECT pRect, COLORREF color) {
    // An opaque text background over an empty string fills exactly the rectangle.
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, pRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

POINT CDC::MoveTo(int x, int y) {
    POINT previous{};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

CMemoryDC::CMemoryDC(CDC* pCompatibleDC, int width, int height)
    : CDC(::CreateCompatibleDC(pCompatibleDC->GetSafeHdc())) {
    // The bitmap takes the target's format; one made for the memory context would be monochrome.
    m_bitmap.CreateCompatibleBitmap(pCompatibleDC->GetSafeHdc(), width, height);
    m_hOldBitmap = SelectObject(&m_bitmap);
}

CMemoryDC::~CMemoryDC() {
    if (m_hOldBitmap)
        SelectObject(m_hOldBitmap);
    if (m_hDC)
        ::DeleteDC(m_hDC);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
}
