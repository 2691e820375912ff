/*
 * Paints views with their overlay into an image and counts pixels by exact colour or by a colour
 * test inside regions. The fixture builds two 300 x 200 Top views with the grid off, focuses one,
 * and skips when there is no device or no focus. With that in place, the tests check the focused
 * view's red title and frame, the other view's light title, the rubber band's size threshold, the
 * axis triad, and a blank paint when no device exists.
 */
#include "harness/views/ViewHarness.h"

#include <testsupport/TestSupport.h>

#include <gtest/gtest.h>

using orbel::test::Image;
using orbel::test::ViewHarness;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// The exact colour counted as rubber band pixels.
constexpr COLORREF kBandGrey = RGB(225, 225, 225);

int Red(COLORREF c) { return GetRValue(c); }
int Green(COLORREF c) { return GetGValue(c); }
int Blue(COLORREF c) { return GetBValue(c); }

// Text is smoothed at its edges: its colour shows fully only in its core.
bool IsReddish(COLORREF c) { return Red(c) > 200 && Green(c) < 90 && Blue(c) < 90; }
bool IsGreenish(COLORREF c) { return Green(c) > 200 && Red(c) < 90 && Blue(c) < 90; }
// A light title needs all three channels above 225.
bool IsLight(COLORREF c) { return Red(c) > 225 && Green(c) > 225 && Blue(c) > 225; }

// Counts exact matches in the half-open box [x0, x1) × [y0, y1), clipped to the image's width and
// height.
int CountIn(const Image& image, COLORREF colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1 && y < image.height; ++y)
        for (int x = x0; x < x1 && x < image.width; ++x)
            if (image.At(x, y) == colour) ++n;
    return n;
}

// Works like CountIn but with a colour test, which is needed where smoothed text never shows one
// exact colour.
int CountWhere(const Image& image, bool (*test)(COLORREF), int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1 && y < image.height; ++y)
        for (int x = x0; x < x1 && x < image.width; ++x)
            if (test(image.At(x, y))) ++n;
    return n;
}

class Overlay : public testing::Test {
protected:
    void SetUp() override
    {
        if (!stage.HasDevice()) GTEST_SKIP() << "no Direct3D device on this machine";
        focused = stage.AddView(ViewKindTop, 300, 200);
        other = stage.AddView(ViewKindTop, 300, 200);
        // The grid is off so its lines add no pixels to the regions being counted.
        focused->m_bGrid = other->m_bGrid = false;
        orbel::test::Focus(focused->GetSafeHwnd());
        // Pending messages are run so that the focus has settled before it is checked.
        orbel::test::RunUntilIdle();
        if (CWnd::GetFocus() != focused) GTEST_SKIP() << "the window layer gives no focus here";
    }

    ViewHarness stage;
    CMyOrbelView* focused = nullptr;
    CMyOrbelView* other = nullptr;
};

}  // namespace

TEST_F(Overlay, TheFocusedViewHasARedTitleAndFrame)
{
    Image image = stage.PaintWithOverlay(focused);
    ASSERT_EQ(image.width, 300);
    EXPECT_GT(CountWhere(image, IsReddish, 5, 5, 60, 25), 5) << "title";
    // One pixel sits at the middle of each edge: top row, right column 299, bottom row 199, left
    // column 0.
    EXPECT_EQ(image.At(150, 0), kRed);
    EXPECT_EQ(image.At(299, 100), kRed);
    EXPECT_EQ(image.At(150, 199), kRed);
    EXPECT_EQ(image.At(0, 100), kRed);
}

TEST_F(Overlay, OtherViewsHaveALightTitleAndNoFrameOrBand)
{
    // A band is set up on the unfocused view to show that it is not drawn there.
    other->m_bRubberBand = true;
    other->m_DownPoint = CPoint(100, 50);
    other->m_LastPoint = CPoint(200, 150);
    Image image = stage.PaintWithOverlay(other);
    EXPECT_GT(CountWhere(image, IsLight, 5, 5, 60, 25), 5);
    EXPECT_EQ(CountWhere(image, IsReddish, 5, 5, 60, 25), 0);
    EXPECT_NE(image.At(150, 0), kRed);
    // The region spans the band's corners (100, 50) to (200, 150) with a 10 pixel margin.
    EXPECT_EQ(CountIn(image, kBandGrey, 90, 40, 210, 160), 0);
}

TEST_F(Overlay, ARubberBandNeedsMoreThanTwoPixelsEachWay)
{
    focused->m_bRubberBand = true;
    focused->m_DownPoint = CPoint(100, 50);
    // A move of 3 pixels each way draws a band; a move of only 2 in x (102) or only 2 in y (52)
    // draws none.
    focused->m_LastPoint = CPoint(103, 53);
    EXPECT_GT(stage.PaintWithOverlay(focused).Count(kBandGrey), 0);
    focused->m_LastPoint = CPoint(102, 150);
    EXPECT_EQ(stage.PaintWithOverlay(focused).Count(kBandGrey), 0);
    focused->m_LastPoint = CPoint(200, 52);
    EXPECT_EQ(stage.PaintWithOverlay(focused).Count(kBandGrey), 0);
}

TEST_F(Overlay, TopViewTriadPointsXRightAndZUp)
{
    Image image = stage.PaintWithOverlay(other);
    // Origin (30, 170), length 25: x to (55, 170), z to (30, 145).
    EXPECT_GT(CountIn(image, kRed, 40, 168, 54, 172), 10);
    // The blue z line runs up the column around x = 30, between y = 147 and 160.
    EXPECT_GT(CountIn(image, kBlue, 28, 147, 32, 160), 10);
    EXPECT_GT(CountWhere(image, IsGreenish, 30, 160, 45, 185), 0) << "the y label where its line has no length";
}

TEST(OverlayWithoutDevice, AViewStaysBlankWithoutTitle)
{
    ViewHarness stage;
    // The device is cleared before the view exists, so the view is made and painted without one.
    stage.Document().m_pDevice = nullptr;  // before the frame has made it
    CMyOrbelView* view = stage.AddView(ViewKindTop, 200, 150);
    Image image = stage.PaintWithOverlay(view);
    ASSERT_EQ(image.width, 200);
    // Every one of the 200 × 150 = 30000 pixels matches the corner colour.
    EXPECT_EQ(image.Count(image.At(0, 0)), 200 * 150) << "nothing drawn, not even the title";
}
