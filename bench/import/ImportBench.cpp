// The ".x" import of one 250 x 250 grid (124,002 faces, two materials in a
// checkerboard) through the import library, as the frame's "Import..."
// runs it: once as a sound mesh, once with one bow-tie vertex more, which
// fails validation and so is imported unsorted. Both should take about the
// same time. Beside each, in the same run, the bare ".x" loader reads the
// same file as the import calls it (mesh, adjacency, materials); what the
// import does beyond it is printed with the figures. Prints figures; judges
// nothing.
#include "bench/common/Rounds.h"
#include "harness/plugins/PluginTestHost.h"
#include "support/ScratchFolder.h"

#include <d3dx8/D3DX8.h>
#include <model/Objekt3D.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 250;
constexpr int kRounds = 5;

// The grid's text file; with a bow-tie, one more triangle meets the grid's
// first corner at that vertex only.
std::string GridFile(bool bowTie)
{
    std::string text = "xof 0303txt 0032\nMesh {\n";
    const int vertices = kSide * kSide + (bowTie ? 2 : 0);
    text += std::to_string(vertices) + ";\n";
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            text += std::to_string(x) + ";" + std::to_string(y) + ";0;,\n";
    if (bowTie)
        text += "-1;-2;0;,\n-2;-1;0;,\n";
    text.replace(text.size() - 2, 2, ";\n");
    const int gridFaces = (kSide - 1) * (kSide - 1) * 2;
    const int faces = gridFaces + (bowTie ? 1 : 0);
    text += std::to_string(faces) + ";\n";
    std::string materials;
    for (int y = 0; y + 1 < kSide; ++y) {
        for (int x = 0; x + 1 < kSide; ++x) {
            const int a = y * kSide + x, b = a + 1, c = a + kSide, d = c + 1;
            text += "3;" + std::to_string(a) + "," + std::to_string(c) + "," + std::to_string(d) + ";,\n";
            text += "3;" + std::to_string(a) + "," + std::to_string(d) + "," + std::to_string(b) + ";,\n";
            const char* m = (x + y) % 2 ? "1,\n" : "0,\n";
            materials += m;
            materials += m;
        }
    }
    if (bowTie) {
        text += "3;0," + std::to_string(kSide * kSide) + "," + std::to_string(kSide * kSide + 1) + ";,\n";
        materials += "0,\n";
    }
    text.replace(text.size() - 2, 2, ";\n");
    materials.replace(materials.size() - 2, 2, ";\n");
    text += "MeshMaterialList { 2; " + std::to_string(faces) + ";\n" + materials +
            "Material { 1;0;0;1;; 10; 0;0;0;; 0;0;0;; }\n"
            "Material { 0;0;1;1;; 10; 0;0;0;; 0;0;0;; }\n}\n}\n";
    return text;
}

// D3DXLoadMeshFromX as the import calls it, the mesh and buffers released.
bool BareLoad(const fs::path& file)
{
    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer* adjacency = nullptr;
    ID3DXBuffer* materials = nullptr;
    DWORD count = 0;
    if (FAILED(D3DXLoadMeshFromX(
            file.string().c_str(), D3DXMESH_SYSTEMMEM, nullptr, &adjacency, &materials, &count, &mesh)))
        return false;
    mesh->Release();
    if (adjacency)
        adjacency->Release();
    if (materials)
        materials->Release();
    return true;
}

}  // namespace

int main()
{
    const orbel::test::ScratchFolder scratch("orbel-bench-import-");
    const fs::path& folder = scratch.Path();
    std::printf("import of a %d x %d grid (%d faces), %d rounds\n", kSide, kSide, (kSide - 1) * (kSide - 1) * 2,
                kRounds);
    std::printf("beyond the loader the import validates the mesh, sorts a sound one by material and for the vertex\n"
                "cache, converts it to the program's vertex format, copies it into the new object and makes its\n"
                "material runs\n");
    orbel::test::PluginTestHost host;
    cPlugin* importer = host.Load("Tovrin.dli");
    if (importer == nullptr)
        return 1;
    for (bool bowTie : {false, true}) {
        const fs::path file = folder / (bowTie ? "bowtie.x" : "sound.x");
        std::ofstream(file, std::ios::binary) << GridFile(bowTie);
        bench::Rounds rounds;
        bench::Rounds bare;
        int runs = 0;
        for (int r = 0; r < kRounds; ++r) {
            for (int turn = 0; turn < 2; ++turn) {
                const auto start = bench::Clock::now();
                if ((r + turn) % 2 == 0) {
                    host.ImportFile(importer, file.string());
                    rounds.Add(bench::MillisecondsSince(start));
                    runs = static_cast<int>(host.FirstSelected()->m_Runs.GetCount());
                } else if (BareLoad(file)) {
                    bare.Add(bench::MillisecondsSince(start));
                } else {
                    std::printf("bench_import: the bare loader could not read %s\n", file.string().c_str());
                    return 1;
                }
            }
        }
        bench::PrintRounds(bowTie ? "invalid (one bow-tie vertex)" : "valid", rounds, "ms");
        bench::PrintRounds("D3DXLoadMeshFromX alone", bare, "ms");
        std::printf("  %-34s %d material runs\n", "", runs);
        std::printf("  import / bare loader: median %.2f, best %.2f\n", rounds.Median() / bare.Median(),
            rounds.Min() / bare.Min());
    }
    return 0;
}
