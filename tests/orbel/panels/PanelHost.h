// A top-level window standing in for the main frame: panels created inside
// it post their codes here, where the test reads them instead of a frame
// acting on them.
#pragma once

#include "orbel/resources/ProgramResources.h"
#include "support/ScratchFolder.h"

#include <framework/Afx.h>
#include <testsupport/ScriptedModals.h>
#include <testsupport/TestSupport.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using PostedCode = std::pair<WPARAM, LPARAM>;
using PostedCodes = std::vector<PostedCode>;

class PanelHost : public CWnd {
public:
    BOOL CreateTop() { return CreateEx(0, nullptr, "panels", WS_POPUP | WS_VISIBLE, 0, 0, 420, 720, nullptr, nullptr); }

    // What was posted since the last call, after pumping.
    PostedCodes TakePosts()
    {
        orbel::test::RunUntilIdle();
        PostedCodes taken;
        taken.swap(m_Posts);
        return taken;
    }

protected:
    afx_msg LRESULT OnUser(WPARAM code, LPARAM value)
    {
        m_Posts.emplace_back(code, value);
        return 1;
    }
    DECLARE_MESSAGE_MAP()

private:
    PostedCodes m_Posts;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orbel::test::EnsureApplication();
        orbel::modal::Reset();
        m_PreviousUnscripted = orbel::modal::SetUnscriptedHandler([](const orbel::modal::Appearance& appearance) {
            ADD_FAILURE() << "unscripted " << appearance.kind << ": " << appearance.description;
        });
        RegisterProgramResources();
        ASSERT_TRUE(host.CreateTop());
    }
    void TearDown() override
    {
        orbel::test::RunUntilIdle();
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
        orbel::modal::SetUnscriptedHandler(m_PreviousUnscripted);
        orbel::modal::Reset();
    }

    // A folder of the test's own, removed at the end.
    const std::filesystem::path& Scratch() const { return m_Scratch.Path(); }
    // A 16 x 16 JPEG, the top half red and the bottom half blue, in the
    // scratch folder; its path.
    std::string WriteHalvesJpegFile(const std::string& name);

    PanelHost host;

private:
    orbel::modal::UnscriptedHandler m_PreviousUnscripted;
    orbel::test::ScratchFolder m_Scratch{"orbel-panels-"};
};
