// The ".x" export through the test host, and the way back through the
// import: geometry in world space, materials by first use, the colour slot.
#include "harness/plugins/PluginTestHost.h"
#include "support/FileSizeLimit.h"
#include "support/SceneBuilders.h"
#include "support/SceneChecks.h"
#include "support/ScratchFolder.h"

#include <model/Material.h>
#include <model/Objekt3D.h>
#include <testsupport/ScriptedModals.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using orbel::test::PluginTestHost;
using orbel::test::ScratchFolder;
using orbel::test::SetRuns;

// Each test loads both the exporter and the importer on its own host, so a file written by the
// export can be read back and compared.
class XExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        exporter = host.Load("Saskel.dle");
        importer = host.Load("Tovrin.dli");
        ASSERT_NE(exporter, nullptr);
        ASSERT_NE(importer, nullptr);
    }

    cMaterial* AddMaterial(float r, float g, float b, float power, const char* texture)
    {
        // The specular colour is set to half the diffuse, which lets the import checks tell the
        // two colours apart.
        auto* m = new cMaterial;
        m->m_pMaterial->Diffuse = {r, g, b, 1.0f};
        m->m_pMaterial->Specular = {r / 2, g / 2, b / 2, 1.0f};
        m->m_pMaterial->Power = power;
        m->m_TextureName = texture;
        // The material is appended to the document's list, so its slot number is its position in
        // that list.
        host.Document().m_Materials.Add(m);
        return m;
    }

    // A strip of `faces` triangles, no two alike, each with its own vertices.
    cObjekt3D* AddStrip(int faces, bool select = true)
    {
        auto* object = new cObjekt3D;
        for (int f = 0; f < faces; ++f) {
            for (int c = 0; c < 3; ++c) {
                MeshVertex v{};
                // Face f spans x from f to f + 1. Its apex rises 0.1 per face and each face sits
                // 0.25 further in z, so no two face centres coincide.
                v.x = static_cast<float>(f) + (c == 1 ? 1.0f : 0.0f);
                v.y = c == 2 ? 1.0f + 0.1f * static_cast<float>(f) : 0.0f;
                v.z = 0.25f * static_cast<float>(f);
                v.nz = -1.0f;
                // The three corners of each face get u values of 0, 0.5 and 1.
                v.u = 0.5f * static_cast<float>(c);
                // AddVertex returns the new vertex's index, and that index is added as the face's
                // next corner.
                object->AddIndex(static_cast<WORD>(object->AddVertex(v)));
            }
        }
        host.Document().AddObject(object);
        if (select)
            host.Document().m_Selection.AddObject(object, TRUE);
        return object;
    }

    std::string Export(const std::string& name)
    {
        const std::string path = (folder / name).string();
        // The EXPECT only checks that the host call succeeded. The failure test shows the call can
        // succeed even when no file is written, so tests check the file's existence separately.
        EXPECT_TRUE(host.ExportFile(exporter, path));
        return path;
    }

    // Each face of the object keyed by its rounded world-space centre, with
    // the diffuse colour it is drawn with.
    using Key = std::tuple<long, long, long>;
    std::map<Key, D3DCOLORVALUE> FacesByCentre(cObjekt3D& object, bool inWorld)
    {
        D3DXMATRIX world;
        object.GetWorldMatrix(&world);
        const std::vector<int> materials = orbel::test::FaceMaterials(object);
        std::map<Key, D3DCOLORVALUE> faces;
        const auto& all = host.Document().m_Materials;
        for (int f = 0; f < object.GetFaceCount(); ++f) {
            D3DXVECTOR3 centre(0, 0, 0);
            for (int c = 0; c < 3; ++c) {
                const MeshVertex& v = object.m_Vertices[object.m_Indices[f * 3 + c]];
                D3DXVECTOR3 p(v.x, v.y, v.z);
                // Pass inWorld for the source object, whose vertices are local. The imported
                // object's vertices are expected to be in world space already.
                if (inWorld)
                    D3DXVec3TransformCoord(&p, &p, &world);
                centre += p / 3.0f;
            }
            const int m = materials[static_cast<std::size_t>(f)];
            // A face whose material index is outside the document's list is coloured from the
            // object's own colour instead.
            const D3DCOLORVALUE colour = m >= 0 && m < all.GetSize()
                                             ? all[m]->m_pMaterial->Diffuse
                                             : D3DCOLORVALUE{object.m_Colour[0] / 255, object.m_Colour[1] / 255,
                                                             object.m_Colour[2] / 255, 1.0f};
            // Coordinates are scaled by 1000 and rounded, so centres that differ by less than
            // about 0.0005 share a key. For example, x = 1.2345 gives the key 1235.
            faces[{std::lround(centre.x * 1000), std::lround(centre.y * 1000), std::lround(centre.z * 1000)}] = colour;
        }
        return faces;
    }

    // Members are destroyed in reverse order, so the host goes before the scratch folder.
    ScratchFolder folder{"orbel-export-"};
    PluginTestHost host;
    cPlugin* exporter = nullptr;
    cPlugin* importer = nullptr;
};

// Only red, green and blue are compared. Alpha is left out.
void ExpectSameColour(const D3DCOLORVALUE& a, const D3DCOLORVALUE& b)
{
    EXPECT_NEAR(a.r, b.r, 1e-5);
    EXPECT_NEAR(a.g, b.g, 1e-5);
    EXPECT_NEAR(a.b, b.b, 1e-5);
}

TEST_F(XExport, ExportThenImportKeepsGeometryMaterialsAndFaces)
{
    // Material i has diffuse red 0.1i and power 5 + i. Only material 4 carries a texture.
    for (int i = 0; i < 5; ++i)
        AddMaterial(0.1f * static_cast<float>(i), 0.5f, 1.0f - 0.1f * static_cast<float>(i), 5.0f + static_cast<float>(i),
                    i == 4 ? "maps\\stone.bmp" : "");
    cObjekt3D* object = AddStrip(6);
    object->m_Position = D3DXVECTOR3(1, 2, 3);
    object->m_Scale = D3DXVECTOR3(2, 2, 2);
    object->m_Rotation = D3DXVECTOR3(0.3f, 0.2f, 0.1f);
    object->m_Colour[0] = 255;
    // Faces 0–1 use material 4, face 2 uses material 1, face 3 uses none (-1), and faces 5 on use
    // material 4 again.
    SetRuns(*object, {{4, 0}, {1, 2}, {-1, 3}, {4, 5}});
    // Every vertex a normal of its own, not of unit length after the export.
    for (INT_PTR i = 0; i < object->m_Vertices.GetSize(); ++i) {
        MeshVertex& v = object->m_Vertices[i];
        const float a = 0.4f * static_cast<float>(i);
        v.nx = std::sin(a);
        v.ny = std::cos(a);
        v.nz = 0.5f;
    }
    // The expected faces are placed in world space before the export, because the export bakes the
    // transform into the file.
    const auto expected = FacesByCentre(*object, true);

    const std::string path = Export("roundtrip.x");
    ASSERT_TRUE(fs::exists(path));
    // Clearing the selection first makes FirstSelected return the object the import adds.
    host.Document().m_Selection.Clear();
    ASSERT_TRUE(host.ImportFile(importer, path));
    cObjekt3D* back = host.FirstSelected();
    ASSERT_NE(back, object);
    EXPECT_EQ(back->GetFaceCount(), 6);
    const auto actual = FacesByCentre(*back, false);
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [centre, colour] : expected) {
        ASSERT_EQ(actual.count(centre), 1u);
        ExpectSameColour(actual.at(centre), colour);
    }
    // Slots by first use: material 4, material 1, then the colour slot.
    auto& materials = host.Document().m_Materials;
    // The five existing materials come first, then the three slots the file brings: material 4,
    // material 1 and the colour slot, in that order.
    ASSERT_EQ(materials.GetSize(), 8);
    // Slot 5 is material 4: its power is 5 + 4 = 9, and its specular blue is (1 − 0.4) / 2 = 0.3.
    EXPECT_FLOAT_EQ(materials[5]->m_pMaterial->Power, 9.0f);
    EXPECT_EQ(std::string(materials[5]->GetTextureName()), "maps\\stone.bmp");
    EXPECT_FLOAT_EQ(materials[5]->m_pMaterial->Specular.b, 0.3f);
    EXPECT_FLOAT_EQ(materials[6]->m_pMaterial->Power, 6.0f);
    EXPECT_EQ(std::string(materials[6]->GetTextureName()), "");
    // The colour slot carries a power of 30, which the exporter gives it rather than taking it
    // from any document material.
    EXPECT_FLOAT_EQ(materials[7]->m_pMaterial->Power, 30.0f);
    // Positions baked into world space within 1e-5 relative; each vertex's
    // normal turned by the rotation only, its length kept.
    D3DXMATRIX world, rotation;
    object->GetWorldMatrix(&world);
    object->GetRotationMatrix(&rotation);
    ASSERT_EQ(back->m_Vertices.GetSize(), object->m_Vertices.GetSize());
    // Each source vertex is matched by position, not by index, with a relative tolerance of 1e-5
    // plus an absolute 1e-6 near zero.
    for (INT_PTR k = 0; k < object->m_Vertices.GetSize(); ++k) {
        const MeshVertex& source = object->m_Vertices[k];
        D3DXVECTOR3 position(source.x, source.y, source.z), normal(source.nx, source.ny, source.nz), moved, turned;
        D3DXVec3TransformCoord(&moved, &position, &world);
        // The normal goes through the rotation alone, so its length stays; the z of 0.5 keeps the
        // normals from being unit length.
        D3DXVec3TransformCoord(&turned, &normal, &rotation);
        const MeshVertex* found = nullptr;
        for (INT_PTR i = 0; i < back->m_Vertices.GetSize() && found == nullptr; ++i) {
            const MeshVertex& v = back->m_Vertices[i];
            if (std::fabs(v.x - moved.x) <= 1e-5f * std::fabs(moved.x) + 1e-6f &&
                std::fabs(v.y - moved.y) <= 1e-5f * std::fabs(moved.y) + 1e-6f &&
                std::fabs(v.z - moved.z) <= 1e-5f * std::fabs(moved.z) + 1e-6f)
                found = &v;
        }
        ASSERT_NE(found, nullptr) << k;
        EXPECT_NEAR(found->nx, turned.x, 1e-5f) << k;
        EXPECT_NEAR(found->ny, turned.y, 1e-5f) << k;
        EXPECT_NEAR(found->nz, turned.z, 1e-5f) << k;
        EXPECT_EQ(found->u, source.u) << k;
    }
}

TEST_F(XExport, AnObjectWithoutMaterialsGetsTheColourSlotOnly)
{
    cObjekt3D* object = AddStrip(2);
    // A green of 51 is expected back as 51 / 255 = 0.2.
    object->m_Colour[1] = 51;
    const std::string path = Export("plain.x");
    ASSERT_TRUE(host.ImportFile(importer, path));
    auto& materials = host.Document().m_Materials;
    ASSERT_EQ(materials.GetSize(), 1);
    EXPECT_NEAR(materials[0]->m_pMaterial->Diffuse.g, 0.2f, 1e-6);
    // Specular 0.4 and emissive 0.01 are the values the colour slot is expected to carry.
    EXPECT_FLOAT_EQ(materials[0]->m_pMaterial->Specular.r, 0.4f);
    EXPECT_FLOAT_EQ(materials[0]->m_pMaterial->Emissive.r, 0.01f);
}

TEST_F(XExport, RunsNamingNoMaterialUseTheColourSlot)
{
    AddMaterial(1, 0, 0, 1, "");
    cObjekt3D* object = AddStrip(3);
    // Material indices 7 and -5 fall outside a list of one material, so both of those faces must
    // be written with the colour slot.
    SetRuns(*object, {{0, 0}, {7, 1}, {-5, 2}});
    const std::string path = Export("outside.x");
    ASSERT_TRUE(fs::exists(path));
    ASSERT_TRUE(host.ImportFile(importer, path));
    auto& materials = host.Document().m_Materials;
    ASSERT_EQ(materials.GetSize(), 3);  // the red one, then red and the colour slot from the file
    EXPECT_FLOAT_EQ(materials[1]->m_pMaterial->Diffuse.r, 1.0f);
    // 0.003921569 is 1/255, so the expected blue is the object's blue scaled to the 0–1 range.
    EXPECT_FLOAT_EQ(materials[2]->m_pMaterial->Diffuse.b, object->m_Colour[2] * 0.003921569f);
    const auto faces = FacesByCentre(*host.FirstSelected(), false);
    int colourFaces = 0;
    for (const auto& [centre, colour] : faces)
        colourFaces += colour.r == 0.0f;
    EXPECT_EQ(colourFaces, 2);
}

TEST_F(XExport, NothingIsWrittenWithoutOneExportableObject)
{
    // Each failing export raises one message box, so each export is scripted ahead with its own
    // IDOK answer.
    orbel::test::ScriptMessageBox(IDOK);
    const std::string none = Export("none.x");
    EXPECT_FALSE(fs::exists(none));

    AddStrip(1);
    AddStrip(1);
    orbel::test::ScriptMessageBox(IDOK);
    const std::string two = Export("two.x");
    EXPECT_FALSE(fs::exists(two));
    const auto texts = orbel::test::MessageBoxTexts();
    ASSERT_GE(texts.size(), 2u);
    // The last two boxes are, in order, the one for no selected object and the one for two
    // selected objects.
    EXPECT_EQ(texts[texts.size() - 2], "No Objects for Export Selected.");
    EXPECT_EQ(texts.back(), "Please select only one object or join objects together.");

    // A selected object without faces gives D3DX no mesh to write.
    host.Document().m_Selection.Clear();
    auto* empty = new cObjekt3D;
    MeshVertex v{};
    // One vertex with no indices gives an object without faces.
    empty->AddVertex(v);
    host.Document().AddObject(empty);
    host.Document().m_Selection.AddObject(empty, TRUE);
    EXPECT_FALSE(fs::exists(Export("faceless.x")));
}

}  // namespace

// An export the disk cannot take leaves no partial file, keeps the file it
// would have replaced, and says why; so does an object without faces.
TEST(XExportFailure, AnExportThatCannotBeWrittenLeavesNoFileAndSaysWhy)
{
    PluginTestHost host;
    cPlugin* exporter = host.Load("Saskel.dle");
    ASSERT_NE(exporter, nullptr);
    const ScratchFolder scratch("orbel-export-full-");
    const fs::path& folder = scratch.Path();
    auto* strip = new cObjekt3D;
    // A zigzag of 300 vertices, where each vertex from the third on closes a triangle with the two
    // before it, giving 298 faces. The file is expected to outgrow the 2000-byte limit.
    for (int v = 0; v < 300; ++v) {
        strip->AddVertex(MeshVertex{static_cast<float>(v), static_cast<float>(v % 2), 0, 0, 0, -1, 0, 0});
        if (v >= 2)
            for (int c : {v - 2, v - 1, v}) strip->AddIndex(static_cast<WORD>(c));
    }
    host.Document().AddObject(strip);
    host.Document().m_Selection.AddObject(strip, TRUE);
    {
        // The stream is a temporary, so kept.x is closed before any export touches it.
        std::ofstream(folder / "kept.x") << "the export before";
    }
    {
        // While the limit is in scope, ExportFile still returns true, and the reason for the
        // failure is read through GetText(PE_EXPORT).
        orbel::test::FileSizeLimit nearlyFull(2000);
        EXPECT_TRUE(host.ExportFile(exporter, (folder / "new.x").string()));
        EXPECT_STREQ(exporter->GetText(PE_EXPORT), "the disk is full");
        EXPECT_TRUE(host.ExportFile(exporter, (folder / "kept.x").string()));
        EXPECT_STREQ(exporter->GetText(PE_EXPORT), "the disk is full");
    }
    EXPECT_FALSE(fs::exists(folder / "new.x"));
    std::ifstream kept(folder / "kept.x");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "the export before");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    // Only kept.x remains in the folder: neither failed export leaves a partial or temporary file
    // behind.
    EXPECT_EQ(files, 1) << "no partial file is left";

    EXPECT_TRUE(host.ExportFile(exporter, (folder / "new.x").string()));
    // Once the limit is lifted, a successful export clears the error text back to null.
    EXPECT_EQ(exporter->GetText(PE_EXPORT), nullptr);
    EXPECT_TRUE(fs::exists(folder / "new.x"));

    host.Document().m_Selection.Clear();
    auto* faceless = new cObjekt3D;
    faceless->AddVertex(MeshVertex{});
    host.Document().AddObject(faceless);
    host.Document().m_Selection.AddObject(faceless, TRUE);
    // Here too ExportFile returns true, and the reason is given through GetText.
    EXPECT_TRUE(host.ExportFile(exporter, (folder / "faceless.x").string()));
    EXPECT_STREQ(exporter->GetText(PE_EXPORT), "the object has no faces");
}
