// GDI wrappers: objects that delete what they own, device contexts and the paint context.
#pragma once

#include "windows/framework/Win32.h"

class CWnd;

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Deletes the object held, if any; an empty object deletes nothing.
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject {
public:
    BOOL CreatePen(int style, int width, COLORREF color) {
        return Attach(::CreatePen(style, width, color));
    }
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(HDC hDC, int width, int height) {
        return Attach(::CreateCompatibleBitmap(hDC, width, height));
    }
};

class CDC {
public:
    CDC() = default;
    explicit CDC(HDC hDC) : m_hDC(hDC) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }

    // Returns the object selected before; selecting an empty object changes nothing.
    HGDIOBJ SelectObject(CGdiObject* pObject) { return SelectObject(pObject->GetSafeHandle()); }
    HGDIOBJ SelectObject(HGDIOBJ hObject) {
        return hObject ? ::SelectObject(m_hDC, hObject) : nullptr;
    }

    void FillSolidRect(LPCRECT pRect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    POINT MoveTo(int x, int y);
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, width, height, pSrcDC->GetSafeHdc(), xSrc, ySrc, rop);
    }

    HDC m_hDC = nullptr;
};

// A memory context of the given size in the format of another context, drawn into off screen
// and then copied whole; its bitmap and context are deleted with it.
class CMemoryDC : public CDC {
public:
    CMemoryDC(CDC* pCompatibleDC, int width, int height);
    ~CMemoryDC() override;

private:
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
};

// The device context of one WM_PAINT, opened and closed with the paint cycle.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};
