// Pictures the tests read back, in one form whatever they came from (a
// window's retained image, a file through the program's own image loader,
// the X server's screen): RGB() values, rows top first. Beside it, the
// colours the views draw that tests look for.
#pragma once

#include <framework/Afx.h>
#include <testsupport/TestSupport.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace orbel::test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // RGB() values, rows top first

    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int Count(COLORREF colour) const { return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour)); }
    bool Empty() const { return pixels.empty(); }
};

// What the window shows in its client area; empty for a window without a
// retained image.
inline Image ReadWindowImage(HWND hWnd)
{
    Image image;
    SIZE size{};
    image.pixels = ReadWindowPixels(hWnd, size);
    image.width = static_cast<int>(size.cx);
    image.height = static_cast<int>(size.cy);
    return image;
}

// The views' background, selection boxes and white wire lines, grid and
// axis lines.
inline constexpr COLORREF kViewGrey = RGB(190, 190, 190);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kGridGrey = RGB(150, 150, 150);
inline constexpr COLORREF kAxisBlack = RGB(0, 0, 0);

}  // namespace orbel::test
