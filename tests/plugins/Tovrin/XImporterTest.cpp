// The ".x" import through the test host: every shared sample, the material
// mapping and the files the plug-in must survive.
#include "harness/plugins/PluginTestHost.h"
#include "support/SceneChecks.h"
#include "support/ScratchFolder.h"
#include "support/TestData.h"

#include <model/Material.h>
#include <model/Objekt3D.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace orbel::test;

// A fresh fixture per test: the host with the importer loaded, plus a scratch folder for files
// written on the fly. Members are built in declaration order, so the folder exists before the host
// and outlives it when the fixture is torn down.
class XImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test calls
        // through a null importer.
        importer = host.Load("Tovrin.dli");
        ASSERT_NE(importer, nullptr);
    }

    // Imports `path`; the new object (the host selects it).
    cObjekt3D* Import(const std::string& path)
    {
        // EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void.
        // A failed import still hands back whatever is selected, and each caller checks that for
        // null itself.
        EXPECT_TRUE(host.ImportFile(importer, path));
        return host.FirstSelected();
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        scratch.WriteFile(name, text);
        // The native form of the path is what ImportFile is given, so the written file is read
        // back exactly where it was put.
        return scratch.Native(name);
    }

    // A reference into the document's own array. Sizes read before and after an import therefore
    // give the number of materials that import added.
    CArray<cMaterial*, cMaterial*>& Materials() { return host.Document().m_Materials; }

    ScratchFolder scratch{"orbel-import-"};
    PluginTestHost host;
    cPlugin* importer = nullptr;
};

TEST_F(XImport, EverySampleBecomesOneObjectWithItsMaterials)
{
    struct Sample {
        const char* file;
        int vertices;
        int faces;
        int materials;
        // An index counted from the first material this import added, not from the start of the
        // document's array.
        int textured;  // a material whose texture must load, or -1
    };
    // The three cube encodings share one row of counts; a later test checks that they also give
    // byte-equal arrays.
    const Sample samples[] = {
        {"test_cube_text.x", 24, 12, 1, -1},
        {"test_cube_binary.x", 24, 12, 1, -1},
        {"test_cube_compressed.x", 24, 12, 1, -1},
        {"test.x", 24, 12, 1, 0},
        {"tiger.x", 303, 602, 1, 0},
        {"kwxport_test_cubewithvcolors.x", 24, 12, 3, 1},
        {"malformed_skinweights_oob.x", 24, 12, 1, -1},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.file);
        // One host serves every sample in this loop, so materials from earlier samples stay in the
        // document and the new ones are appended after them.
        const INT_PTR before = Materials().GetSize();
        cObjekt3D* object = Import(TestDataPath(std::string("x/") + s.file));
        ASSERT_NE(object, nullptr);
        // The object is named after the file name alone, with no folder.
        EXPECT_EQ(std::string(object->m_Name), s.file);
        EXPECT_EQ(object->m_Vertices.GetSize(), s.vertices);
        EXPECT_EQ(object->GetFaceCount(), s.faces);
        ASSERT_EQ(Materials().GetSize() - before, s.materials);
        for (int k = 0; k < s.materials; ++k)
            EXPECT_EQ(std::string(Materials()[before + k]->GetName()), s.file + std::to_string(k));
        // Every face must point at a material this import added, so its index lies in [before,
        // size). An index below before would mean reuse of an earlier sample's material.
        for (int material : FaceMaterials(*object)) {
            EXPECT_GE(material, before);
            EXPECT_LT(material, Materials().GetSize());
        }
        // A value of -1 skips the texture check for samples whose material has no texture to load.
        if (s.textured >= 0) {
            EXPECT_NE(Materials()[before + s.textured]->m_pTexture, nullptr);
        }
        // Each import leaves one undo step whose menu text contains "Import from .x".
        EXPECT_EQ(host.UndoText().find("Import from .x") != std::string::npos, true);
    }
}

TEST_F(XImport, TextBinaryAndCompressedCubesGiveTheSameObject)
{
    std::vector<std::vector<MeshVertex>> vertices;
    std::vector<std::vector<WORD>> indices;
    for (const char* file : {"test_cube_text.x", "test_cube_binary.x", "test_cube_compressed.x"}) {
        cObjekt3D* object = Import(TestDataPath(std::string("x/") + file));
        ASSERT_NE(object, nullptr);
        vertices.emplace_back(object->m_Vertices.GetData(), object->m_Vertices.GetData() + object->m_Vertices.GetSize());
        indices.emplace_back(object->m_Indices.GetData(), object->m_Indices.GetData() + object->m_Indices.GetSize());
    }
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        ASSERT_EQ(vertices[i].size(), vertices[0].size());
        // memcmp compares raw bytes, so the three encodings must give bit-identical floats and not
        // merely close ones.
        EXPECT_EQ(0, std::memcmp(vertices[i].data(), vertices[0].data(), vertices[0].size() * sizeof(MeshVertex)));
        EXPECT_EQ(indices[i], indices[0]);
    }
}

TEST_F(XImport, TigerHasWideFloatsAndNoNormals)
{
    cObjekt3D* object = Import(TestDataPath("x/tiger.x"));
    ASSERT_NE(object, nullptr);
    for (INT_PTR i = 0; i < object->m_Vertices.GetSize(); ++i) {
        const MeshVertex& v = object->m_Vertices[i];
        // tiger.x carries no normals, and the import leaves each vertex normal at zero.
        ASSERT_EQ(v.nx == 0 && v.ny == 0 && v.nz == 0, true) << i;
    }
    // The texture was named "tiger.bmp" and found beside the file.
    EXPECT_NE(Materials()[0]->m_pTexture, nullptr);
}

TEST_F(XImport, EmptyAndDamagedFilesLeaveAnEmptyObjectAndNoMaterials)
{
    for (const std::string& file :
         {TestDataPath("x/empty.x"), TestDataPath("x/OV_GetNextToken"), TestDataRoot() + "/x/no-such-file.x"}) {
        SCOPED_TRACE(file);
        cObjekt3D* object = Import(file);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->m_Vertices.GetSize(), 0);
        EXPECT_EQ(object->m_Indices.GetSize(), 0);
        // Even a failed import yields a selected object. It has no geometry and the fixed name
        // "Unamed", spelled as here.
        EXPECT_EQ(std::string(object->m_Name), "Unamed");
        // The fixture's document starts with no materials, so zero means none of the three inputs
        // added any.
        EXPECT_EQ(Materials().GetSize(), 0);
    }
}

TEST_F(XImport, MaterialsUsedByNoFaceAreSkippedAndTheOthersKeepTheirColours)
{
    // Material 1 (green) is used by no face: the import makes two materials,
    // red and blue, and the blue faces get the blue one.
    const std::string path = Write("unused.x",
        "xof 0303txt 0032\n"
        "Mesh { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 2; 3;0,1,2;, 3;0,2,3;;\n"
        " MeshMaterialList { 3; 2; 0, 2;;\n"
        "  Material { 1;0;0;1;; 10; 0;0;0;; 0;0;0;; }\n"
        "  Material { 0;1;0;1;; 20; 0;0;0;; 0;0;0;; }\n"
        "  Material { 0;0;1;1;; 30; 0;0;0;; 0;0;0;; }\n"
        " }\n"
        "}\n");
    cObjekt3D* object = Import(path);
    ASSERT_NE(object, nullptr);
    // The file lists three materials, but the faces use only 0 and 2. So two materials are made,
    // and the third file material becomes index 1.
    ASSERT_EQ(Materials().GetSize(), 2);
    const std::string title = std::filesystem::path(path).filename().string();
    // The name suffix is the material's index in the import (1), not its place in the file (2).
    EXPECT_EQ(std::string(Materials()[1]->GetName()), title + "1");
    EXPECT_FLOAT_EQ(Materials()[0]->m_pMaterial->Diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(Materials()[1]->m_pMaterial->Diffuse.b, 1.0f);
    EXPECT_FLOAT_EQ(Materials()[1]->m_pMaterial->Power, 30.0f);
    // Each face keeps its own colour: the red face lies right of the
    // diagonal, the blue one left of it, whatever order the import leaves.
    const std::vector<int> faces = FaceMaterials(*object);
    ASSERT_EQ(faces.size(), 2u);
    // Face material is checked by each face's centroid. Face 0 (vertices 0,1,2) has x = (0+1+1)/3
    // ≈ 0.67, so it is red (0). Face 1 (vertices 0,2,3) has x = (0+1+0)/3 ≈ 0.33, so it is blue
    // (1).
    for (int f = 0; f < 2; ++f) {
        float x = 0;
        for (int c = 0; c < 3; ++c)
            x += object->m_Vertices[object->m_Indices[f * 3 + c]].x / 3;
        EXPECT_EQ(faces[static_cast<std::size_t>(f)], x > 0.5f ? 0 : 1) << f;
    }
}

TEST_F(XImport, ATextureBesideTheFileLoadsAndTheSceneKeepsItsNameAsWritten)
{
    // The ".x" file and its texture in a folder of their own, away from the
    // current directory; the file names the texture without a folder.
    const ScratchFolder scratchFolder("orbel-import-texture-");
    // A reference into scratchFolder, which lives to the end of the test, so the path stays valid
    // throughout.
    const std::filesystem::path& folder = scratchFolder.Path();
    // The bitmap is copied under a new name, so only the name written in the .x file can lead the
    // import to it.
    std::filesystem::copy_file(TestDataPath("x/tiger.bmp"), folder / "earth.bmp");
    std::ofstream(folder / "globe.x", std::ios::binary)
        << "xof 0303txt 0032\n"
           "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n"
           " MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 5; 0;0;0;; 0;0;0;; TextureFilename { \"earth.bmp\"; } } }\n"
           "}\n";
    // The folder's own text is kept to check that no absolute path leaks into the material, the
    // saved scene or the export.
    const std::string where = folder.string();
    cObjekt3D* object = Import((folder / "globe.x").string());
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(Materials().GetSize(), 1);
    cMaterial& material = *Materials()[0];
    EXPECT_NE(material.m_pTexture, nullptr);
    EXPECT_EQ(std::string(material.GetTextureName()), "earth.bmp");
    // The material knows its texture by the bare name. The folder it was loaded from is not stored
    // in the texture path.
    EXPECT_EQ(std::string(material.GetTexturePath()).find(where), std::string::npos);

    // Neither a saved scene nor a re-export carries the folder.
    const std::filesystem::path scene = folder / "scene.f3D";
    {
        // The document is saved through MFC serialization. The archive is closed before the file
        // so its buffer reaches the disk.
        CFile file(scene.string().c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        host.Document().Serialize(ar);
        ar.Close();
        file.Close();
    }
    // The exporter is loaded into the same host, so it writes out the document the import just
    // filled.
    cPlugin* exporter = host.Load("Saskel.dle");
    ASSERT_NE(exporter, nullptr);
    const std::filesystem::path exported = folder / "again.x";
    ASSERT_TRUE(host.ExportFile(exporter, exported.string()));
    // Both outputs must name the texture and must not contain the folder.
    for (const auto& path : {scene, exported}) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(bytes.find("earth.bmp"), std::string::npos) << path;
        EXPECT_EQ(bytes.find(where), std::string::npos) << path;
    }
    std::ifstream in(exported, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // In the exported text the name appears as a quoted string, as in the file that was imported.
    EXPECT_NE(text.find("\"earth.bmp\""), std::string::npos);
}

TEST_F(XImport, AFileWithoutMaterialsKeepsTheObjectColour)
{
    const std::string path = Write("plain.x",
        "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n");
    cObjekt3D* object = Import(path);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetFaceCount(), 1);
    EXPECT_EQ(Materials().GetSize(), 0);
    // The face is left at -1, which stands for the object's own colour, and no material is
    // created.
    EXPECT_EQ(FaceMaterials(*object), std::vector<int>{-1});
}

TEST_F(XImport, ImportingTwiceGivesTwoObjectsAndTwoSetsOfMaterials)
{
    auto* existing = new cMaterial;
    // A material already in the document before either import.
    Materials().Add(existing);
    cObjekt3D* first = Import(TestDataPath("x/kwxport_test_cubewithvcolors.x"));
    cObjekt3D* second = Import(TestDataPath("x/kwxport_test_cubewithvcolors.x"));
    ASSERT_NE(first, second);
    // 1 existing material + 3 from the first import + 3 from the second = 7. Nothing is shared
    // between the two imports.
    EXPECT_EQ(Materials().GetSize(), 7);
    EXPECT_EQ(Materials()[0], existing);
    // The existing material keeps its default name and is not renamed by either import.
    EXPECT_EQ(std::string(existing->GetName()), "UnNamed Material");
    // The second import's materials sit at indices 4 to 6, after the existing one and the first
    // import's three.
    for (int material : FaceMaterials(*second))
        EXPECT_GE(material, 4);
}

}  // namespace

namespace {

// A text ".x" file of one mesh with that many vertices and one face.
std::string MeshOfVertices(int vertices)
{
    // Header, then the vertex count. The file uses format version 0302, which is still read,
    // unlike the 0201 case below.
    std::string text = "xof 0302txt 0032\nMesh {\n" + std::to_string(vertices) + ";\n";
    // Every vertex sits at the origin. Vertices are separated by ",", and the last one closes the
    // list with ";".
    for (int v = 0; v < vertices; ++v) text += "0.0;0.0;0.0;" + std::string(v + 1 < vertices ? ",\n" : ";\n");
    // One face over vertices 0,1,2, so the caller must ask for at least three vertices.
    return text + "1;\n3;0,1,2;;\n}\n";
}

}  // namespace

// A file that gives nothing says why, for the program to tell the user.
TEST_F(XImport, AnImportThatReadsNothingSaysWhy)
{
    std::ifstream cube(TestDataPath("x/test_cube_text.x"), std::ios::binary);
    // The whole text cube, so half of it makes a file that breaks off mid-mesh.
    const std::string whole((std::istreambuf_iterator<char>(cube)), std::istreambuf_iterator<char>());
    const struct {
        std::string file;
        const char* why;
    } cases[] = {
        {Write("notes.x", "Shopping list: bread, milk"), "not a DirectX file"},
        {Write("cut.x", whole.substr(0, whole.size() / 2)), "the file ends early"},
        {Write("old.x", "xof 0201txt 0032\nMesh {}\n"), "a version of the format that is not read"},
        {Write("huge.x", MeshOfVertices(70000)), "more than 65,536 vertices"},
        {TestDataRoot() + "/x/no-such-file.x", "the file was not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        cObjekt3D* object = Import(c.file);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->m_Vertices.GetSize(), 0);
        // After a failed import, GetText(PE_IMPORT) gives the cause as a short phrase for the
        // program to show.
        const char* why = importer->GetText(PE_IMPORT);
        EXPECT_STREQ(why, c.why);
    }
    // A successful import clears the cause of the last failed case.
    Import(TestDataPath("x/test_cube_text.x"));
    EXPECT_EQ(importer->GetText(PE_IMPORT), nullptr) << "a file that was read gives no cause";
}
