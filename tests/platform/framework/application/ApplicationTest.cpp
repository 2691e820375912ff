// The application object and templates: command line, failed frames,
// document strings, profile values and the tool bar's commands.
#include "DocFrameTestTypes.h"

#include <win32/Paths.h>

#include <cstdlib>
#include <filesystem>

using orbel::test::Button;

namespace {

// A frame whose creation always reports failure, so the test can see what the framework tears down
// when a main frame cannot start; its destructor adds "failed frame gone" to the shared event log.
class FailingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(FailingFrame)
public:
    ~FailingFrame() override { Events().push_back("failed frame gone"); }

protected:
    // The base class builds the frame window first, and then -1 is returned whatever happened, so
    // the failure comes after a real window and its children exist and must be cleaned up.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        return -1;  // as when Direct3D cannot start
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(FailingFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(FailingFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class ApplicationTest : public WindowTest {
protected:
    // Events() is one static log shared by every case, so it is emptied before each one. Resources
    // are registered here because the templates below look up kTemplateId's strings, menu and
    // accelerators; the call does its work only once per process.
    void SetUp() override {
        WindowTest::SetUp();
        Events().clear();
        RegisterTestResources();
    }
    // Destroys any main window a case left open, before the base fixture's own teardown runs.
    void TearDown() override {
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
        WindowTest::TearDown();
    }
    // The three CCommandLineInfo fields the parse test checks, copied into plain types so
    // EXPECT_EQ can compare them.
    struct Parsed {
        int command;
        std::string file;
        bool embedded;
    };
    // Sets the arguments, lets the application parse them, then clears them again, so no later
    // ParseCommandLine call in the process sees this case's arguments.
    Parsed Parse(std::vector<std::string> args) {
        orbel::test::SetProgramArguments(std::move(args));
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        orbel::test::SetProgramArguments({});
        return {info.m_nShellCommand, info.m_strFileName.GetString(), info.m_bRunEmbedded != FALSE};
    }
    // Declared before app, so it is constructed first and destroyed last. The profile test puts
    // XDG_CONFIG_HOME back to its ConfigHome() folder.
    orbel::test::TemporaryUserFolders folders;
    TestApp app;
};

} // namespace

// No arguments gives FileNew. An absolute path starting with '/' is taken as a file, not a flag,
// and comes back with backslashes. "/dde" is a flag. With "-Embedding" and two names, only the
// first name is kept, and it is made absolute.
TEST_F(ApplicationTest, CommandLineNamesAFileOrNothing) {
    EXPECT_EQ(Parse({}).command, CCommandLineInfo::FileNew);
    const Parsed open = Parse({"/home/user/scene.f3D"});
    EXPECT_EQ(open.command, CCommandLineInfo::FileOpen) << "an absolute path is no flag here";
    EXPECT_EQ(open.file, "\\home\\user\\scene.f3D");
    EXPECT_EQ(Parse({"/dde"}).command, CCommandLineInfo::FileDDE);
    const Parsed both = Parse({"-Embedding", "a.f3D", "b.f3D"});
    EXPECT_TRUE(both.embedded);
    EXPECT_EQ(both.file, orbel::ToProgramPath((std::filesystem::current_path() / "a.f3D").string()))
        << "made absolute against the starting folder";
}

// An empty CCommandLineInfo asks for File New. The FailingFrame makes that fail, no main window is
// left, and the log shows the frame destroyed before its document.
TEST_F(ApplicationTest, AFrameThatFailsIsDestroyedWithItsDocumentAndStartUpFails) {
    app.AddDocTemplate(new CSingleDocTemplate(kTemplateId, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(FailingFrame),
                                              RUNTIME_CLASS(TestView)));
    CCommandLineInfo info;
    EXPECT_FALSE(app.ProcessShellCommand(info));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"failed frame gone", "doc gone"}));
}

TEST_F(ApplicationTest, OpeningAMissingFileOnTheCommandLineFailsStartUp) {
    app.AddDocTemplate(new CSingleDocTemplate(kTemplateId, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame),
                                              RUNTIME_CLASS(TestView)));
    CCommandLineInfo info;
    // The fields are set by hand to ask for an open of a file that does not exist.
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = "C:\\nowhere\\none.f3D";
    EXPECT_FALSE(app.ProcessShellCommand(info));
    // reports comes from the WindowTest fixture; it must hold at least one message about the
    // failed open.
    EXPECT_FALSE(reports.empty()) << "the user is told";
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

// GetDocString splits the template's string "Orbel\n\nOrbel\nOrbel Files
// (*.f3D)\n.f3D\nMyOrbel.Document\nOrbel.Document" at '\n'. The docName field, which is empty
// between the first two newlines, still returns TRUE with an empty string.
TEST_F(ApplicationTest, DocumentStringsSplitAtNewlines) {
    CSingleDocTemplate t(kTemplateId, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView));
    CString s;
    EXPECT_TRUE(t.GetDocString(s, CDocTemplate::windowTitle));
    EXPECT_STREQ(s, "Orbel");
    EXPECT_TRUE(t.GetDocString(s, CDocTemplate::docName));
    EXPECT_STREQ(s, "");
    EXPECT_TRUE(t.GetDocString(s, CDocTemplate::filterName));
    EXPECT_STREQ(s, "Orbel Files (*.f3D)");
    EXPECT_TRUE(t.GetDocString(s, CDocTemplate::filterExt));
    EXPECT_STREQ(s, ".f3D");
    EXPECT_TRUE(t.GetDocString(s, CDocTemplate::regFileTypeName));
    EXPECT_STREQ(s, "Orbel.Document");
}

// A missing entry returns the given default (17). A value containing '=' reads back unchanged.
// Writing a null string removes the entry, so the default "none" comes back. The registry key
// appears as a folder in the profile path.
TEST_F(ApplicationTest, ProfileValuesRoundTripAndCanBeRemoved) {
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    EXPECT_EQ(app.GetProfileInt("Settings", "Count", 17), 17u);
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", 3));
    EXPECT_TRUE(app.WriteProfileString("Settings", "Name", "a=b"));
    EXPECT_EQ(app.GetProfileInt("Settings", "Count", 17), 3u);
    EXPECT_STREQ(app.GetProfileString("Settings", "Name"), "a=b");
    EXPECT_TRUE(app.WriteProfileString("Settings", "Name", nullptr));
    EXPECT_STREQ(app.GetProfileString("Settings", "Name", "none"), "none");
    EXPECT_NE(std::string(app.GetProfilePath()).find("/Local AppWizard-Generated Applications/"), std::string::npos);
}

// A relative $HOME or $XDG_CONFIG_HOME would put the profile wherever the
// program was started; the user's folders are looked up as everywhere else.
TEST_F(ApplicationTest, TheProfileIsNeverPlacedByARelativeFolder) {
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    // HOME is copied into a std::string because a later setenv may overwrite the memory getenv
    // returned.
    const char* home = std::getenv("HOME");
    const std::string previousHome = home != nullptr ? home : "";
    setenv("HOME", "relative-home", 1);
    setenv("XDG_CONFIG_HOME", "relative-config", 1);
    // The path is read while both variables are relative. The environment is restored before any
    // EXPECT, so relative folders cannot leak into later cases even when this one fails.
    const std::string path = app.GetProfilePath().GetString();
    if (home != nullptr)
        setenv("HOME", previousHome.c_str(), 1);
    else
        unsetenv("HOME");
    // XDG_CONFIG_HOME is set back to the fixture's temporary config folder, not to whatever the
    // process started with.
    setenv("XDG_CONFIG_HOME", folders.ConfigHome().c_str(), 1);
    // The home of the user's password entry, or no profile at all.
    EXPECT_TRUE(path.empty() || path.front() == '/') << path;
}

TEST_F(ApplicationTest, ToolBarButtonsSendCommandsAndFollowUpdateHandlers) {
    app.AddDocTemplate(new CSingleDocTemplate(kTemplateId, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame),
                                              RUNTIME_CLASS(TestView)));
    app.OnFileNew();
    auto* frame = static_cast<TestFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    CToolBar tools;
    ASSERT_TRUE(tools.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    // Index 1 is a separator, so GetButtonStyle(2) is kCmdDisabled and GetButtonStyle(3) is
    // kCmdChecked, each styled by TestDoc's update handlers.
    const UINT ids[] = {kCmdDoc, ID_SEPARATOR, kCmdDisabled, kCmdChecked};
    ASSERT_TRUE(tools.SetButtons(ids, 4));
    frame->DockControlBar(&tools);
    orbel::test::RunUntilIdle();  // idle work updates the buttons
    EXPECT_TRUE(tools.GetButtonStyle(2) & TBBS_DISABLED);
    EXPECT_TRUE(tools.GetButtonStyle(3) & TBBS_CHECKED);
    EXPECT_FALSE(tools.GetButtonStyle(0) & TBBS_DISABLED);

    // Clicking the enabled first button runs TestDoc::OnDocCommand. Clicking the disabled button
    // logs nothing, so exactly one entry is expected.
    CRect first, disabled;
    tools.GetItemRect(0, &first);
    tools.GetItemRect(2, &disabled);
    Events().clear();
    orbel::test::Click(tools, Button::Left, first.CenterPoint());
    orbel::test::Click(tools, Button::Left, disabled.CenterPoint());
    orbel::test::RunUntilIdle();
    EXPECT_EQ(Events(), (std::vector<std::string>{"doc command"}));

    // The bar is docked with CBRS_TOP, so it sits at client y = 0, and the frame's view area must
    // begin at the bar's bottom edge.
    CRect view = frame->GetViewArea();
    CRect bar;
    tools.GetWindowRect(&bar);
    frame->ScreenToClient(&bar);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(view.top, bar.bottom) << "the view area starts below the tool bar";
    // tools is a local whose window is a child of the frame, so it is destroyed here, before the
    // object goes out of scope.
    tools.DestroyWindow();
}
