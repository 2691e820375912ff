// Rendering a view into a BMP file: the picture, the view's state after it,
// and the sizes and paths that must leave no file behind.
#include "harness/views/ViewHarness.h"

#include "orbel/views/CameraMatrices.h"
#include "support/ScratchFolder.h"

#include <d3d8/TestControl.h>
#include <d3dx8/D3DX8.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <filesystem>
#include <random>
#include <string>

using orbel::test::Image;
using orbel::test::ViewHarness;

namespace {

// The window size of the view; tests that compare a file with stage.Paint render at this size so
// the two images line up pixel for pixel.
constexpr int kViewWidth = 160;
constexpr int kViewHeight = 120;

class RenderToFile : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp stops the test body from running, so no test here touches a null view or
        // device.
        if (!stage.HasDevice()) GTEST_SKIP() << "no Direct3D device on this machine";
        top = stage.AddView(ViewKindTop, kViewWidth, kViewHeight);
        square = orbel::test::MakeSquare(2.0f);
        stage.Document().AddObject(square);
    }
    // Runs after skipped and failed tests too, so a refused swap chain set by a failure case
    // cannot carry over into the next test.
    void TearDown() override { D3D8SetTestControl(D3D8TestControl{}); }

    std::string PathOf(const char* name) const { return (folder / name).string(); }

    // The file as the program's own image loader reads it back.
    Image Load(const std::string& path)
    {
        Image image;
        IDirect3DTexture8* texture = nullptr;
        // On a failed load the default-constructed image is returned, so the caller's size
        // assertions fail instead of reading pixels.
        if (FAILED(D3DXCreateTextureFromFileA(stage.Device(), path.c_str(), &texture)) || !texture) return image;
        D3DSURFACE_DESC desc{};
        texture->GetLevelDesc(0, &desc);
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) {
            image.width = static_cast<int>(desc.Width);
            image.height = static_cast<int>(desc.Height);
            for (int y = 0; y < image.height; ++y) {
                // Rows are Pitch bytes apart, which can be more than width times four, so each row
                // is found by byte offset before it is read as D3DCOLOR texels.
                const auto* row = reinterpret_cast<const D3DCOLOR*>(static_cast<const BYTE*>(locked.pBits) +
                                                                    y * locked.Pitch);
                for (int x = 0; x < image.width; ++x)
                    image.pixels.push_back(RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF));
            }
            texture->UnlockRect(0);
        }
        // Released whether or not the lock succeeded.
        texture->Release();
        return image;
    }

    // Counts the entries directly inside the scratch folder, without recursion, so a stray file of
    // any name makes the failure checks see a non-zero count.
    int FilesWritten() const
    {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                              std::filesystem::directory_iterator()));
    }

    ViewHarness stage;
    orbel::test::ScratchFolder folder{"orbel-render-"};
    CMyOrbelView* top = nullptr;
    cObjekt3D* square = nullptr;
};

TEST_F(RenderToFile, WritesTheViewOnWhiteWithoutGridAtTheRequestedSize)
{
    // The grid is on before the render, so finding no grid grey or axis black shows that the file
    // leaves them out.
    ASSERT_TRUE(top->m_bGrid);
    EXPECT_TRUE(top->RenderToFile(PathOf("wide.bmp").c_str(), 320, 200));
    Image image = Load(PathOf("wide.bmp"));
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    // The four corners must be white, not the window's grey background.
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 199}, {319, 199}})
        EXPECT_EQ(image.At(x, y), orbel::test::kWhite) << x << "," << y;
    EXPECT_EQ(image.Count(orbel::test::kGridGrey), 0);
    EXPECT_EQ(image.Count(orbel::test::kAxisBlack), 0);
    // At least 200 of the 64000 pixels must be something other than white.
    EXPECT_GT(320 * 200 - image.Count(orbel::test::kWhite), 200) << "the square's wire edges";
}

TEST_F(RenderToFile, MatchesTheViewsOwnPaintWhereTheSizesAgree)
{
    // With the grid off, the painted image holds only the scene on view grey, which is what the
    // per-pixel rule below relies on.
    top->m_bGrid = false;
    top->m_FillMode = D3DFILL_SOLID;
    top->m_bWireOverlay = true;
    Image painted = stage.Paint(top);
    ASSERT_EQ(painted.width, kViewWidth);
    top->RenderToFile(PathOf("same.bmp").c_str(), kViewWidth, kViewHeight);
    Image rendered = Load(PathOf("same.bmp"));
    ASSERT_EQ(rendered.width, kViewWidth);
    ASSERT_EQ(rendered.height, kViewHeight);

    int scenePixels = 0;
    int mismatches = 0;
    for (int y = 0; y < kViewHeight; ++y)
        for (int x = 0; x < kViewWidth; ++x) {
            // A pixel is scene wherever the paint is not view grey; there the file must match the
            // paint exactly, and everywhere else it must be white.
            const bool scene = painted.At(x, y) != orbel::test::kViewGrey;
            scenePixels += scene;
            const COLORREF expected = scene ? painted.At(x, y) : orbel::test::kWhite;
            mismatches += rendered.At(x, y) != expected;
        }
    // Without this floor, an empty scene would give zero mismatches and pass.
    EXPECT_GT(scenePixels, 1000);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(RenderToFile, ShowsTheSelectionHighlight)
{
    top->m_FillMode = D3DFILL_SOLID;
    top->RenderToFile(PathOf("plain.bmp").c_str(), kViewWidth, kViewHeight);
    stage.Document().m_Selection.AddFace(new SelectedElement{square, 0}, TRUE);
    stage.selectionMode = SelectFaces;
    top->RenderToFile(PathOf("selected.bmp").c_str(), kViewWidth, kViewHeight);
    const int plainWhite = Load(PathOf("plain.bmp")).Count(orbel::test::kWhite);
    const int selectedWhite = Load(PathOf("selected.bmp")).Count(orbel::test::kWhite);
    // The outline adds white pixels over the solid square, so the selected file needs at least 50
    // more white pixels than the plain one.
    EXPECT_GT(selectedWhite, plainWhite + 50) << "the face outline over the solid square";
}

TEST_F(RenderToFile, LeavesTheMatricesOfTheNextPaint)
{
    stage.Paint(top);
    const D3DXMATRIX before = top->m_ViewMatrix;
    top->m_Eye = D3DXVECTOR3(3, 20, 1);
    top->m_Target = D3DXVECTOR3(3, 0, 1);
    top->RenderToFile(PathOf("moved.bmp").c_str(), 64, 48);
    const D3DXMATRIX view = top->m_ViewMatrix;
    const D3DXMATRIX projection = top->m_ProjectionMatrix;
    // memcmp compares bits, so the floats must be identical, not just close.
    EXPECT_NE(std::memcmp(&view, &before, sizeof view), 0) << "the moved camera, not the last paint's";

    stage.Paint(top);
    EXPECT_EQ(std::memcmp(&view, &top->m_ViewMatrix, sizeof view), 0);
    // The matrices the render leaves behind must be exactly the ones the next window paint
    // computes, so the 64 x 48 file render must not leave a projection of its own.
    EXPECT_EQ(std::memcmp(&projection, &top->m_ProjectionMatrix, sizeof projection), 0);
}

// Another view may have painted last with its own cull mode and left the
// alpha test in any state; the image is this view's all the same.
TEST_F(RenderToFile, DrawsWithTheViewsOwnCullModeAndAlphaTest)
{
    ASSERT_TRUE(orbel::test::GiveHalfTransparentTexture(stage.Document(), stage.Device(), square));
    top->m_FillMode = D3DFILL_SOLID;
    top->m_CullMode = D3DCULL_NONE;

    // Each row is a cull mode and alpha-test setting left on the device before the render; the
    // view itself uses D3DCULL_NONE.
    const DWORD leftBehind[][2] = {{D3DCULL_CW, FALSE}, {D3DCULL_CCW, FALSE}, {D3DCULL_NONE, TRUE}};
    std::vector<Image> images;
    for (const auto& states : leftBehind) {
        stage.Device()->SetRenderState(D3DRS_CULLMODE, states[0]);
        stage.Device()->SetRenderState(D3DRS_ALPHATESTENABLE, states[1]);
        // The same file is overwritten and read back on each pass.
        top->RenderToFile(PathOf("culled.bmp").c_str(), kViewWidth, kViewHeight);
        images.push_back(Load(PathOf("culled.bmp")));
    }
    ASSERT_EQ(images[0].width, kViewWidth);
    EXPECT_EQ(images[0].pixels, images[1].pixels);
    EXPECT_EQ(images[0].pixels, images[2].pixels);
    // With x at 80 + 16x and y at 60 - 16z, world (-1, 1) lands on pixel (64, 44).
    EXPECT_EQ(images[0].At(64, 44), orbel::test::kWhite) << "world (-1, 1): alpha 0 leaves a hole";
    // Pixel (96, 76) is world (1, -1), where the texture shows through.
    const COLORREF textured = images[0].At(96, 76);
    EXPECT_GT(int{GetRValue(textured)}, GetBValue(textured) + 30) << std::hex << textured;
}

// One failing call: the size passed, whether the device refuses another swap chain, and the file
// name.
struct FailedRender {
    const char* name;
    int width;
    int height;
    bool refuseSwapChain;
    const char* file;  // inside the scratch folder
};

// Lets gtest print the case by its name instead of by its bytes.
void PrintTo(const FailedRender& c, std::ostream* out) { *out << c.name; }

class RenderToFileFailure : public RenderToFile, public testing::WithParamInterface<FailedRender> {};

TEST_P(RenderToFileFailure, WritesNoFileAndLeaksNothing)
{
    const FailedRender& c = GetParam();
    stage.Paint(top);
    // Counted after a paint, so whatever the view creates at its first paint is already part of
    // the baseline.
    const long live = D3D8LiveObjectCount();
    D3D8TestControl control;
    control.refuseAdditionalSwapChains = c.refuseSwapChain;
    D3D8SetTestControl(control);
    EXPECT_FALSE(top->RenderToFile(PathOf(c.file).c_str(), c.width, c.height));
    // Restored before the paint below, so that paint is not refused.
    D3D8SetTestControl(D3D8TestControl{});
    EXPECT_EQ(FilesWritten(), 0);
    stage.Paint(top);  // the next paint takes the device's target back
    EXPECT_EQ(D3D8LiveObjectCount(), live);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderToFileFailure,
    testing::Values(FailedRender{"ZeroWidth", 0, 600, false, "a.bmp"},
                    FailedRender{"ZeroHeight", 800, 0, false, "a.bmp"},
                    FailedRender{"Negative", -800, -600, false, "a.bmp"},
                    FailedRender{"LargestTheDialogTakes", 99999, 99999, false, "a.bmp"},
                    FailedRender{"SwapChainRefused", 800, 600, true, "a.bmp"},
                    FailedRender{"MissingFolder", 64, 48, false, "missing/a.bmp"}),
    [](const testing::TestParamInfo<FailedRender>& info) { return std::string(info.param.name); });

TEST_F(RenderToFile, AnEmptyNameWritesNothing)
{
    const auto saved = std::filesystem::current_path();
    // The working folder is switched to the scratch folder, so any file an empty name might
    // produce relative to it is counted; the call's return value is not checked, only the folder.
    std::filesystem::current_path(folder.Path());
    top->RenderToFile("", 64, 48);
    // Restored before the checks, so later tests run from the original folder.
    std::filesystem::current_path(saved);
    EXPECT_EQ(FilesWritten(), 0);
}

}  // namespace
