// The user's way, on a real window: choose "Sphere" in the Create tab's
// tool list, drag in the Top view, and the sphere shows in all four views.
#include "harness/screen/RealScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

using orbel::test::Box;
using orbel::test::RealScreen;
using orbel::test::Image;
using orbel::test::WaitUntil;

// Where the tools list sits, from the view area's top right corner: the
// panels are laid out in dialog units of fixed size.
constexpr int kToolListFromViewsX = 110;
constexpr int kToolListFromViewsY = 145;
// The list opens over itself with its first line on the box, one line per
// tool.
constexpr int kListLineHeight = 21;
// A tool's panel starts this far below the list.
constexpr int kPanelFromListY = 80;
// Longer than the double-click time, for which a list that has just opened
// takes no release as a choice.
constexpr std::chrono::milliseconds kListIgnoresReleasesFor{1000};
constexpr std::chrono::seconds kListClosesWithin{5};

// Pixels of the default object colour (0, 0, 150), lit or as wire lines.
bool IsObjectBlue(COLORREF colour)
{
    return GetBValue(colour) >= 90 && GetRValue(colour) < 90 && GetGValue(colour) < 90;
}

// Object-blue pixels in each quadrant of the view area.
std::array<int, 4> BlueByView(const Image& screen, const Box& views)
{
    std::array<int, 4> counts{};
    const int midX = views.left + views.Width() / 2;
    const int midY = views.top + views.Height() / 2;
    for (int y = views.top; y <= views.bottom; ++y)
        for (int x = views.left; x <= views.right; ++x)
            if (IsObjectBlue(screen.At(x, y)))
                ++counts[(y < midY ? 0 : 2) + (x < midX ? 0 : 1)];
    return counts;
}

// The tools are listed by their files' names, case folded: Sphere's line is
// the number of create tools whose names come before its own, so that a
// new plug-in in the folder moves the click with it.
int SphereLine(const std::filesystem::path& plugins)
{
    auto folded = [](std::string name) {
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    int line = 0;
    for (const auto& entry : std::filesystem::directory_iterator(plugins)) {
        const std::string name = folded(entry.path().filename().string());
        if (name.ends_with(".dlc") && name < "sphere.dlc")
            ++line;
    }
    return line;
}

bool SamePlace(const Box& a, const Box& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The tool list drawn where the views leave room for it: off the bare
// screen and off the views.
bool ToolListShown(const Image& screen, const Box& views)
{
    const int x = views.right + kToolListFromViewsX;
    const int y = views.top + kToolListFromViewsY;
    if (x >= screen.width || y >= screen.height)
        return false;
    const COLORREF colour = screen.At(x, y);
    return colour != 0 && colour != orbel::test::kViewGrey;
}

// A chosen tool shows its panel under the list, where the frame had none.
bool ToolPanelShown(const Image& before, const Image& now, int listX, int listY)
{
    int changed = 0;
    int all = 0;
    for (int y = listY + kPanelFromListY; y < listY + kPanelFromListY + 90; ++y)
        for (int x = listX - 60; x <= listX + 60; ++x, ++all)
            changed += now.At(x, y) != before.At(x, y);
    return changed * 2 > all;
}

std::string Click(int x, int y)
{
    return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1";
}

TEST(SphereWindow, DraggingInTheTopViewDrawsASphereSeenInAllFourViews)
{
    if (!RealScreen::Available() || !RealScreen::CanDriveMouse())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const std::filesystem::path program(ORBEL_PROGRAM_PATH);
    ASSERT_TRUE(std::filesystem::exists(program));
    ASSERT_TRUE(std::filesystem::exists(program.parent_path() / "Plugins" / "Sphere.dlc"));

    RealScreen real;
    ASSERT_TRUE(real.Start(program));
    // The frame lays itself out over several paints: the views count once
    // two captures in a row find them in the same place, with the tool list
    // beside them.
    Box views;
    std::optional<Image> before = real.CaptureWhen([&views](const Image& screen) {
        const Box found = orbel::test::FindViewArea(screen);
        const bool settled = found.Width() >= 200 && found.Height() >= 150 && SamePlace(found, views) &&
                             ToolListShown(screen, found);
        views = found;
        return settled;
    });
    ASSERT_GE(views.Width(), 200) << real.ProgramLog();
    ASSERT_TRUE(before) << "the views did not settle\n" << real.ProgramLog();
    // The baseline is taken once the start-up paints have settled too.
    std::array<int, 4> baseline = BlueByView(*before, views);
    before = real.CaptureWhen([&](const Image& screen) {
        const std::array<int, 4> now = BlueByView(screen, views);
        const bool settled = now == baseline;
        baseline = now;
        return settled;
    });
    ASSERT_TRUE(before) << "the views kept changing\n" << real.ProgramLog();

    const int listX = views.right + kToolListFromViewsX;
    const int listY = views.top + kToolListFromViewsY;
    const int sphereLine = SphereLine(program.parent_path() / "Plugins");
    const int frameWindows = real.ShownWindows();
    ASSERT_TRUE(real.XdoTool(Click(listX, listY)));
    ASSERT_TRUE(WaitUntil([&] { return real.ShownWindows() > frameWindows; }))
        << "the tool list did not open\n" << real.ProgramLog();
    // The list takes no choice from a release this soon after it opened (it
    // would be the opening click's own); waiting longer than that is all the
    // machine's speed can change.
    std::this_thread::sleep_for(kListIgnoresReleasesFor);
    // A busy program may still count a click as too early when it gets to
    // it; a click on a line of a list still open can only choose that line.
    ASSERT_TRUE(WaitUntil([&] {
        return real.XdoTool(Click(listX, listY + sphereLine * kListLineHeight)) &&
               WaitUntil([&] { return real.ShownWindows() == frameWindows; }, kListClosesWithin);
    })) << "the tool list did not close\n" << real.ProgramLog();
    ASSERT_TRUE(real.CaptureWhen([&](const Image& screen) { return ToolPanelShown(*before, screen, listX, listY); }))
        << "the Sphere tool's panel did not show\n" << real.ProgramLog();

    const int centreX = views.left + views.Width() / 4;
    const int centreY = views.top + views.Height() / 4;
    std::string drag = "mousemove " + std::to_string(centreX) + " " + std::to_string(centreY) + " mousedown 1";
    for (int step = 1; step <= 6; ++step)
        drag += " sleep 0.1 mousemove " + std::to_string(centreX + step * 10) + " " + std::to_string(centreY);
    drag += " sleep 0.1 mouseup 1";
    ASSERT_TRUE(real.XdoTool(drag));

    std::array<int, 4> added{};
    const bool everywhere = real.CaptureWhen([&](const Image& screen) {
        const std::array<int, 4> now = BlueByView(screen, views);
        bool inAll = true;
        for (int view = 0; view < 4; ++view) {
            added[view] = now[view] - baseline[view];
            inAll = inAll && added[view] > 150;
        }
        return inAll;
    }).has_value();
    EXPECT_TRUE(everywhere) << "new blue pixels in Top, Front, Left, Perspective: " << added[0] << ", "
                            << added[1] << ", " << added[2] << ", " << added[3] << "\n"
                            << real.ProgramLog();
}

}  // namespace
