// The "Render" and "Options" commands of the running program: the folder
// the image lands in, fresh dialogs, redraws, and the light's round trip.
#include "harness/program/ProgramHarness.h"

#include "orbel/resources/Resource.h"
#include "orbel/views/MyOrbelView.h"

#include <testsupport/ControlInput.h>
#include <testsupport/ScriptedModals.h>
#include <testsupport/TestSupport.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using orbel::test::ProgramHarness;

std::string TextOf(HWND dialog, int id)
{
    // The buffer starts empty, so a failed read returns "". Text is cut at 255 characters.
    char text[256] = "";
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// BMP width and height from the file's header.
std::pair<int, int> BmpSize(const std::filesystem::path& file)
{
    // 26 bytes cover the 14-byte file header and the info header's fields up to the height: the
    // width is at byte 18 and the height at byte 22. A missing file, a short file or a file
    // without the "BM" signature gives {0, 0}, so the size check then fails. The height's sign
    // only marks the row order, hence abs.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[26] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[0] != 'B' || header[1] != 'M') return {0, 0};
    // Little-endian: the bytes 40 01 00 00 at offset 18 give 0x140, which is 320.
    auto le32 = [&](int at) { return header[at] | header[at + 1] << 8 | header[at + 2] << 16 | header[at + 3] << 24; };
    return {le32(18), std::abs(le32(22))};
}

class RenderCommands : public testing::Test {
protected:
    // After the program starts, an Images folder is made in its folder, and pane (1, 1) becomes
    // the active view for the commands.
    void SetUp() override
    {
        ASSERT_TRUE(program.Start());
        frame = program.Frame();
        ASSERT_NE(frame, nullptr);
        images = program.folder.Root() / "Images";
        std::filesystem::create_directory(images);
        perspective = frame->GetPaneView(1, 1);
        frame->SetActiveView(perspective);
    }

    // Running until idle first means pending paints are counted. A redraw of all four panes raises
    // the sum by at least 4.
    int PaintsOfAllViews()
    {
        orbel::test::RunUntilIdle();
        int paints = 0;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                paints += orbel::test::PaintCount(frame->GetPaneView(row, column)->GetSafeHwnd());
        return paints;
    }

    // The light as the views draw with it.
    D3DCOLORVALUE Diffuse() const
    {
        // Light 0 is read back from the device, not from the dialog.
        D3DLIGHT8 light{};
        frame->GetDevice()->GetLight(0, &light);
        return light.Diffuse;
    }

    // SendMessage returns only after the command, including any scripted modal dialog, has
    // finished.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id); }

    ProgramHarness program;
    CMainFrame* frame = nullptr;
    CMyOrbelView* perspective = nullptr;
    std::filesystem::path images;
};

TEST_F(RenderCommands, ANameWithoutFolderLandsInImagesAndTheProgramFolderIsCurrentAfter)
{
    std::filesystem::path currentDuringDialog;
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        currentDuringDialog = std::filesystem::current_path();
        orbel::test::ClickButton(::GetDlgItem(h, IDC_SIZE_320X240));
        // Clicking the 320 × 240 preset fills in the size that the BMP header must show
        // afterwards.
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_FILE_NAME), "shot.bmp");
    });
    const int paints = PaintsOfAllViews();
    Command(ID_RENDER);
    EXPECT_TRUE(std::filesystem::equivalent(currentDuringDialog, images));
    EXPECT_EQ(BmpSize(images / "shot.bmp"), std::make_pair(320, 240));
    EXPECT_TRUE(program.folder.IsCurrentDirectoryTheProgramDirectory());
    EXPECT_GE(PaintsOfAllViews(), paints + 4) << "every view is redrawn";
}

TEST_F(RenderCommands, EnterRendersWhereverTheFocusStarted)
{
    int focusedAtStart = 0;
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        // Focus starts on the 320 × 240 preset button. Pressing Enter still renders at the default
        // 800 × 600.
        focusedAtStart = ::GetDlgCtrlID(::GetFocus());
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_FILE_NAME), "entered.bmp");
        orbel::test::PressKey(VK_RETURN);
    }, 0);
    Command(ID_RENDER);
    EXPECT_EQ(focusedAtStart, IDC_SIZE_320X240);
    EXPECT_EQ(BmpSize(images / "entered.bmp"), std::make_pair(800, 600)) << "Enter is Render, not the first preset";
}

TEST_F(RenderCommands, EveryUseStartsWithAnEmptyNameAnd800By600)
{
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        orbel::test::ClickButton(::GetDlgItem(h, IDC_SIZE_1600X1200));
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_FILE_NAME), "first.bmp");
    }, IDCANCEL);
    Command(ID_RENDER);
    // name starts as "?" so that a script that never ran fails the empty-name check.
    std::string name = "?", width, height;
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        name = TextOf(h, IDC_RENDER_FILE_NAME);
        width = TextOf(h, IDC_RENDER_WIDTH);
        height = TextOf(h, IDC_RENDER_HEIGHT);
    }, IDCANCEL);
    Command(ID_RENDER);
    EXPECT_EQ(name, "");
    EXPECT_EQ(width, "800");
    EXPECT_EQ(height, "600");
}

TEST_F(RenderCommands, CancelWritesNothingButRedraws)
{
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_FILE_NAME), "never.bmp");
    }, IDCANCEL);
    const int paints = PaintsOfAllViews();
    Command(ID_RENDER);
    // The folder stays empty, the current directory returns to the program's folder, and every
    // pane is redrawn.
    EXPECT_TRUE(std::filesystem::is_empty(images));
    EXPECT_TRUE(program.folder.IsCurrentDirectoryTheProgramDirectory());
    EXPECT_GE(PaintsOfAllViews(), paints + 4);
}

TEST_F(RenderCommands, ARenderThatWritesNoFileSaysSo)
{
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        // A width of 0 makes the render write no file.
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_WIDTH), "0");
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_FILE_NAME), "empty.bmp");
    });
    orbel::test::ScriptMessageBox(IDOK);
    Command(ID_RENDER);
    EXPECT_TRUE(std::filesystem::is_empty(images));
    EXPECT_TRUE(program.folder.IsCurrentDirectoryTheProgramDirectory());

    // A folder that is not there cannot take the file.
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_FILE_NAME), "missing/shot.bmp");
    });
    orbel::test::ScriptMessageBox(IDOK);
    Command(ID_RENDER);
    EXPECT_TRUE(std::filesystem::is_empty(images));

    const auto texts = orbel::test::MessageBoxTexts();
    // The two message boxes appear in command order: first the zero size, then the missing folder.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("empty.bmp"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("shot.bmp"), std::string::npos) << texts[1];
    // Each says why.
    EXPECT_EQ(texts[0], "The image \"empty.bmp\" could not be written: the width and height must be at least 1.");
    EXPECT_EQ(texts[1], "The image \"missing/shot.bmp\" could not be written: the folder does not exist.");
}

TEST_F(RenderCommands, LightRoundTripsThroughTheOptionsDialog)
{
    // The start-up light shows as 255s and comes back as exactly 1.0.
    std::vector<std::string> shown;
    // The start-up diffuse colour of 1.0 per channel is shown as 255, and OK turns 255 ×
    // 0.003921569 back into exactly 1.0.
    orbel::test::ScriptDialog(IDD_OPTIONS, [&](HWND h) {
        for (int id : {IDC_LIGHT_RED, IDC_LIGHT_GREEN, IDC_LIGHT_BLUE})
            shown.push_back(TextOf(h, id));
    });
    const int paints = PaintsOfAllViews();
    Command(ID_OPTIONS);
    EXPECT_EQ(shown, (std::vector<std::string>{"255", "255", "255"}));
    EXPECT_EQ(Diffuse().r, 1.0f);
    EXPECT_EQ(Diffuse().g, 1.0f);
    EXPECT_EQ(Diffuse().b, 1.0f);
    EXPECT_GE(PaintsOfAllViews(), paints + 4);

    // Half a component truncates to 127, which comes back a little lower.
    D3DLIGHT8 light{};
    frame->GetDevice()->GetLight(0, &light);
    light.Diffuse = D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 0.25f};
    frame->GetDevice()->SetLight(0, &light);
    std::string red;
    orbel::test::ScriptDialog(IDD_OPTIONS, [&](HWND h) {
        red = TextOf(h, IDC_LIGHT_RED);
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_LIGHT_BLUE), "300");
    });
    Command(ID_OPTIONS);
    // 0.5 × 255 = 127.5 truncates to 127, and 127 / 255 comes back as 0.49803925.
    EXPECT_EQ(red, "127");
    EXPECT_EQ(Diffuse().r, 0.49803925f);
    EXPECT_EQ(Diffuse().b, 300 * 0.003921569f) << "no range check: brighter than white";
    EXPECT_EQ(Diffuse().a, 0.25f) << "alpha is left alone";

    // Values far beyond 255 still come back into the dialog without overflow.
    orbel::test::ScriptDialog(IDD_OPTIONS, [&](HWND h) {
        // 2147483647 is the largest 32-bit int. The second, cancelled use only reads the value
        // back to show it survived as text.
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_LIGHT_GREEN), "2147483647");
    });
    Command(ID_OPTIONS);
    std::string green;
    orbel::test::ScriptDialog(IDD_OPTIONS, [&](HWND h) { green = TextOf(h, IDC_LIGHT_GREEN); }, IDCANCEL);
    Command(ID_OPTIONS);
    EXPECT_EQ(green, "2147483647");
}

TEST_F(RenderCommands, CancelLeavesTheLightButRedraws)
{
    // Cancel must leave the light's red as it was, yet all panes are still repainted.
    const D3DCOLORVALUE before = Diffuse();
    orbel::test::ScriptDialog(IDD_OPTIONS, [&](HWND h) {
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_LIGHT_RED), "0");
    }, IDCANCEL);
    const int paints = PaintsOfAllViews();
    Command(ID_OPTIONS);
    EXPECT_EQ(Diffuse().r, before.r);
    EXPECT_GE(PaintsOfAllViews(), paints + 4);
}

}  // namespace
