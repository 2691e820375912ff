/*
 * Checks cMaterial texture loading with a real image file and a real Direct3D 8 device. A relative
 * name resolves against the current directory, and SetTexture falls back to the full path when the
 * name is missing. A failed load leaves m_pTexture null, and undo restores a material whose
 * texture is found by name in the program folder. SetUp skips when Direct3D or a hardware device
 * cannot be made. It then moves the current directory to a second folder, so a test can tell which
 * directory a lookup used.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ModelTestSupport.h"
#include "support/TestData.h"

using namespace orbel::test;

namespace {

// Loads real image files through a real device (skipped where no OpenGL
// device can be made).
class MaterialTextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        image = TestDataPath("x/tiger.bmp");
        // The image check comes before the device checks, so a missing data file fails the test
        // instead of being skipped.
        ASSERT_TRUE(std::filesystem::exists(image)) << image;
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        if (d3d == nullptr)
            GTEST_SKIP() << "no Direct3D";
        D3DPRESENT_PARAMETERS parameters{};
        parameters.Windowed = TRUE;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, reinterpret_cast<HWND>(1),
                                     D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device)))
            GTEST_SKIP() << "no device";
        // previous is set only after a device exists, so a skipped test leaves it empty and
        // TearDown leaves the directory alone.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(elsewhere.Path());
    }
    void TearDown() override
    {
        if (!previous.empty())
            std::filesystem::current_path(previous);
        if (device != nullptr)
            device->Release();
        if (d3d != nullptr)
            d3d->Release();
    }

    // The zeroed buffer gives an empty string if the call fails; the result is a CString so it
    // compares directly with GetTexturePath.
    static CString CurrentDirectory()
    {
        char buffer[5000] = {};
        GetCurrentDirectoryA(sizeof buffer, buffer);
        return CString(buffer);
    }

    ProgramFolder folder;
    ProgramFolder elsewhere;
    std::filesystem::path image;
    std::filesystem::path previous;
    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
};

}  // namespace

TEST_F(MaterialTextureTest, ANameEqualToThePathBecomesAbsoluteUnderTheCurrentDirectory)
{
    // The copy lands only in the current directory, so only a lookup relative to it can find the
    // file.
    std::filesystem::copy_file(image, elsewhere.Path() / "tiger.bmp");
    cMaterial material;
    material.m_TexturePath = "tiger.bmp";
    material.LoadTexture("tiger.bmp", device);
    EXPECT_NE(material.m_pTexture, nullptr);
    EXPECT_STREQ(static_cast<LPCTSTR>(material.GetTexturePath()),
                 static_cast<LPCTSTR>(CurrentDirectory() + "\\tiger.bmp"));
}

TEST_F(MaterialTextureTest, ThePathIsTriedWhenTheNameFailsAndFailureIsSilent)
{
    std::filesystem::copy_file(image, folder.Path() / "tiger.bmp");
    cMaterial material;
    // The full path names a file in the program folder and the name names nothing, yet a texture
    // loads.
    material.SetTexture(folder.ProgramDir() + "tiger.bmp", "missing.bmp", device);
    EXPECT_NE(material.m_pTexture, nullptr);

    // Neither the name nor the path exists: the call returns normally and the texture stays null.
    material.m_TexturePath = "nowhere.bmp";
    material.LoadTexture("missing.bmp", device);
    EXPECT_EQ(material.m_pTexture, nullptr);
}

TEST_F(MaterialTextureTest, RestoredSnapshotsFindTexturesInTheProgramDirectory)
{
    std::filesystem::copy_file(image, folder.Path() / "tiger.bmp");
    CMyOrbelDoc doc;
    doc.m_ProgramDir = folder.ProgramDir();
    doc.m_pDevice = device;
    // The recorded path does not exist, so after undo the texture can only come from the name in
    // the program folder. The current directory is still elsewhere afterwards, so the restore did
    // not leave it changed.
    auto* material = new cMaterial;
    material->m_TextureName = "tiger.bmp";
    material->m_TexturePath = "C:\\gone\\tiger.bmp";
    doc.m_Materials.Add(material);
    doc.SaveUndoState("Assign Material");
    doc.m_pUndoManager->Undo();
    ASSERT_EQ(doc.m_Materials.GetSize(), 1);
    EXPECT_NE(doc.m_Materials[0]->m_pTexture, nullptr);
    EXPECT_EQ(std::filesystem::current_path(), elsewhere.Path());
}
