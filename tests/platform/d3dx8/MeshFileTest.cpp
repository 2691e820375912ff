/*
 * Loads ".x" meshes from sample files and from scratch files, and checks vertex format, counts,
 * adjacency size and material buffers. It also checks that every failed load resets all
 * out-parameters, that saved meshes load back with identical vertices, indices and attributes, and
 * that saves which cannot be written leave no file. `Loaded` owns the mesh and both buffers and
 * releases them when it goes out of scope. Each test therefore declares one and fills it through
 * `Load` or a direct call.
 */
#include "XFileTestSupport.h"
#include "support/ScratchFolder.h"

#include <d3dx8/D3DX8.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace orbel::test {
namespace {

namespace fs = std::filesystem;

class MeshFileTest : public ::testing::Test {
protected:
    std::string Scratch(const std::string& name) const { return (m_Folder / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(Scratch(name), std::ios::binary) << text;
        return Scratch(name);
    }

    // `hr` starts at E_FAIL, so a `Loaded` that was never filled reads as failed.
    struct Loaded {
        HRESULT hr = E_FAIL;
        ID3DXMesh* mesh = nullptr;
        ID3DXBuffer* adjacency = nullptr;
        ID3DXBuffer* materials = nullptr;
        DWORD count = 0;
        // Releases only the non-null members, so a partly filled or failed load is fine to
        // destroy.
        ~Loaded() {
            for (IUnknown* held : {static_cast<IUnknown*>(mesh), static_cast<IUnknown*>(adjacency),
                                   static_cast<IUnknown*>(materials)})
                if (held) held->Release();
        }
        // Indexes the material buffer without a bounds check; it needs a successful load and i <
        // count.
        const D3DXMATERIAL& Material(DWORD i) const {
            return static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer())[i];
        }
    };

    static void Load(const std::string& path, Loaded& out, DWORD options = D3DXMESH_SYSTEMMEM) {
        out.hr = D3DXLoadMeshFromX(path.c_str(), options, nullptr, &out.adjacency, &out.materials, &out.count, &out.mesh);
    }

    // Assumes 16-bit indices (3 per face, 6 bytes) and a 32-byte vertex (XYZ 12, normal 12, one UV
    // pair 8); the lock results are not checked.
    static std::vector<BYTE> Bytes(ID3DXMesh* mesh, bool indices) {
        BYTE* p = nullptr;
        if (indices) {
            mesh->LockIndexBuffer(D3DLOCK_READONLY, &p);
            std::vector<BYTE> out(p, p + mesh->GetNumFaces() * 6);
            mesh->UnlockIndexBuffer();
            return out;
        }
        mesh->LockVertexBuffer(D3DLOCK_READONLY, &p);
        std::vector<BYTE> out(p, p + mesh->GetNumVertices() * 32);
        mesh->UnlockVertexBuffer();
        return out;
    }

    ScratchFolder m_Folder{"orbel-meshfile-"};
};

TEST_F(MeshFileTest, SamplesLoadWithFormatAdjacencyAndMaterials) {
    Loaded cube;
    Load(TestDataPath("x/test_cube_binary.x"), cube);
    ASSERT_EQ(cube.hr, D3D_OK);
    EXPECT_EQ(cube.mesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
    EXPECT_EQ(cube.mesh->GetNumVertices(), 24u);
    EXPECT_EQ(cube.mesh->GetNumFaces(), 12u);
    // Three neighbour DWORDs per face: 12 × 3 × 4 = 144 bytes.
    EXPECT_EQ(cube.adjacency->GetBufferSize(), 12u * 3 * sizeof(DWORD));
    ASSERT_EQ(cube.count, 1u);
    EXPECT_EQ(cube.Material(0).pTextureFilename, nullptr);
    EXPECT_FLOAT_EQ(cube.Material(0).MatD3D.Power, 96.07843f);

    Loaded textured;
    Load(TestDataPath("x/test.x"), textured);
    ASSERT_EQ(textured.hr, D3D_OK);
    const char* name = textured.Material(0).pTextureFilename;
    ASSERT_NE(name, nullptr);
    // The expected C++ literal holds two backslash characters before the name.
    EXPECT_STREQ(name, ".\\\\test.png");
    // The name lives inside the material buffer itself.
    const char* begin = static_cast<const char*>(textured.materials->GetBufferPointer());
    // A strict `>` is used: the string follows the D3DXMATERIAL array in the same allocation, so
    // it cannot start at the buffer's first byte.
    EXPECT_TRUE(name > begin && name < begin + textured.materials->GetBufferSize());

    Loaded tiger;
    Load(TestDataPath("x/tiger.x"), tiger);
    ASSERT_EQ(tiger.hr, D3D_OK);
    EXPECT_EQ(tiger.mesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_TEX1));  // the file has no normals
    EXPECT_EQ(tiger.mesh->GetNumFaces(), 602u);
    EXPECT_STREQ(tiger.Material(0).pTextureFilename, "tiger.bmp");
}

TEST_F(MeshFileTest, FailedLoadsHandOutNothing) {
    // 65537 vertices is one more than 16-bit indices can address (0 to 65535), so the 16-bit load
    // must refuse this file.
    std::string many = "xof 0303txt 0032\nMesh { 65537;\n";
    for (int i = 0; i < 65537; ++i) many += "0;0;0;,\n";
    many += "1; 3;0,1,2;; }\n";
    const std::string paths[] = {
        TestDataPath("x/empty.x"),
        TestDataPath("x/OV_GetNextToken"),
        Scratch("missing.x"),
        Write("faceless.x", "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 0;; }"),
        Write("many.x", many),
    };
    for (const std::string& path : paths) {
        Loaded out;
        // The sentinel pointer and count 7 are preset so the checks below show that the loader
        // actively writes null and zero on failure.
        auto* sentinel = reinterpret_cast<ID3DXMesh*>(0x10);
        out.mesh = sentinel;
        out.count = 7;
        out.hr = D3DXLoadMeshFromX(path.c_str(), D3DXMESH_SYSTEMMEM, nullptr, &out.adjacency, &out.materials,
                                   &out.count, &out.mesh);
        EXPECT_LT(out.hr, 0) << path;
        EXPECT_EQ(out.mesh, nullptr) << path;
        EXPECT_EQ(out.materials, nullptr);
        EXPECT_EQ(out.adjacency, nullptr);
        EXPECT_EQ(out.count, 0u);
    }
    Loaded wide;
    // The same text cube asked for with 32-bit indices is expected to fail and hand out no mesh.
    Load(TestDataPath("x/test_cube_text.x"), wide, D3DXMESH_SYSTEMMEM | D3DXMESH_32BIT);
    EXPECT_LT(wide.hr, 0);
    EXPECT_EQ(wide.mesh, nullptr);
}

TEST_F(MeshFileTest, SavedMeshesLoadBackWithTheirMaterials) {
    Loaded source;
    Load(TestDataPath("x/kwxport_test_cubewithvcolors.x"), source);
    ASSERT_EQ(source.hr, D3D_OK);
    ASSERT_EQ(source.count, 3u);
    // The copies' texture-name pointers still point into `source`'s buffer, which stays alive
    // until the test ends.
    std::vector<D3DXMATERIAL> materials(source.count);
    for (DWORD i = 0; i < source.count; ++i) materials[i] = source.Material(i);
    // A writable array, because pTextureFilename is a non-const char*.
    char renamed[] = "bricks.bmp";
    materials[0].pTextureFilename = renamed;
    materials[2].pTextureFilename = nullptr;
    materials[1].MatD3D.Specular = {0.25f, 0.5f, 0.75f, 1.0f};

    const std::string path = Scratch("saved.x");
    ASSERT_EQ(D3DXSaveMeshToX(path.c_str(), source.mesh, static_cast<DWORD*>(source.adjacency->GetBufferPointer()),
                              materials.data(), source.count, DXFILEFORMAT_TEXT),
              D3D_OK);
    Loaded back;
    Load(path, back);
    ASSERT_EQ(back.hr, D3D_OK);
    EXPECT_EQ(back.mesh->GetFVF(), source.mesh->GetFVF());
    // Compares raw vertex bytes and then index bytes through the 32-byte and 6-byte-per-face
    // layouts that `Bytes` assumes.
    EXPECT_EQ(Bytes(back.mesh, false), Bytes(source.mesh, false));
    EXPECT_EQ(Bytes(back.mesh, true), Bytes(source.mesh, true));
    ASSERT_EQ(back.count, 3u);
    EXPECT_STREQ(back.Material(0).pTextureFilename, "bricks.bmp");
    EXPECT_STREQ(back.Material(1).pTextureFilename, source.Material(1).pTextureFilename);
    EXPECT_EQ(back.Material(2).pTextureFilename, nullptr);
    // memcmp demands an exact bit match of the four specular floats after the text round trip.
    EXPECT_EQ(0, std::memcmp(&back.Material(1).MatD3D.Specular, &materials[1].MatD3D.Specular, sizeof(D3DCOLORVALUE)));
    EXPECT_EQ(back.Material(2).MatD3D.Power, materials[2].MatD3D.Power);
    DWORD *was = nullptr, *now = nullptr;
    source.mesh->LockAttributeBuffer(D3DLOCK_READONLY, &was);
    back.mesh->LockAttributeBuffer(D3DLOCK_READONLY, &now);
    // Twelve DWORDs, one attribute per face of the twelve-face cube.
    EXPECT_TRUE(std::equal(was, was + 12, now));
    source.mesh->UnlockAttributeBuffer();
    back.mesh->UnlockAttributeBuffer();
}

TEST_F(MeshFileTest, SavesThatCannotBeWrittenFaithfullyWriteNothing) {
    Loaded source;
    Load(TestDataPath("x/kwxport_test_cubewithvcolors.x"), source);
    ASSERT_EQ(source.hr, D3D_OK);
    const auto* materials = static_cast<const D3DXMATERIAL*>(source.materials->GetBufferPointer());
    // Faces name material 2, but only two materials are given.
    const std::string shortTable = Scratch("short.x");
    EXPECT_LT(D3DXSaveMeshToX(shortTable.c_str(), source.mesh, nullptr, materials, 2, DXFILEFORMAT_TEXT), 0);
    EXPECT_FALSE(fs::exists(shortTable));
    const std::string binary = Scratch("binary.x");
    // A binary save of this mesh with all three materials is also refused, and no file may be left
    // behind.
    EXPECT_LT(D3DXSaveMeshToX(binary.c_str(), source.mesh, nullptr, materials, 3, DXFILEFORMAT_BINARY), 0);
    EXPECT_FALSE(fs::exists(binary));
    // Without materials the mesh alone is written.
    const std::string plain = Scratch("plain.x");
    ASSERT_EQ(D3DXSaveMeshToX(plain.c_str(), source.mesh, nullptr, nullptr, 0, DXFILEFORMAT_TEXT), D3D_OK);
    Loaded back;
    Load(plain, back);
    ASSERT_EQ(back.hr, D3D_OK);
    EXPECT_EQ(back.count, 0u);
    EXPECT_EQ(back.materials, nullptr);
}

}  // namespace
}  // namespace orbel::test
