// The whole program started headless with no plug-in libraries, a "Temp"
// folder for undo snapshots, and helpers to give it tool doubles and a
// small scene.
#pragma once

#include "harness/program/ProgramHarness.h"
#include "support/PluginDouble.h"
#include "support/SceneBuilders.h"
#include "support/SceneChecks.h"

#include "orbel/views/MyOrbelView.h"

#include <model/MyOrbelDoc.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

using orbel::test::PluginDouble;
using orbel::test::ProgramHarness;

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(program.folder.Root() / "Temp");
        ASSERT_TRUE(program.Start());
        frame = program.Frame();
        document = program.Document();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(document, nullptr);
    }

    // A double appended to the frame's list of that category; the frame
    // ends it (Release deletes it) when it closes.
    PluginDouble* AddTool(int category, const char* name = "Tool Double")
    {
        auto* tool = new PluginDouble(name);
        tool->deleteOnRelease = true;
        PluginRecord record;
        record.plugin = tool;
        frame->GetPlugins(category).Add(record);
        return tool;
    }

    // A strip of `faces` triangles over faces + 2 vertices, added to the
    // document (head of its list, next id).
    cObjekt3D* AddStrip(int faces, const char* name = "Strip")
    {
        cObjekt3D* object = orbel::test::MakeStrip(faces, name);
        document->AddObject(object);
        return object;
    }

    void Select(std::initializer_list<cObjekt3D*> objects)
    {
        document->m_Selection.Clear();
        for (cObjekt3D* object : objects)
            document->m_Selection.AddObject(object, TRUE);
    }

    std::vector<int> SelectedIds() const { return orbel::test::SelectedObjectIds(document->m_Selection); }
    std::vector<int> ObjectIds() const { return orbel::test::ObjectIds(*document); }

    // What the last modal of that kind (orbel::modal::kFileDialog, ...)
    // described; "" when none appeared.
    static std::string LastAppearance(const std::string& kind)
    {
        const auto& seen = orbel::modal::Appearances();
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            if (it->kind == kind)
                return it->description;
        }
        return "";
    }

    // Makes the tool at that index of the current tab's list current, as
    // the object panel's tools list does.
    void Activate(int index) { frame->SendMessage(WM_USER, FM_ACTIVATE_TOOL, index); }

    ProgramHarness program;
    CMainFrame* frame = nullptr;
    CMyOrbelDoc* document = nullptr;
};
