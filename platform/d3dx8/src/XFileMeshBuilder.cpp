/*
 * Merges every mesh parsed from a ".x" file into one triangle mesh. BuildMesh first works out each
 * frame's world matrix, then runs one MeshAppender per parsed mesh, in file order. Each appender
 * adds that mesh's materials, then its vertices in world space, then its faces split into
 * triangles. Face attributes are offset by the number of materials already added, so they index
 * the merged material list. A vertex whose corners disagree on the normal is split into copies.
 * MakeFinite then cleans the merged result, and any failure leaves `mesh` empty.
 */
#include "XFileMeshBuilder.h"

#include <d3dx8/Math.h>

#include <cmath>
#include <limits>

namespace orbel::d3dx8::xfile {
namespace {

// Marks a position that no corner has given a normal yet.
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

bool IsIdentity(const D3DXMATRIX& m) {
    for (UINT r = 0; r < 4; ++r)
        for (UINT c = 0; c < 4; ++c)
            if (m(r, c) != (r == c ? 1.0f : 0.0f)) return false;
    return true;
}

// Places one file mesh into the collapsed mesh.
class MeshAppender {
public:
    MeshAppender(const ParsedFile& file, const ParsedMesh& mesh, XMeshData& out)
        : m_File(file), m_Mesh(mesh), m_Out(out) {}

    // Normal corners are read at the same running offset as position corners, so both face lists
    // must match face by face. `materialBase` is taken before this mesh's materials are added, so
    // its face attributes point at them. AppendVertices must run before AppendFaces because it
    // sets m_Base and m_NormalOf.
    bool Append(const D3DXMATRIX* world, bool fileHasMaterials) {
        if (m_Mesh.hasNormals && m_Mesh.normalFaceSizes != m_Mesh.faceSizes) return false;
        SetTransform(world);
        const std::uint32_t materialBase = static_cast<std::uint32_t>(m_Out.materials.size());
        AppendMaterials(fileHasMaterials);
        AppendVertices();
        AppendFaces(materialBase);
        return true;
    }

private:
    void SetTransform(const D3DXMATRIX* world) {
        // A missing or identity matrix leaves m_Transformed false, so positions and normals are
        // copied untouched.
        if (!world || IsIdentity(*world)) return;
        m_World = *world;
        // Normals go through the inverse transpose, so scaling and shearing
        // keep them perpendicular to their surfaces.
        D3DXMATRIX inverse;
        if (D3DXMatrixInverse(&inverse, nullptr, world)) {
            D3DXMatrixTranspose(&m_NormalMatrix, &inverse);
        } else {
            // A singular matrix has no inverse, so normals go through the world matrix itself.
            m_NormalMatrix = *world;
        }
        m_Transformed = true;
    }

    void AppendMaterials(bool fileHasMaterials) {
        if (m_Mesh.hasMaterialList && m_Mesh.materialCount > 0) {
            // Slots the file declared but did not fill become default materials, so the count
            // still matches the declared one.
            for (std::uint32_t i = 0; i < m_Mesh.materialCount; ++i)
                m_Out.materials.push_back(i < m_Mesh.materials.size() ? Resolve(m_Mesh.materials[i]) : XMaterial{});
        } else if (fileHasMaterials) {
            // Without this entry, a mesh with no list of its own would share attribute
            // `materialBase` with the next mesh's first material.
            m_Out.materials.emplace_back();  // this mesh's faces get a plain material of their own
        }
    }

    XMaterial Resolve(const MaterialSlot& slot) const {
        // A reference is looked up by name; an unknown name gives a default material.
        if (!slot.reference) return slot.material;
        const auto found = m_File.namedMaterials.find(slot.target);
        return found != m_File.namedMaterials.end() ? found->second : XMaterial{};
    }

    void AppendVertices() {
        m_Base = static_cast<std::uint32_t>(m_Out.vertices.size());
        // Positions are flat x, y, z triples and texture coordinates flat u, v pairs. A short uv
        // array leaves the later vertices with their default uv.
        const std::size_t count = m_Mesh.positions.size() / 3;
        m_Out.vertices.resize(m_Base + count);
        for (std::size_t i = 0; i < count; ++i) {
            XVertex& v = m_Out.vertices[m_Base + i];
            D3DXVECTOR3 p(m_Mesh.positions[i * 3], m_Mesh.positions[i * 3 + 1], m_Mesh.positions[i * 3 + 2]);
            if (m_Transformed) D3DXVec3TransformCoord(&p, &p, &m_World);
            v.position[0] = p.x;
            v.position[1] = p.y;
            v.position[2] = p.z;
            if (m_Mesh.hasTexCoords && i * 2 + 1 < m_Mesh.uv.size()) {
                v.uv[0] = m_Mesh.uv[i * 2];
                v.uv[1] = m_Mesh.uv[i * 2 + 1];
            }
        }
        // Every position of this mesh starts with no normal chosen.
        m_NormalOf.assign(count, kNone);
    }

    void SetNormal(XVertex& v, std::uint32_t n) const {
        D3DXVECTOR3 normal(m_Mesh.normals[n * 3], m_Mesh.normals[n * 3 + 1], m_Mesh.normals[n * 3 + 2]);
        if (m_Transformed) {
            D3DXVec3TransformNormal(&normal, &normal, &m_NormalMatrix);
            const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
            // The transform can change lengths, so the normal is rescaled to unit length. A zero
            // normal stays zero.
            if (length > 0) normal /= length;
        }
        v.normal[0] = normal.x;
        v.normal[1] = normal.y;
        v.normal[2] = normal.z;
    }

    bool SameNormal(std::uint32_t a, std::uint32_t b) const {
        const float* n = m_Mesh.normals.data();
        return n[a * 3] == n[b * 3] && n[a * 3 + 1] == n[b * 3 + 1] && n[a * 3 + 2] == n[b * 3 + 2];
    }

    // The collapsed vertex for a corner at position p with normal n: the
    // file's vertex while all its corners agree on the normal, else a copy.
    std::uint32_t CornerVertex(std::uint32_t p, std::uint32_t n) {
        // Without normals, every corner maps straight to its file vertex offset by m_Base.
        if (!m_Mesh.hasNormals) return m_Base + p;
        std::uint32_t& first = m_NormalOf[p];
        // The first corner to reach a position writes its normal onto the file's own vertex.
        if (first == kNone) {
            first = n;
            SetNormal(m_Out.vertices[m_Base + p], n);
            return m_Base + p;
        }
        // A different normal index with equal components still reuses the vertex.
        if (first == n || SameNormal(first, n)) return m_Base + p;
        // The key packs the position and normal index, e.g. p = 5 and n = 9 gives 5 << 32 | 9.
        // Each distinct pair is then copied only once.
        const std::uint64_t key = static_cast<std::uint64_t>(p) << 32 | n;
        const auto [entry, added] = m_Split.try_emplace(key, static_cast<std::uint32_t>(m_Out.vertices.size()));
        if (added) {
            XVertex copy = m_Out.vertices[m_Base + p];
            SetNormal(copy, n);
            m_Out.vertices.push_back(copy);
        }
        return entry->second;
    }

    std::uint32_t FaceMaterial(std::size_t face, std::uint32_t materialBase) const {
        // With no material list, every face gets `materialBase`: the plain material added for it,
        // or 0 when the file has none.
        if (!m_Mesh.hasMaterialList || m_Mesh.materialCount == 0) return materialBase;
        const auto& list = m_Mesh.faceMaterials;
        // Lists shorter than the face list hold their last entry for the rest.
        if (list.empty()) return materialBase;
        // For example, a list {2, 1} gives face 4 material `materialBase` + 1.
        return materialBase + (face < list.size() ? list[face] : list.back());
    }

    void AppendFaces(std::uint32_t materialBase) {
        std::size_t corner = 0;
        for (std::size_t face = 0; face < m_Mesh.faceSizes.size(); ++face) {
            const std::uint32_t size = m_Mesh.faceSizes[face];
            // Faces with fewer than three corners produce no triangles, but the corner offset
            // below still moves past them.
            if (size >= 3) {
                const std::uint32_t attribute = FaceMaterial(face, materialBase);
                const auto vertexAt = [&](std::uint32_t k) {
                    return CornerVertex(m_Mesh.corners[corner + k],
                                        m_Mesh.hasNormals ? m_Mesh.normalCorners[corner + k] : 0);
                };
                const std::uint32_t first = vertexAt(0);
                std::uint32_t previous = vertexAt(1);
                // The face is split as a fan from its first corner: a b c d e gives (a,b,c),
                // (a,c,d) and (a,d,e).
                for (std::uint32_t k = 2; k < size; ++k) {
                    const std::uint32_t next = vertexAt(k);
                    m_Out.indices.insert(m_Out.indices.end(), {first, previous, next});
                    m_Out.attributes.push_back(attribute);
                    previous = next;
                }
            }
            corner += size;
        }
    }

    const ParsedFile& m_File;
    const ParsedMesh& m_Mesh;
    XMeshData& m_Out;
    bool m_Transformed = false;
    // m_World and m_NormalMatrix hold values only when m_Transformed is set.
    D3DXMATRIX m_World;
    D3DXMATRIX m_NormalMatrix;
    std::uint32_t m_Base = 0;
    std::vector<std::uint32_t> m_NormalOf;
    // Maps a packed (position, normal index) key to the index of the copy made for it.
    std::unordered_map<std::uint64_t, std::uint32_t> m_Split;
};

bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The unit normal of a triangle, as D3DXComputeNormals turns it; zero for a
// degenerate one.
void FaceNormal(const XMeshData& mesh, std::size_t face, float (&out)[3]) {
    const float* p[3];
    for (int c = 0; c < 3; ++c) p[c] = mesh.vertices[mesh.indices[face * 3 + static_cast<std::size_t>(c)]].position;
    // Edges are taken in double so that large coordinates lose less precision before the cross
    // product.
    const double e1[3] = {double{p[1][0]} - p[0][0], double{p[1][1]} - p[0][1], double{p[1][2]} - p[0][2]};
    const double e2[3] = {double{p[2][0]} - p[0][0], double{p[2][1]} - p[0][1], double{p[2][2]} - p[0][2]};
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A zero-length normal, or a length that overflowed to infinity, yields a zero normal instead
    // of dividing.
    for (int k = 0; k < 3; ++k) out[k] = length > 0 && std::isfinite(length) ? static_cast<float>(n[k] / length) : 0.0f;
}

// Nothing non-finite leaves the reader: a position that is not a number
// (from the file or from its frames) fails the file, a normal that is not
// becomes the normal of the first face using its vertex, a texture
// coordinate 0, a material value 0.
bool MakeFinite(XMeshData& mesh) {
    // Flags the vertices whose normal must be rebuilt from a face.
    std::vector<bool> badNormal(mesh.vertices.size(), false);
    bool anyBadNormal = false;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        XVertex& v = mesh.vertices[i];
        if (!Finite(v.position, 3)) return false;
        for (float& f : v.uv)
            if (!std::isfinite(f)) f = 0;
        if (!Finite(v.normal, 3)) {
            badNormal[i] = true;
            anyBadNormal = true;
            v.normal[0] = v.normal[1] = v.normal[2] = 0;
        }
    }
    if (anyBadNormal) {
        // Only the first face that uses a flagged vertex sets its normal, because the flag is
        // cleared at once. A vertex that no face uses keeps a zero normal.
        for (std::size_t face = 0; face < mesh.FaceCount(); ++face) {
            for (std::size_t c = 0; c < 3; ++c) {
                const std::uint32_t index = mesh.indices[face * 3 + c];
                if (!badNormal[index]) continue;
                FaceNormal(mesh, face, mesh.vertices[index].normal);
                badNormal[index] = false;
            }
        }
    }
    // Every colour channel and the power are checked, and each non-finite value becomes 0.
    for (XMaterial& m : mesh.materials) {
        for (float* f : {&m.diffuse[0], &m.diffuse[1], &m.diffuse[2], &m.diffuse[3], &m.power, &m.specular[0],
                         &m.specular[1], &m.specular[2], &m.emissive[0], &m.emissive[1], &m.emissive[2]})
            if (!std::isfinite(*f)) *f = 0;
    }
    return true;
}

}  // namespace

bool BuildMesh(const ParsedFile& file, XMeshData& mesh) {
    mesh = XMeshData{};
    // A parent's world matrix is read while its child is built, so parents must come before their
    // children in `frames`. The child's local matrix is multiplied on the left of the parent's
    // world matrix.
    std::vector<D3DXMATRIX> world(file.frames.size());
    for (std::size_t i = 0; i < file.frames.size(); ++i) {
        const ParsedFrame& frame = file.frames[i];
        const D3DXMATRIX local(frame.local);
        world[i] = frame.parent >= 0 ? local * world[static_cast<std::size_t>(frame.parent)] : local;
    }
    bool fileHasMaterials = false;
    for (const ParsedMesh& m : file.meshes) {
        // Gathered over all meshes first, so every appender knows whether the merged mesh will
        // carry materials.
        fileHasMaterials |= m.hasMaterialList && m.materialCount > 0;
        mesh.hasNormals |= m.hasNormals;
        mesh.hasTexCoords |= m.hasTexCoords;
    }
    for (const ParsedMesh& m : file.meshes) {
        const D3DXMATRIX* transform = m.frame >= 0 ? &world[static_cast<std::size_t>(m.frame)] : nullptr;
        // A mesh that fails leaves nothing behind: the partly merged result is cleared.
        if (!MeshAppender(file, m, mesh).Append(transform, fileHasMaterials)) {
            mesh = XMeshData{};
            return false;
        }
    }
    if (!MakeFinite(mesh)) {
        mesh = XMeshData{};
        return false;
    }
    return true;
}

}  // namespace orbel::d3dx8::xfile
