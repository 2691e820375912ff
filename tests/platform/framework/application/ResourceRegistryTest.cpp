/*
 * Tests the resource registry. Modules register ResourceTables under a module handle, and the
 * lookups search the current resource handle first, then the program, then other modules in
 * registration order. Each case runs the program under the fake instance 0x9000, so the
 * executable's own static registration under its real handle stays in place for
 * StaticRegistrationNamesTheModuleThatHoldsIt. TearDown resets the resource handle, unregisters
 * the fake program, restores the real instance and then removes every fake plug-in handle the
 * cases use.
 */
#include <framework/Resources.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fake module handles stand in for libraries the loader would hand out.
HINSTANCE fakeModule(ULONG_PTR n) { return reinterpret_cast<HINSTANCE>(n); }

// Tables that hold just one string, with the given id and text.
ResourceTables tablesWith(UINT stringId, const char* text) {
    ResourceTables t;
    t.strings.push_back({stringId, text});
    return t;
}

// Registered while this executable loads, like a plug-in's tables.
const ResourceRegistration selfRegistration(tablesWith(11, "self"));

// Each case plays the program with a fake handle, so that the executable's
// own static registration stays untouched.
class ResourceRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        realInstance = AfxGetInstanceHandle();
        AfxSetInstanceHandle(fakeModule(0x9000));
    }
    void TearDown() override {
        AfxSetResourceHandle(nullptr);
        AfxUnregisterModuleResources(AfxGetInstanceHandle());
        AfxSetInstanceHandle(realInstance);
        // n = 1..3 gives 0x1000, 0x2000 and 0x3000, the plug-in handles used by the cases.
        for (ULONG_PTR n = 1; n <= 3; ++n) AfxUnregisterModuleResources(fakeModule(0x1000 * n));
    }
    HINSTANCE realInstance = nullptr;
    std::string load(UINT id) {
        std::string text;
        return AfxLoadString(id, text) ? text : "<none>";
    }
};

// The program's tables answer first even though they were registered last. The plug-ins follow in
// registration order, 0x2000 before 0x1000, which the chain shows as each module is removed.
TEST_F(ResourceRegistryTest, HostIsSearchedBeforePluginsAndPluginsInLoadOrder) {
    AfxRegisterModuleResources(fakeModule(0x2000), tablesWith(7, "second plug-in"));
    AfxRegisterModuleResources(fakeModule(0x1000), tablesWith(7, "first loaded is later"));
    ResourceTables host = tablesWith(7, "host");
    host.strings.push_back({8, "host only"});
    AfxRegisterModuleResources(AfxGetInstanceHandle(), host);

    EXPECT_EQ(load(7), "host");
    AfxUnregisterModuleResources(AfxGetInstanceHandle());
    EXPECT_EQ(load(7), "second plug-in");  // 0x2000 registered first
    AfxUnregisterModuleResources(fakeModule(0x2000));
    EXPECT_EQ(load(7), "first loaded is later");
    AfxUnregisterModuleResources(fakeModule(0x1000));
    EXPECT_EQ(load(7), "<none>");
}

TEST_F(ResourceRegistryTest, ResourceHandleIsSearchedFirstAndTheChainStillAnswers) {
    AfxRegisterModuleResources(AfxGetInstanceHandle(), tablesWith(7, "host"));
    ResourceTables plugin = tablesWith(7, "plug-in");
    DialogTemplate panelTemplate;
    panelTemplate.id = 3000;
    panelTemplate.caption = "Panel";
    plugin.dialogs.push_back(panelTemplate);
    AfxRegisterModuleResources(fakeModule(0x3000), plugin);

    const HINSTANCE previous = AfxGetResourceHandle();
    EXPECT_EQ(previous, AfxGetInstanceHandle());
    // While 0x3000 is the resource handle, it is searched before the program and is named as the
    // owner of dialog 3000.
    AfxSetResourceHandle(fakeModule(0x3000));
    EXPECT_EQ(load(7), "plug-in");
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(3000), RT_DIALOG), fakeModule(0x3000));
    AfxSetResourceHandle(previous);
    EXPECT_EQ(load(7), "host");
    // A template only the plug-in has is still found through the chain.
    const DialogTemplate* panel = AfxFindDialogTemplate(nullptr, 3000);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->caption, "Panel");
    // The template never set a font, so these values are the defaults the registered copy carries.
    EXPECT_EQ(panel->fontName, "MS Shell Dlg");
    EXPECT_EQ(panel->fontSize, 8);
    // An explicit module is searched alone.
    EXPECT_EQ(AfxFindDialogTemplate(AfxGetInstanceHandle(), 3000), nullptr);
    // 3001 is registered nowhere, so no module is named.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(3001), RT_DIALOG), nullptr);
}

TEST_F(ResourceRegistryTest, ExtensionModuleBindsTheLoaderHandleToTheLibrary) {
    // The state object lives in this executable, so the loader's handle
    // becomes another name for the executable's registered tables.
    static AFX_EXTENSION_MODULE state;
    // The tables are registered against the state object's address before any loader handle
    // exists; AfxInitExtensionModule then binds the fake handle 0x7000 to them.
    AfxRegisterResources(&state, tablesWith(9, "from the library"));
    ASSERT_TRUE(AfxInitExtensionModule(state, fakeModule(0x7000)));
    new CDynLinkLibrary(state);  // owned by the framework, deleted at termination
    char buffer[64];
    // 16 is the length of "from the library", not counting the terminator.
    EXPECT_EQ(LoadStringA(fakeModule(0x7000), 9, buffer, sizeof buffer), 16);
    EXPECT_STREQ(buffer, "from the library");
    AfxSetResourceHandle(fakeModule(0x7000));
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(9), RT_STRING), fakeModule(0x7000));
    // Ending the module and unregistering its tables makes the handle answer nothing, and the
    // resource handle falls back to the program.
    AfxTermExtensionModule(state);
    AfxUnregisterResources(&state);
    EXPECT_EQ(LoadStringA(fakeModule(0x7000), 9, buffer, sizeof buffer), 0);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle()) << "a freed library stops being the resource module";
}

TEST_F(ResourceRegistryTest, StringsAndAcceleratorsAreCopiedOutSafely) {
    ResourceTables t = tablesWith(1, "Orbel");
    t.accelerators.push_back({128, {{FVIRTKEY | FCONTROL, 'N', 57600}, {FVIRTKEY, 'X', 32800}}});
    AfxRegisterModuleResources(AfxGetInstanceHandle(), t);

    char small[4];
    // A 4-byte buffer holds 3 characters plus the terminator, so "Orbel" comes back as "Orb" with
    // a count of 3. A zero size and a missing id 2 each give 0.
    EXPECT_EQ(LoadStringA(nullptr, 1, small, sizeof small), 3);
    EXPECT_STREQ(small, "Orb");
    EXPECT_EQ(LoadStringA(nullptr, 1, small, 0), 0);
    EXPECT_EQ(LoadStringA(nullptr, 2, small, sizeof small), 0);

    HACCEL accel = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(128));
    ASSERT_NE(accel, nullptr);
    // With a null buffer the call returns the number of entries, 2.
    EXPECT_EQ(CopyAcceleratorTableA(accel, nullptr, 0), 2);
    ACCEL one[1];
    // A one-entry buffer receives only the first entry, Ctrl+N.
    EXPECT_EQ(CopyAcceleratorTableA(accel, one, 1), 1);
    EXPECT_EQ(one[0].cmd, 57600);
    AfxUnregisterModuleResources(AfxGetInstanceHandle());
    EXPECT_EQ(AfxAcceleratorTableFromHandle(accel), nullptr) << "a stale handle must not reach freed tables";
}

TEST_F(ResourceRegistryTest, StaticRegistrationNamesTheModuleThatHoldsIt) {
    // Found through the static registration even though the fixture set a fake instance handle.
    EXPECT_EQ(load(11), "self");
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(11), RT_STRING), realInstance)
        << "the executable's handle is the program's by default";
    EXPECT_EQ(AfxModuleOfAddress(&selfRegistration), realInstance);
    // The address of a member of this fixture object lies in no module image, so no module is
    // returned.
    EXPECT_EQ(AfxModuleOfAddress(&realInstance), nullptr) << "an address outside every image";
}

}  // namespace
