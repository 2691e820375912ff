// The plug-in host on its own: a document and a stand-in site, no main
// window, views or panels.
#include "orbel/host/PluginHost.h"

#include "support/PluginDouble.h"

#include <model/MyOrbelDoc.h>
#include <testsupport/TestSupport.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using orbel::test::PluginDouble;
using Kind = PluginDouble::CallKind;

// Stands where the main frame stands: the scene, the device and the
// selection mode, and the refresh the frame gives the current tool.
class SiteDouble : public cPluginHostSite {
public:
    SiteDouble() { orbel::test::EnsureApplication(); }

    CMyOrbelDoc* GetSceneDocument() const override { return document.get(); }
    IDirect3DDevice8* GetDevice() const override { return device; }
    void SetSelectionMode(SelectionMode mode) override { selectionMode = mode; }
    void NotifySelectionChanged() override
    {
        ++notifications;
        if (host != nullptr)
            host->RefreshCurrentPlugin();
    }

    std::unique_ptr<CMyOrbelDoc> document = std::make_unique<CMyOrbelDoc>();
    // Only handed on, never used.
    IDirect3DDevice8* device = reinterpret_cast<IDirect3DDevice8*>(0x5eed);
    SelectionMode selectionMode = SelectObjects;
    int notifications = 0;
    cPluginHost* host = nullptr;
};

void AddTool(cPluginHost& host, int category, cPlugin* tool)
{
    PluginRecord record;
    record.plugin = tool;
    host.GetPlugins(category).Add(record);
}

TEST(PluginHost, TheCurrentToolIsServedAgainstTheSiteAndLetGoOfTheObjectItWasHanded)
{
    SiteDouble site;
    PluginDouble tool("Sphere");
    cPluginHost host(site);
    site.host = &host;
    AddTool(host, PLUGIN_CREATE, &tool);
    tool.Accept(PE_LBUTTONDOWN, {{PR_DEVICE, PR_NEW_OBJECT, PR_SELECT_FACES, 4711}});

    host.Activate(&tool, nullptr);
    EXPECT_EQ(tool.Count(Kind::ShowPanel), 1);
    EXPECT_EQ(*host.GetCurrentPluginSlot(), &tool);
    ASSERT_TRUE(host.ServePlugin(&tool, PE_LBUTTONDOWN));

    CMyOrbelDoc& document = *site.document;
    ASSERT_EQ(document.m_Objects.GetCount(), 1);
    cObjekt3D* object = document.m_Objects.GetHead();
    ASSERT_EQ(document.m_Selection.m_Objects.GetCount(), 1);
    EXPECT_EQ(document.m_Selection.m_Objects.GetHead(), object);
    EXPECT_EQ(tool.LastSetParam(PR_NEW_OBJECT)->value, object);
    EXPECT_EQ(tool.LastSetParam(PR_DEVICE)->value, site.device);
    EXPECT_EQ(site.selectionMode, SelectFaces);
    // The new object's notification refreshes the tool inside its own list.
    EXPECT_EQ(site.notifications, 1);
    EXPECT_EQ(tool.Events(), (std::vector<int>{PE_LBUTTONDOWN, PE_REFRESH}));
    EXPECT_TRUE(host.HoldsObjectOf(document.m_Selection.m_Objects));
    EXPECT_FALSE(host.HandedObjectGone());

    document.ClearScene(FALSE);
    EXPECT_TRUE(host.HandedObjectGone());
    host.DropCurrentPlugin();
    EXPECT_EQ(tool.Count(Kind::HidePanel), 1);
    EXPECT_EQ(host.GetCurrentPlugin(), nullptr);
    EXPECT_FALSE(host.HoldsHandedObject());
}

TEST(PluginHost, RunsOnlyItsOwnPluginsAndEndsEachOnceWithoutHidingItsPanel)
{
    SiteDouble site;
    PluginDouble runner("Runner");
    PluginDouble stranger("Stranger");
    runner.Accept(PE_EXECUTE, {{PR_EXECUTE}});
    stranger.Accept(PE_EXECUTE, {{PR_EXECUTE}});
    {
        cPluginHost host(site);
        AddTool(host, PLUGIN_MODIFY, &runner);
        host.Activate(&runner, nullptr);

        EXPECT_FALSE(host.RunPlugin(reinterpret_cast<LPARAM>(static_cast<cPlugin*>(&stranger))));
        EXPECT_FALSE(host.RunPlugin(0));
        EXPECT_TRUE(stranger.Calls().empty());
        EXPECT_TRUE(host.RunPlugin(reinterpret_cast<LPARAM>(static_cast<cPlugin*>(&runner))));
        EXPECT_EQ(runner.SetParamCodes(), std::vector<int>{PR_EXECUTE});
        EXPECT_TRUE(host.PassPanelAction());
    }
    // Release deletes a plug-in's panel itself: the current tool is ended
    // without HidePanel, and only once.
    EXPECT_EQ(runner.Count(Kind::Release), 1);
    EXPECT_EQ(runner.Count(Kind::HidePanel), 0);
    EXPECT_EQ(stranger.Count(Kind::Release), 0);
}

}  // namespace
