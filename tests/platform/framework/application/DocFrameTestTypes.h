// A small document/frame/view program for the framework's document tests.
#pragma once

#include "platform/framework/windows/WindowTestSupport.h"

#include <framework/Archive.h>

// kTemplateId keys the template's string, menu and accelerator resources. The command ids give one
// handler to each routing level, plus a disabled one, a checked one and one that nothing handles.
enum : UINT {
    kTemplateId = 128,
    kCmdDoc = 32800,
    kCmdView = 32801,
    kCmdApp = 32802,
    kCmdDisabled = 32803,
    kCmdChecked = 32804,
    kCmdNobody = 32805,
};

// Everything that happened, in order, across the test program's objects.
std::vector<std::string>& Events();

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    TestDoc() = default;
    ~TestDoc() override;
    // The document's only content; it is serialised as a single INT, so a saved file is
    // sizeof(INT) bytes long.
    INT value = 0;
    void Serialize(CArchive& ar) override;
    // File New and Open call this to reset value to 0, which is how the tests recognise a fresh
    // document.
    void DeleteContents() override { value = 0; }

protected:
    afx_msg void OnDocCommand() { Events().push_back("doc command"); }
    afx_msg void OnDisabled() { Events().push_back("disabled ran"); }
    // Update handlers set the state of menu items and tool-bar buttons, and decide whether a
    // command may run at all.
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override {
        Events().push_back("initial update");
        CView::OnInitialUpdate();
    }

protected:
    afx_msg void OnViewCommand() { Events().push_back("view command"); }
    DECLARE_MESSAGE_MAP()
};

class TestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TestFrame)
public:
    ~TestFrame() override { Events().push_back("frame gone"); }
    CSplitterWnd m_splitter;
    CStatusBar m_status;
    // Read only when a frame creates its client area, so it must be set before StartTestProgram;
    // DocumentFrameTest resets it to false in SetUp.
    static bool s_useSplitter;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

class TestApp : public CWinApp {
public:
    // The application is constructed with the name "Orbel Test".
    TestApp() : CWinApp("Orbel Test") {}

protected:
    afx_msg void OnAppCommand() { Events().push_back("app command"); }
    DECLARE_MESSAGE_MAP()
};

// Registers the template strings, menu and accelerators once.
void RegisterTestResources();
// Makes the template and runs File New; returns the frame.
TestFrame* StartTestProgram(TestApp& app);
