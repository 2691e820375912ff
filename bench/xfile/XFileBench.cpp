// Import throughput of D3DXLoadMeshFromX, called as the import plug-in
// calls it (mesh, adjacency, materials), beside Assimp reading the same
// files in the same run into triangles, through one importer kept for the
// whole run as a program using Assimp keeps it (a new importer per file
// would add its set-up to every file). Two workloads: the shared text and
// binary sample files, each read repeatedly to 5 MB and more, and one large
// grid mesh written here in text and binary form. Prints figures; judges
// nothing.
#include "bench/common/Rounds.h"
#include "support/ScratchFolder.h"
#include "support/TestData.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <d3dx8/D3DX8.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 7;
// Five mebibytes, 5 × 1,048,576 = 5,242,880 bytes: the least each reader must read in one round,
// so that small files are timed over many reads.
constexpr std::uintmax_t kMinBytesPerRound = 5u << 20;

// One timed batch: its files are read in turn, the whole list repeated `repeats` times per round.
// `Fix` fills in `repeats` and `bytes` from the files' sizes.
struct Workload {
    const char* name;
    std::vector<fs::path> files;
    int repeats = 1;  // each file read this often per round
    std::uintmax_t bytes = 0;  // per round
};

// Picks the fewest repeats that reach kMinBytesPerRound, by rounding the division up. For example,
// files totalling 1,000,000 bytes give repeats = 6 and bytes = 6,000,000.
void Fix(Workload& w) {
    std::uintmax_t once = 0;
    for (const fs::path& f : w.files) once += fs::file_size(f);
    w.repeats = static_cast<int>((kMinBytesPerRound + once - 1) / once);
    w.bytes = once * static_cast<std::uintmax_t>(w.repeats);
}

// Asks for adjacency and materials as well as the mesh, so the load does the same work as the
// import path. Every returned object is released at once; materials only when it came back.
bool LoadWithD3DX(const fs::path& file) {
    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer *adjacency = nullptr, *materials = nullptr;
    DWORD count = 0;
    if (FAILED(D3DXLoadMeshFromX(file.string().c_str(), D3DXMESH_SYSTEMMEM, nullptr, &adjacency, &materials, &count,
                                 &mesh)))
        return false;
    mesh->Release();
    adjacency->Release();
    if (materials) materials->Release();
    return true;
}

// A read counts only if it yields a scene with at least one mesh. The scene is freed straight
// away, so the importer holds none between reads.
bool LoadWithAssimp(Assimp::Importer& importer, const fs::path& file)
{
    const aiScene* scene = importer.ReadFile(file.string(), aiProcess_Triangulate);
    const bool ok = scene != nullptr && scene->mNumMeshes > 0;
    importer.FreeScene();
    return ok;
}

// A grid of n x n vertices with normals and texture coordinates.
struct Grid {
    int n;
    // Spreads indices 0 to n-1 evenly over 0 to 1. With n = 180, i = 179 gives 1.0 and i = 90
    // gives about 0.503.
    float Coord(int i) const { return static_cast<float>(i) / static_cast<float>(n - 1); }
};

// Writes raw bytes in host order. `Code` writes a 2-byte token, `Name` a token followed by a
// 4-byte length and the characters, and `List` a token, a 4-byte count and count 4-byte items.
void Put(std::string& out, const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }
void Code(std::string& out, std::uint16_t c) { Put(out, &c, 2); }
void Name(std::string& out, const char* name) {
    Code(out, 1);
    const std::uint32_t n = static_cast<std::uint32_t>(std::strlen(name));
    Put(out, &n, 4);
    Put(out, name, n);
}
void List(std::string& out, std::uint16_t code, const void* data, std::uint32_t count) {
    Code(out, code);
    Put(out, &count, 4);
    Put(out, data, std::size_t{count} * 4);
}

// The grid in binary form, written token by token.
void WriteBinaryGrid(const fs::path& path, const Grid& g) {
    std::vector<float> positions, normals, uv;
    std::vector<std::uint32_t> faces;
    for (int y = 0; y < g.n; ++y)
        for (int x = 0; x < g.n; ++x) {
            // Vertices go row by row, with z = x·y bending the sheet; every normal is +z.
            positions.insert(positions.end(), {g.Coord(x), g.Coord(y), g.Coord(x) * g.Coord(y)});
            normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
            uv.insert(uv.end(), {g.Coord(x), g.Coord(y)});
        }
    const std::uint32_t vertexCount = static_cast<std::uint32_t>(g.n * g.n);
    // Two triangles per cell. With n = 180 that is 179 × 179 × 2 = 64,082 faces over 32,400
    // vertices.
    const std::uint32_t faceCount = static_cast<std::uint32_t>((g.n - 1) * (g.n - 1) * 2);
    // The face list starts with its face count, then holds 3 and three indices per face. Each cell
    // splits into (a, b, d) and (a, d, c), where c and d lie one row above a and b.
    faces.push_back(faceCount);
    for (int y = 0; y + 1 < g.n; ++y)
        for (int x = 0; x + 1 < g.n; ++x) {
            const std::uint32_t a = static_cast<std::uint32_t>(y * g.n + x), b = a + 1,
                                c = a + static_cast<std::uint32_t>(g.n), d = c + 1;
            faces.insert(faces.end(), {3, a, b, d, 3, a, d, c});
        }
    // The fixed 16-byte X file header for binary data with 32-bit floats.
    std::string out = "xof 0303bin 0032";
    Name(out, "Mesh");
    Code(out, 10);
    List(out, 6, &vertexCount, 1);
    List(out, 7, positions.data(), static_cast<std::uint32_t>(positions.size()));
    List(out, 6, faces.data(), static_cast<std::uint32_t>(faces.size()));
    Name(out, "MeshNormals");
    Code(out, 10);
    List(out, 6, &vertexCount, 1);
    List(out, 7, normals.data(), static_cast<std::uint32_t>(normals.size()));
    // The normals reuse the mesh's face list because each vertex has exactly one normal.
    List(out, 6, faces.data(), static_cast<std::uint32_t>(faces.size()));
    Code(out, 11);
    Name(out, "MeshTextureCoords");
    Code(out, 10);
    List(out, 6, &vertexCount, 1);
    List(out, 7, uv.data(), static_cast<std::uint32_t>(uv.size()));
    Code(out, 11);
    Code(out, 11);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // `WriteTextGrid` loads it.
    std::ofstream(path, std::ios::binary) << out;
}

// The same grid through D3DX: the binary file loaded and saved as text.
bool WriteTextGrid(const fs::path& binary, const fs::path& text) {
    ID3DXMesh* mesh = nullptr;
    if (FAILED(D3DXLoadMeshFromX(binary.string().c_str(), D3DXMESH_SYSTEMMEM, nullptr, nullptr, nullptr, nullptr,
                                 &mesh)))
        return false;
    const bool ok = SUCCEEDED(D3DXSaveMeshToX(text.string().c_str(), mesh, nullptr, nullptr, 0, DXFILEFORMAT_TEXT));
    mesh->Release();
    return ok;
}

// Each round times both readers once, swapping who goes first every round. The first failed read
// prints the reader and file and drops the whole workload.
bool Measure(const Workload& w, Assimp::Importer& importer)
{
    enum { D3DX, Assimp, kReaders };
    bench::Rounds rounds[kReaders];
    for (int round = 0; round < kRounds; ++round) {
        for (int turn = 0; turn < kReaders; ++turn) {
            const int reader = (round + turn) % kReaders;
            // One span covers all repeats of all files, so per-file clock calls stay out of the
            // figure.
            const auto start = bench::Clock::now();
            for (int r = 0; r < w.repeats; ++r)
                for (const fs::path& f : w.files)
                    if (!(reader == D3DX ? LoadWithD3DX(f) : LoadWithAssimp(importer, f))) {
                        std::printf("bench_xfile: %s could not read %s\n", reader == D3DX ? "D3DX" : "Assimp",
                                    f.string().c_str());
                        return false;
                    }
            rounds[reader].Add(bench::MillisecondsSince(start));
        }
    }
    // Uses the same 1024 × 1024 unit as kMinBytesPerRound.
    const double megabytes = static_cast<double>(w.bytes) / (1024.0 * 1024.0);
    std::printf("%s: %zu files x %d, %.1f MB per round, %d rounds in alternating order\n", w.name, w.files.size(),
                w.repeats, megabytes, kRounds);
    const char* labels[kReaders] = {"D3DXLoadMeshFromX", "Assimp ReadFile (triangulate)"};
    for (int r = 0; r < kReaders; ++r) {
        bench::PrintRounds(labels[r], rounds[r], "ms per round");
        std::printf("  %-34s %9.1f MB/s at the median, %.1f at best\n", "", megabytes * 1000.0 / rounds[r].Median(),
                    megabytes * 1000.0 / rounds[r].Min());
    }
    // Both readers read the same bytes, so Assimp's time over D3DX's time equals D3DX's speed over
    // Assimp's. For example, 200 ms against 100 ms prints 2.00.
    std::printf("  D3DX speed / Assimp speed: median %.2f, best %.2f (target at least 1.00)\n",
                rounds[Assimp].Median() / rounds[D3DX].Median(), rounds[Assimp].Min() / rounds[D3DX].Min());
    return true;
}

}  // namespace

int main() {
    const fs::path samples = orbel::test::TestDataPath("x");
    const orbel::test::ScratchFolder scratch("orbel-bench-xfile-");
    const fs::path& folder = scratch.Path();
    WriteBinaryGrid(folder / "grid_binary.x", Grid{180});
    if (!WriteTextGrid(folder / "grid_binary.x", folder / "grid_text.x")) {
        std::printf("bench_xfile: the grid could not be written\n");
        return 1;
    }

    Workload workloads[] = {
        {"text samples", {samples / "tiger.x", samples / "test_cube_text.x", samples / "test.x",
                          samples / "kwxport_test_cubewithvcolors.x"}},
        {"binary sample", {samples / "test_cube_binary.x"}},
        {"text grid (180 x 180 vertices)", {folder / "grid_text.x"}},
        {"binary grid (180 x 180 vertices)", {folder / "grid_binary.x"}},
    };
    bool ok = true;
    // One importer serves every workload and every read.
    Assimp::Importer importer;
    for (Workload& w : workloads) {
        Fix(w);
        // `Measure` comes before `&&` so that later workloads still run after one fails.
        ok = Measure(w, importer) && ok;
    }
    return ok ? 0 : 1;
}
