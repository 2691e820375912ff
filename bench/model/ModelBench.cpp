// Saving a large scene and taking undo snapshots of it, beside the fastest
// plain way of writing the same bytes: one buffered stream of 1 MB writes of
// a snapshot's own bytes, each into a new file of the snapshot folder, as
// every snapshot goes to a new file there. The minimum is the figure to
// compare: the medians take in the page cache's write-back of the files
// before, which lands on whichever writer comes next. Prints figures;
// judges nothing.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/PlainFiles.h"
#include "bench/common/Rounds.h"
#include "model/MyOrbelDoc.h"
#include "support/ScratchFolder.h"

namespace {

constexpr int kObjects = 16;
constexpr int kVertices = 65000;
constexpr int kRounds = 7;

void BuildScene(CMyOrbelDoc& doc)
{
    for (int o = 0; o < kObjects; ++o) {
        auto* object = new cObjekt3D;
        object->m_Vertices.SetSize(kVertices);
        for (int v = 0; v < kVertices; ++v) {
            const float f = static_cast<float>(v);
            object->m_Vertices[v] = MeshVertex{f, f * 0.5f, -f, 0.0f, 1.0f, 0.0f, f / kVertices, 0.5f};
        }
        for (int face = 0; face + 2 < kVertices; ++face) {
            object->AddIndex(static_cast<WORD>(face));
            object->AddIndex(static_cast<WORD>(face + 1));
            object->AddIndex(static_cast<WORD>(face + 2));
        }
        doc.AddObject(object);
    }
}

}  // namespace

int main()
{
    const orbel::test::ScratchFolder scratch("orbel-bench-model-");
    const std::filesystem::path& folder = scratch.Path();
    std::filesystem::create_directories(folder / "Temp");

    enum Writer { Snapshot, Save, Plain, kWriters };
    bench::Rounds rounds[kWriters];
    std::uintmax_t bytes = 0;
    {
        CMyOrbelDoc doc;
        doc.m_ProgramDir = scratch.ProgramDirectory().c_str();
        BuildScene(doc);
        doc.SaveUndoState("Move");  // warm-up, and the bytes of one snapshot
        std::vector<char> block;
        if (!bench::PlainRead(folder / "Temp" / "Un1.bin", block)) {
            std::printf("bench_model: the first snapshot could not be read back\n");
            return 1;
        }
        bytes = block.size();

        // The writers take turns in an order that rotates every round, so
        // page-cache write-back left by one lands on each of them alike;
        // every write goes to a new file, as the snapshots do.
        for (int round = 0; round < kRounds; ++round) {
            for (int turn = 0; turn < kWriters; ++turn) {
                const int writer = (round + turn) % kWriters;
                const std::string suffix = std::to_string(round);
                const auto start = bench::Clock::now();
                if (writer == Snapshot) {
                    doc.SaveUndoState("Move");
                } else if (writer == Save) {
                    CFile file((folder / ("scene" + suffix + ".f3D")).string().c_str(),
                               CFile::modeCreate | CFile::modeWrite);
                    CArchive ar(&file, CArchive::store, 4096);
                    doc.Serialize(ar);
                    ar.Close();
                    file.Close();
                } else if (!bench::PlainWrite(folder / "Temp" / ("plain" + suffix + ".bin"), block)) {
                    std::printf("bench_model: the plain write failed\n");
                    return 1;
                }
                rounds[writer].Add(bench::MillisecondsSince(start));
            }
        }
    }  // the document empties Temp

    const double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("scene: %d objects x %d vertices, %.1f MB per file, %d rounds in rotating order\n", kObjects,
                kVertices, megabytes, kRounds);
    const char* labels[kWriters] = {"SaveUndoState", "Serialize", "plain write of a snapshot's bytes"};
    for (int w = 0; w < kWriters; ++w) {
        bench::PrintRounds(labels[w], rounds[w], "ms per file");
        std::printf("  %-34s %9.1f MB/s at the median, %.1f at best\n", "", megabytes * 1000.0 / rounds[w].Median(),
            megabytes * 1000.0 / rounds[w].Min());
    }
    std::printf("SaveUndoState speed / plain write speed: best %.2f, median %.2f (target at least 0.80)\n",
        rounds[Plain].Min() / rounds[Snapshot].Min(), rounds[Plain].Median() / rounds[Snapshot].Median());
    return 0;
}
