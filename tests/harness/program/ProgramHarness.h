// Starts the whole program headless in a scratch program folder, with the
// test plug-in libraries in its "Plugins" folder, scripted modals, recorded
// waits and splash texts, and a scratch user folder for the profile.
#pragma once

#include "harness/program/PluginTestFolder.h"
#include "harness/program/SplashTextRecorder.h"
#include "orbel/frame/MainFrm.h"
#include "orbel/frame/MyOrbelApp.h"

#include <d3d8/TestControl.h>
#include <framework/Afx.h>
#include <model/MyOrbelDoc.h>
#include <testsupport/ScriptedModals.h>
#include <testsupport/TestSupport.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orbel::test {

// The application as the program makes it, but living in the test's folder.
class TestOrbelApp : public CMyOrbelApp {
public:
    explicit TestOrbelApp(const CString& programDirectory)
        : m_ProgramDirectory(programDirectory)
    {
    }

protected:
    CString LocateProgramDirectory() const override { return m_ProgramDirectory; }

private:
    CString m_ProgramDirectory;
};

class ProgramHarness {
public:
    ProgramHarness()
    {
        EnsureApplication();
        orbel::modal::Reset();
        m_PreviousUnscripted = orbel::modal::SetUnscriptedHandler([](const orbel::modal::Appearance& appearance) {
            ADD_FAILURE() << "unscripted " << appearance.kind << ": " << appearance.description;
        });
        D3D8SetTestControl(D3D8TestControl{});
    }
    ~ProgramHarness()
    {
        Close();
        SetProgramArguments({});
        orbel::modal::SetUnscriptedHandler(m_PreviousUnscripted);
        orbel::modal::Reset();
        D3D8SetTestControl(D3D8TestControl{});
    }
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    BOOL Start(std::vector<std::string> arguments = {})
    {
        SetProgramArguments(std::move(arguments));
        app = std::make_unique<TestOrbelApp>(folder.ProgramDirectory());
        const BOOL started = app->InitInstance();
        RunUntilIdle();
        return started;
    }

    CMainFrame* Frame() const { return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr; }
    CMyOrbelDoc* Document() const { return Frame() != nullptr ? Frame()->GetSceneDocument() : nullptr; }

    // Closes the main window as the user would, declining to save, and ends
    // the application object.
    void Close()
    {
        if (app && app->m_pMainWnd != nullptr && app->m_pMainWnd->GetSafeHwnd() != nullptr) {
            if (Document() != nullptr && Document()->IsModified())
                ScriptSavePrompt(IDNO);
            app->m_pMainWnd->SendMessage(WM_CLOSE);
            RunUntilIdle();
        }
        if (app)
            app->ExitInstance();
        app.reset();
    }

    TemporaryUserFolders userFolders;
    PluginTestFolder folder;
    SleepRecorder sleeps;
    SplashTextRecorder splashRecorder;
    const std::vector<std::string>& splashTexts = splashRecorder.Texts();
    std::unique_ptr<TestOrbelApp> app;

private:
    orbel::modal::UnscriptedHandler m_PreviousUnscripted;
};

}  // namespace orbel::test
