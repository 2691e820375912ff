/*
 * Helpers the tool panels share: posting a code to the main frame without waiting for it to be
 * handled, turning float channels into a GDI colour, and painting an owner-drawn swatch with a
 * focus ring.
 */
#include "orbel/panels/PanelSupport.h"

#include <cmath>
#include <limits>

void PostToMainFrame(const CWnd& panel, WPARAM code, LPARAM value)
{
    // Without a top-level parent nothing is posted.
    if (CWnd* frame = panel.GetTopLevelParent())
        ::PostMessage(frame->GetSafeHwnd(), WM_USER, code, value);
}

BYTE ChannelByte(float value)
{
    // The int cast below is only defined inside int's range, so NaN, infinities and huge values
    // stop here. Negative values pass and wrap: -1 gives 255.
    if (!std::isfinite(value) || std::fabs(value) >= static_cast<float>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<BYTE>(static_cast<unsigned>(static_cast<int>(value)) & 0xFFu);
}

COLORREF SwatchColour(float red, float green, float blue)
{
    return RGB(ChannelByte(red), ChannelByte(green), ChannelByte(blue));
}

void PaintSwatch(CWnd* control, COLORREF colour)
{
    if (control == nullptr || control->GetSafeHwnd() == nullptr)
        return;
    CRect area;
    control->GetClientRect(&area);
    CDC* dc = control->GetDC();
    if (dc == nullptr)
        return;
    CBrush brush(colour);
    CBrush* previous = dc->SelectObject(&brush);
    dc->Rectangle(&area);
    dc->SelectObject(previous);
    if (::GetFocus() == control->GetSafeHwnd()) {
        // Reached from the keyboard: a ring inside the outline, dark on a
        // light colour and light on a dark one, so no colour hides it.
        const int brightness = GetRValue(colour) * 299 + GetGValue(colour) * 587 + GetBValue(colour) * 114;
        // The weights sum to 1000, so white scores 255000, above 128000, and gets a black ring;
        // pure blue scores 114 * 255 = 29070 and gets a white one.
        CBrush ring(brightness > 128 * 1000 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        CRect inside = area;
        inside.DeflateRect(2, 2);
        dc->FrameRect(&inside, &ring);
    }
    control->ReleaseDC(dc);
}
