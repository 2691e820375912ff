// Emulates: pens, solid brushes, fonts, bitmaps and device contexts over retained window images.
// Leaves out: regions and clipping, paths, arcs, polygons, hatches, mapping modes, printers, palettes.
// Refuses: dead handles, deleting stock or selected objects, empty bitmaps (FALSE or NULL).
//
// GDI: pens, brushes, fonts, bitmaps and device contexts. A device context
// draws into a window's retained image (or a memory bitmap); what it draws
// stays there until drawn over, and shows on screen without a new WM_PAINT.
//
// Emulated over the window's retained image: pens, solid brushes, fonts,
// bitmaps, text (opaque and transparent), lines and polylines, rectangles,
// ellipses, edges, fills, pixels and blits between device contexts.
// Left out: regions and clipping other than the paint area, paths, arcs and
// polygons, hatched and pattern brushes, mapping modes, printer DCs,
// metafiles and palettes.
#pragma once

#include <framework/Geometry.h>
#include <framework/Object.h>
#include <framework/WinUser.h>

// Only declared here: both appear solely by pointer or reference, which needs no full type.
class CString;
class CWnd;

// ---- constants ----
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Brush styles for LOGBRUSH::lbStyle; BS_HOLLOW is a second name for BS_NULL, so the two compare
// equal.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

#define TRANSPARENT 1
#define OPAQUE 2

// Stock indexes for GetStockObject, CreateStockObject and SelectStockObject: brushes are 0 to 5,
// pens 6 to 8, fonts 12, 13 and 17, and HOLLOW_BRUSH is NULL_BRUSH under another name.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// System colour indexes for GetSysColor, GetSysColorBrush and CreateSysColorBrush; the COLOR_3D
// names are aliases, so COLOR_3DFACE is index 15 just like COLOR_BTNFACE.
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_GRAYTEXT 17

// Raster operations, the rop or dwRop argument of BitBlt, StretchBlt and PatBlt.
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define PATCOPY 0x00F00021u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// DrawText flags, combined with |; DT_TOP and DT_LEFT are 0, so a format without the other bits
// means them, and a test with & can never find them.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000

#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0
// The family goes in the upper four bits of lfPitchAndFamily: 2 << 4 is 32, leaving the low bits
// to the pitch, which DEFAULT_PITCH keeps at 0.
#define FF_SWISS (2 << 4)
// Length of lfFaceName in chars; as a null-terminated string it holds at most 31 characters.
#define LF_FACESIZE 32

#define EDGE_RAISED 0x0005
#define EDGE_SUNKEN 0x000A
#define EDGE_ETCHED 0x0006
#define BF_RECT 0x000F

// Font description read by both CreateFontIndirect functions and filled by CFont::GetLogFont and
// CGdiObject::GetObject.
struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
using LOGFONTA = LOGFONT;

// Pen description that GetObject fills for a pen handle, lopnStyle taking a PS_ value.
struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

// Brush description that GetObject fills for a brush handle, lbStyle taking a BS_ value.
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};

// Bitmap description filled by CBitmap::GetBitmap and GetObject; bmWidthBytes is the byte length
// of one row.
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

// ---- Win32 functions ----
ORBEL_API HGDIOBJ GetStockObject(int i);
ORBEL_API BOOL DeleteObject(HGDIOBJ ho);
ORBEL_API DWORD GetSysColor(int nIndex);
ORBEL_API HBRUSH GetSysColorBrush(int nIndex);
ORBEL_API HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
ORBEL_API HBRUSH CreateSolidBrush(COLORREF color);
ORBEL_API HFONT CreateFontIndirect(const LOGFONT* lplf);
ORBEL_API HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
ORBEL_API HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName);
// Returns the handle of the same kind that h replaces; as a selected object cannot be deleted,
// select that one back before deleting h.
ORBEL_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// Each setter returns the previous value, so a caller can restore it once done.
ORBEL_API COLORREF SetTextColor(HDC hdc, COLORREF color);
ORBEL_API COLORREF SetBkColor(HDC hdc, COLORREF color);
ORBEL_API int SetBkMode(HDC hdc, int mode);
ORBEL_API BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
// A macro, so every later token TextOut, the CDC member below included, is spelled TextOutA;
// declaration and calls are renamed alike and still meet, and DrawText works the same way.
#define TextOut TextOutA
ORBEL_API int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
#define DrawText DrawTextA
ORBEL_API int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
ORBEL_API int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
// Sets the current position that LineTo draws from; lppt, unless null, receives the previous one.
ORBEL_API BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
ORBEL_API BOOL LineTo(HDC hdc, int x, int y);
ORBEL_API BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Copies cx by cy pixels from (x1, y1) of hdcSrc to (x, y) of hdc, combined as rop says.
ORBEL_API BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
// As BitBlt, but the wSrc by hSrc source area is scaled to wDest by hDest.
ORBEL_API BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                          int wSrc, int hSrc, DWORD rop);
ORBEL_API HDC CreateCompatibleDC(HDC hdc);
ORBEL_API BOOL DeleteDC(HDC hdc);
ORBEL_API COLORREF GetPixel(HDC hdc, int x, int y);
ORBEL_API COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// ---- objects ----
class ORBEL_API CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    // Null until a Create function or Attach sets it; public, and read directly by every
    // conversion operator of the subclasses.
    HGDIOBJ m_hObject = nullptr;
    // Lets a wrapper be passed wherever a handle is expected; GetSafeHandle returns the same
    // value.
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // nIndex is a stock index from the list above, such as WHITE_BRUSH (0) or BLACK_PEN (7).
    BOOL CreateStockObject(int nIndex);
    // Fills a LOGPEN, LOGBRUSH, LOGFONT or BITMAP; the bytes copied, 0 when
    // nCount is too small.
    int GetObject(int nCount, LPVOID lpObject) const;
};

class ORBEL_API CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    // Reinterprets m_hObject without checking that it holds a pen; the other typed conversions do
    // the same for their kinds.
    operator HPEN() const { return reinterpret_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN hPen);
};

class ORBEL_API CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // explicit, so a COLORREF never becomes a brush by implicit conversion.
    explicit CBrush(COLORREF crColor);
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateSysColorBrush(int nIndex);
    operator HBRUSH() const { return reinterpret_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH hBrush);
};

class ORBEL_API CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // Height in tenths of a point.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, class CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont);
    operator HFONT() const { return reinterpret_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT hFont);
};

class ORBEL_API CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap);
    CSize GetBitmapDimension() const;
    operator HBITMAP() const { return reinterpret_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP hBitmap);
};

// ---- device contexts ----
class ORBEL_API CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC();
    ~CDC() override;
    // What operator HDC and GetSafeHdc return; it and m_hAttribDC start null.
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC hDC);
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    CWnd* GetWindow() const;

    // Selection returns the previous object (a temporary wrapper).
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // Returns CGdiObject* because a stock index may name a pen, a brush or a font.
    CGdiObject* SelectStockObject(int nIndex);
    // Raw-handle form, returning the previous handle of the same kind as the free SelectObject
    // does.
    HGDIOBJ SelectObject(HGDIOBJ hObject);

    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    // lpRect must not be null: its fields are read directly.
    BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    // Joins lpPoints in order with nCount - 1 segments, so two points make one line.
    BOOL Polyline(const POINT* lpPoints, int nCount);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    // cx and cy are width and height: (10, 20, 30, 40) covers left 10, top 20, right 40, bottom
    // 60.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // clrTopLeft colours the top and left sides, clrBottomRight the other two.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;

    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(TEXTMETRIC* lpMetrics) const;

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    // Fills the area from the selected brush or by rop alone, as with PATCOPY, BLACKNESS and
    // WHITENESS; no source DC is involved.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);

    BOOL GetClipBox(LPRECT lpRect) const;

private:
    // Private; apart from CDC's own members only its friend CDCAccess reaches it.
    bool m_bTemporary = false;
    friend struct CDCAccess;
};

// BeginPaint/EndPaint for WM_PAINT handlers.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};
// Fills lpPaint's hdc and rcPaint for a WM_PAINT handler; pair it with EndPaint on the same window
// and PAINTSTRUCT.
ORBEL_API HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
ORBEL_API BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);

class ORBEL_API CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

class ORBEL_API CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class ORBEL_API CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
