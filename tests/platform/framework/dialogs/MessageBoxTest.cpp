// Message boxes answered from the keyboard and the title bar, as a desktop
// user answers them.
#include <framework/MessageBox.h>
#include <testsupport/ScriptedModals.h>
#include <testsupport/TestSupport.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using orbel::test::kAltHeld;
using orbel::test::PressCloseBox;
using orbel::test::PressKey;

// One row of the table: a label streamed on failure, the MB_ style, what the scripted user does
// while the box is open, and the button id MessageBoxA must return.
struct Answering {
    const char* what;
    UINT type;
    std::function<void()> user;
    int answer;
};

TEST(MessageBoxAnswers, EscapeTheCloseBoxAndTheUnderlinedLettersAnswerAsOnTheDesktop) {
    orbel::test::EnsureApplication();
    orbel::modal::Reset();
    // Escape and the close box give Cancel when there is one and OK when OK stands alone. A letter
    // picks its button with or without Alt, and with MB_DEFBUTTON2 Enter picks No, the second
    // button.
    const std::vector<Answering> cases = {
        {"Escape is Cancel", MB_YESNOCANCEL, [] { PressKey(VK_ESCAPE); }, IDCANCEL},
        {"the close box is Cancel", MB_YESNOCANCEL, [] { PressCloseBox(); }, IDCANCEL},
        {"Escape is a lone OK", MB_OK, [] { PressKey(VK_ESCAPE); }, IDOK},
        {"the close box is a lone OK", MB_OK, [] { PressCloseBox(); }, IDOK},
        {"the close box is Cancel beside OK", MB_OKCANCEL, [] { PressCloseBox(); }, IDCANCEL},
        {"the letter alone", MB_YESNOCANCEL, [] { PressKey('N'); }, IDNO},
        {"Alt and the letter", MB_YESNOCANCEL | MB_DEFBUTTON2, [] { PressKey('Y', kAltHeld); }, IDYES},
        {"Enter takes the default button", MB_YESNOCANCEL | MB_DEFBUTTON2, [] { PressKey(VK_RETURN); }, IDNO},
    };
    for (const Answering& c : cases) {
        // The user's actions are queued before MessageBoxA opens the box, so the box runs them
        // while it waits for an answer.
        orbel::test::WorkMessageBox(c.user);
        EXPECT_EQ(::MessageBoxA(nullptr, "Save changes to scene.f3D?", "Orbel", c.type), c.answer) << c.what;
    }

    // A Yes/No box has no Cancel: neither Escape nor its close box ends it.
    bool openAfterEscapeAndClose = false;
    orbel::test::WorkMessageBox([&] {
        PressKey(VK_ESCAPE);
        PressCloseBox();
        openAfterEscapeAndClose = orbel::test::MessageBoxIsOpen();
        PressKey('Y');
    });
    EXPECT_EQ(::MessageBoxA(nullptr, "Replace the texture?", "Orbel", MB_YESNO), IDYES);
    EXPECT_TRUE(openAfterEscapeAndClose);
    // Clears any scripts left over, so later tests start with an empty queue.
    orbel::modal::Reset();
}

}  // namespace
