// The render and options dialogs worked as a user works them: typing,
// presets, the file dialog, OK with good and bad values.
#include "orbel/panels/DialogRender.h"
#include "orbel/panels/OptionsDialog.h"
#include "orbel/resources/ProgramResources.h"
#include "orbel/resources/Resource.h"

#include <framework/Afx.h>
#include <testsupport/ControlInput.h>
#include <testsupport/ControlLooks.h>
#include <testsupport/ScriptedModals.h>
#include <testsupport/TestSupport.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads a control's text through a 256-byte buffer, so at most 255 characters come back.
std::string TextOf(HWND dialog, int id)
{
    char text[256] = "";
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Fixture shared by both dialogs: it sets up the application and resources, clears scripted
// modals, and fails the test on any modal that was not scripted.
class ModalDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        orbel::test::EnsureApplication();
        RegisterProgramResources();
        orbel::modal::Reset();
        m_Previous = orbel::modal::SetUnscriptedHandler([](const orbel::modal::Appearance& appearance) {
            ADD_FAILURE() << "unscripted " << appearance.kind << ": " << appearance.description;
        });
    }
    void TearDown() override
    {
        orbel::modal::SetUnscriptedHandler(m_Previous);
        orbel::modal::Reset();
    }

    // The handler in place before the test, put back in TearDown.
    orbel::modal::UnscriptedHandler m_Previous;
};

using RenderDialog = ModalDialogs;
using OptionsDialog = ModalDialogs;

// A preset button and the width and height it must fill in.
struct Preset {
    int button;
    int width;
    int height;
};

TEST_F(RenderDialog, EveryPresetSetsBothFieldsAndReplacesTypedText)
{
    const std::vector<Preset> presets = {{IDC_SIZE_320X240, 320, 240},    {IDC_SIZE_640X480, 640, 480},
                                         {IDC_SIZE_800X600, 800, 600},    {IDC_SIZE_1024X768, 1024, 768},
                                         {IDC_SIZE_1280X1024, 1280, 1024}, {IDC_SIZE_1600X1200, 1600, 1200}};
    // A fresh dialog for each preset, so earlier typing does not carry over.
    for (const Preset& preset : presets) {
        cDialogRender dialog;
        std::string shownWidth, shownHeight, shownName;
        // The script runs while the modal is open; with no end code given, the dialog is then
        // closed with OK.
        orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
            orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_FILE_NAME), "typed.bmp");
            orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_WIDTH), "7");
            // The preset is clicked after the typing, so it has to overwrite both the typed width
            // and the typed file name.
            orbel::test::ClickButton(::GetDlgItem(h, preset.button));
            shownWidth = TextOf(h, IDC_RENDER_WIDTH);
            shownHeight = TextOf(h, IDC_RENDER_HEIGHT);
            shownName = TextOf(h, IDC_RENDER_FILE_NAME);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_Width, preset.width);
        EXPECT_EQ(dialog.m_Height, preset.height);
        EXPECT_EQ(shownWidth, std::to_string(preset.width));
        EXPECT_EQ(shownHeight, std::to_string(preset.height));
        EXPECT_EQ(shownName, "") << "a preset writes the name field back over the typed text";
        // OK commits the blank name.
        EXPECT_STREQ(dialog.m_FileName, "");
    }
}

TEST_F(RenderDialog, BrowseTakesTheChosenPathAndOverwritesTypedSizes)
{
    cDialogRender dialog;
    std::string shownWidth, shownName;
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_WIDTH), "1234");
        // The file dialog is scripted just before the click that opens it.
        orbel::test::ScriptFileDialog("/tmp/pictures/new.bmp");
        orbel::test::ClickButton(::GetDlgItem(h, IDC_RENDER_BROWSE));
        shownWidth = TextOf(h, IDC_RENDER_WIDTH);
        shownName = TextOf(h, IDC_RENDER_FILE_NAME);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Browse writes 800 over the typed 1234.
    EXPECT_EQ(shownWidth, "800");
    EXPECT_EQ(dialog.m_Width, 800);
    EXPECT_EQ(shownName, "/tmp/pictures/new.bmp") << "shown as the desktop writes it";
    EXPECT_STREQ(dialog.m_FileName, "\\tmp\\pictures\\new.bmp") << "kept in the program's own form";

    // A cancelled file dialog leaves what was typed.
    cDialogRender second;
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_FILE_NAME), "kept.bmp");
        // Cancelling the file dialog leaves the typed name untouched.
        orbel::test::ScriptFileDialogCancel();
        orbel::test::ClickButton(::GetDlgItem(h, IDC_RENDER_BROWSE));
    });
    ASSERT_EQ(second.DoModal(), IDOK);
    EXPECT_STREQ(second.m_FileName, "kept.bmp");
}

TEST_F(RenderDialog, OkAcceptsTheWholeRangeAndAnEmptyName)
{
    cDialogRender dialog;
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        // 99999 and 0 are the two ends of the accepted range.
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_WIDTH), "99999");
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_HEIGHT), "0");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_Width, 99999);
    EXPECT_EQ(dialog.m_Height, 0);
    EXPECT_STREQ(dialog.m_FileName, "");
    // No message box appears for values in range.
    EXPECT_TRUE(orbel::test::MessageBoxTexts().empty());
}

TEST_F(RenderDialog, TooLargeASizeKeepsTheDialogOpenWithTheRangeMessage)
{
    cDialogRender dialog;
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) {
        // 100000 is one past the top of the range.
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_RENDER_HEIGHT), "100000");
    });
    // OK fails validation and shows the range message, which is scripted to be closed.
    orbel::test::ScriptMessageBox(IDOK);
    std::string shownHeight;
    // A second script runs on the dialog that is still open and closes it with Cancel.
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) { shownHeight = TextOf(h, IDC_RENDER_HEIGHT); }, IDCANCEL);
    // DoModal returns IDCANCEL, so the first OK never closed the dialog.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shownHeight, "100000") << "still open, with the refused text";
    EXPECT_EQ(orbel::test::MessageBoxTexts(),
              std::vector<std::string>{"Please enter an integer between 0 and 99999."});
}

TEST_F(OptionsDialog, ShowsItsFieldsAndTheArrowsStayWithin0To255)
{
    cOptionsDialog dialog;
    // Start values at both ends of the spin range plus one in the middle.
    dialog.m_Red = 255;
    dialog.m_Green = 127;
    dialog.m_Blue = 0;
    std::vector<std::string> shown;
    std::string afterUp, afterDown;
    orbel::test::ScriptDialog(IDD_OPTIONS, [&](HWND h) {
        for (int id : {IDC_LIGHT_RED, IDC_LIGHT_GREEN, IDC_LIGHT_BLUE})
            shown.push_back(TextOf(h, id));
        // Up from 255 stays at 255, down from 0 stays at 0, and green goes from 127 to 128.
        orbel::test::ClickUpDown(::GetDlgItem(h, IDC_LIGHT_RED_SPIN), true);
        afterUp = TextOf(h, IDC_LIGHT_RED);
        orbel::test::ClickUpDown(::GetDlgItem(h, IDC_LIGHT_BLUE_SPIN), false);
        afterDown = TextOf(h, IDC_LIGHT_BLUE);
        orbel::test::ClickUpDown(::GetDlgItem(h, IDC_LIGHT_GREEN_SPIN), true);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"255", "127", "0"}));
    EXPECT_EQ(afterUp, "255");
    EXPECT_EQ(afterDown, "0");
    EXPECT_EQ(dialog.m_Red, 255);
    // The arrow change reaches the member on OK.
    EXPECT_EQ(dialog.m_Green, 128);
    EXPECT_EQ(dialog.m_Blue, 0);
}

TEST_F(OptionsDialog, TypedValuesAbove255AreTakenAndAnEmptyEditKeepsTheDialogOpen)
{
    cOptionsDialog dialog;
    orbel::test::ScriptDialog(IDD_OPTIONS, [&](HWND h) {
        // 300 is past the arrows' limit of 255, and the empty green fails with the integer
        // message.
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_LIGHT_RED), "300");
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_LIGHT_GREEN), "");
    });
    // The failed OK shows one message; a second script then fills in green, and OK succeeds.
    orbel::test::ScriptMessageBox(IDOK);
    orbel::test::ScriptDialog(IDD_OPTIONS, [&](HWND h) {
        orbel::test::TypeIntoEdit(::GetDlgItem(h, IDC_LIGHT_GREEN), "12");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(orbel::test::MessageBoxTexts(), std::vector<std::string>{"Please enter an integer."});
    // Typed red 300 is accepted as it stands.
    EXPECT_EQ(dialog.m_Red, 300);
    EXPECT_EQ(dialog.m_Green, 12);
}

TEST_F(ModalDialogs, EveryLabelShowsItsWholeText)
{
    cDialogRender render;
    // Starts with a sentinel, so an empty result proves the script ran.
    std::vector<std::string> clippedInRender{"not shown"};
    // ClippedLabels lists each label whose text does not fit; the dialog is then closed with
    // Cancel.
    orbel::test::ScriptDialog(IDD_RENDER, [&](HWND h) { clippedInRender = orbel::test::ClippedLabels(h); }, IDCANCEL);
    render.DoModal();
    EXPECT_EQ(clippedInRender, std::vector<std::string>{});

    cOptionsDialog options;
    std::vector<std::string> clippedInOptions{"not shown"};
    orbel::test::ScriptDialog(IDD_OPTIONS, [&](HWND h) { clippedInOptions = orbel::test::ClippedLabels(h); }, IDCANCEL);
    options.DoModal();
    EXPECT_EQ(clippedInOptions, std::vector<std::string>{});
}

}  // namespace
