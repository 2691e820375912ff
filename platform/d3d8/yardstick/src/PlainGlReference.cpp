/*
 * Draws the benchmark reference with plain OpenGL. Create and CreateObjects first check for the
 * shared context. They then build the common objects: a lit and a flat program, a grid line list
 * and an empty framebuffer. After that they upload each mesh's vertices, triangle indices and edge
 * list into GL buffers. DrawFourViews has BindTarget size, clear and reset the 2 width x 2 height
 * target. It then runs the grid, solid, point and wire passes in each quarter and reads the colour
 * texture back. Binding and destruction both clear the context's owner, so devices re-apply their
 * own state afterwards.
 */
#include <d3d8/PlainGlReference.h>

#include "EdgeList.h"
#include "GlContext.h"

#include <algorithm>

namespace {

// Lights a vertex from the fixed direction (1, 1, -1), normalised. The colour is an ambient 0.02,
// plus the diffuse uniform times the cosine term, plus 0.4 of a Blinn highlight with exponent 30
// about the half vector towards -z. The highlight is added only where the cosine is positive, and
// the sum is clamped to 0..1. Uniform location 0 is the matrix in both programs.
constexpr const char* kLitVertexShader = R"(#version 450 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 0) uniform mat4 worldViewProjection;
layout(location = 1) uniform vec3 diffuse;
out vec4 color;
void main() {
    gl_Position = worldViewProjection * vec4(position, 1.0);
    vec3 L = normalize(vec3(1.0, 1.0, -1.0));
    float d = max(dot(normal, L), 0.0);
    vec3 H = normalize(L + vec3(0.0, 0.0, -1.0));
    float s = d > 0.0 ? pow(max(dot(normal, H), 0.0), 30.0) : 0.0;
    color = vec4(clamp(vec3(0.02) + diffuse * d + vec3(0.4) * s, 0.0, 1.0), 1.0);
}
)";

// The colour comes from attribute 2. The grid supplies it per vertex, while meshes get it as a
// constant generic value set before their draws.
constexpr const char* kFlatVertexShader = R"(#version 450 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec4 flatColor;
layout(location = 0) uniform mat4 worldViewProjection;
out vec4 color;
void main() {
    gl_Position = worldViewProjection * vec4(position, 1.0);
    gl_PointSize = 2.0;
    color = flatColor;
}
)";

constexpr const char* kFragmentShader = R"(#version 450 core
in vec4 color;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = color; }
)";

GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The shaders are deleted right after linking; GL only flags attached shaders for deletion, so the
// program keeps working.
GLuint Link(const char* vertexSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource), fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

// 24 bytes per vertex, matching the grid array's offsets 0 (position) and 12 (colour).
struct LineVertex {
    float x, y, z, r, g, b;
};

// The grid's cells as unit-square outlines and the axes as unit segments,
// all in one line list, as the views place them before turning.
std::vector<LineVertex> GridLines() {
    std::vector<LineVertex> lines;
    const float grey = 150.0f / 255.0f;
    // Each of the 400 cells adds its four sides as 8 vertices, for 3200 in all. Sides shared by
    // neighbouring cells are drawn twice. For example, i = 0 and j = 0 give the cell x -10..-9, z
    // -10..-9 at y = 0.
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            const float x = static_cast<float>(j - 10), z = static_cast<float>(i - 10);
            const float corners[5][2] = {{x, z}, {x + 1, z}, {x + 1, z + 1}, {x, z + 1}, {x, z}};
            for (int k = 0; k < 4; ++k) {
                lines.push_back({corners[k][0], 0, corners[k][1], grey, grey, grey});
                lines.push_back({corners[k + 1][0], 0, corners[k + 1][1], grey, grey, grey});
            }
        }
    // Both axes are built from 20 black unit segments, adding 80 vertices. For example, k = 0
    // gives (-10,0,0)-(-9,0,0) and (0,0,-10)-(0,0,-9).
    for (int k = 0; k < 20; ++k) {
        const float s = static_cast<float>(k - 10);
        lines.insert(lines.end(), {{s, 0, 0, 0, 0, 0}, {s + 1, 0, 0, 0, 0, 0}, {0, 0, s, 0, 0, 0}, {0, 0, s + 1, 0, 0, 0}});
    }
    return lines;
}

// One mesh in GL buffers: its triangles, and its edges once each as lines.
struct MeshBuffers {
    GLuint meshArray = 0, edgeArray = 0;
    GLuint vertexBuffer = 0, indexBuffer = 0, edgeBuffer = 0;
    GLsizei vertexCount = 0, indexCount = 0, edgeIndexCount = 0;
    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float colour[3] = {0.8f, 0.6f, 0.4f};           // lit
    float flat[3] = {0.0f, 0.0f, 150.0f / 255.0f};  // points and edges
};

MeshBuffers MakeMeshBuffers(const float* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                            std::size_t indexCount) {
    MeshBuffers m;
    glCreateBuffers(1, &m.vertexBuffer);
    // The stride is 8 floats (32 bytes), but only the position and normal are read. Indices take 2
    // bytes each.
    glNamedBufferStorage(m.vertexBuffer, static_cast<GLsizeiptr>(vertexCount * 8 * sizeof(float)), vertices, 0);
    glCreateBuffers(1, &m.indexBuffer);
    glNamedBufferStorage(m.indexBuffer, static_cast<GLsizeiptr>(indexCount * 2), indices, 0);
    const std::vector<std::uint16_t> edges = orbel::d3d8::BuildEdgeList(indices, indexCount);
    glCreateBuffers(1, &m.edgeBuffer);
    glNamedBufferStorage(m.edgeBuffer, static_cast<GLsizeiptr>(edges.size() * 2 + 2), edges.data(), 0);
    // Both arrays read the same vertex buffer with the same layout and differ only in their
    // element buffer. The points pass draws meshArray without indices.
    for (GLuint* array : {&m.meshArray, &m.edgeArray}) {
        glCreateVertexArrays(1, array);
        glVertexArrayVertexBuffer(*array, 0, m.vertexBuffer, 0, 32);
        for (GLuint location : {0u, 1u}) {
            glEnableVertexArrayAttrib(*array, location);
            // location * 12 puts the position at byte 0 and the normal at byte 12.
            glVertexArrayAttribFormat(*array, location, 3, GL_FLOAT, GL_FALSE, location * 12);
            glVertexArrayAttribBinding(*array, location, 0);
        }
    }
    glVertexArrayElementBuffer(m.meshArray, m.indexBuffer);
    glVertexArrayElementBuffer(m.edgeArray, m.edgeBuffer);
    m.vertexCount = static_cast<GLsizei>(vertexCount);
    m.indexCount = static_cast<GLsizei>(indexCount);
    m.edgeIndexCount = static_cast<GLsizei>(edges.size());
    return m;
}

void DeleteMeshBuffers(MeshBuffers& m) {
    // glDelete takes the names by value, so deleting loop copies frees the real objects.
    for (GLuint array : {m.meshArray, m.edgeArray}) glDeleteVertexArrays(1, &array);
    for (GLuint buffer : {m.vertexBuffer, m.indexBuffer, m.edgeBuffer}) glDeleteBuffers(1, &buffer);
}

// Row vectors: a then b.
void Multiply(const float a[16], const float b[16], float out[16]) {
    // Each output row r is row r of a times b. Because vectors are rows, the result applies a
    // first. For example, an identity a gives out equal to b.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[4 * r + c] =
                a[4 * r] * b[c] + a[4 * r + 1] * b[4 + c] + a[4 * r + 2] * b[8 + c] + a[4 * r + 3] * b[12 + c];
}

}  // namespace

struct PlainGlReference::Objects {
    GLuint litProgram = 0, flatProgram = 0;
    GLuint gridArray = 0, gridBuffer = 0;
    // color and depth stay 0 until the first BindTarget allocates them.
    GLuint framebuffer = 0, color = 0, depth = 0;
    GLsizei gridVertexCount = 0;
    std::vector<MeshBuffers> meshes;
    // One mesh placed at the origin draws with the camera alone.
    bool placed = false;
    // The quarter size the attachments were last allocated for, or 0 before any draw.
    int width = 0, height = 0;
};

std::unique_ptr<PlainGlReference::Objects> PlainGlReference::MakeCommonObjects() {
    auto o = std::make_unique<Objects>();
    o->litProgram = Link(kLitVertexShader);
    o->flatProgram = Link(kFlatVertexShader);
    const std::vector<LineVertex> grid = GridLines();
    glCreateBuffers(1, &o->gridBuffer);
    glNamedBufferStorage(o->gridBuffer, static_cast<GLsizeiptr>(grid.size() * sizeof(LineVertex)), grid.data(), 0);
    glCreateVertexArrays(1, &o->gridArray);
    glVertexArrayVertexBuffer(o->gridArray, 0, o->gridBuffer, 0, sizeof(LineVertex));
    for (GLuint location : {0u, 2u}) {
        glEnableVertexArrayAttrib(o->gridArray, location);
        glVertexArrayAttribFormat(o->gridArray, location, 3, GL_FLOAT, GL_FALSE, location == 0 ? 0 : 12);
        glVertexArrayAttribBinding(o->gridArray, location, 0);
    }
    o->gridVertexCount = static_cast<GLsizei>(grid.size());
    // The framebuffer gets no attachments here; BindTarget adds them once it knows the size.
    glCreateFramebuffers(1, &o->framebuffer);
    return o;
}

std::unique_ptr<PlainGlReference> PlainGlReference::Create(const float* vertices, std::size_t vertexCount,
                                                           const std::uint16_t* indices, std::size_t indexCount) {
    // Without the shared context, no GL call is made.
    if (!orbel::d3d8::GlContext::Get()) return nullptr;
    std::unique_ptr<PlainGlReference> reference(new PlainGlReference());
    reference->m_Gl = MakeCommonObjects();
    reference->m_Gl->meshes.push_back(MakeMeshBuffers(vertices, vertexCount, indices, indexCount));
    return reference;
}

std::unique_ptr<PlainGlReference> PlainGlReference::CreateObjects(const std::vector<Object>& objects) {
    if (!orbel::d3d8::GlContext::Get()) return nullptr;
    std::unique_ptr<PlainGlReference> reference(new PlainGlReference());
    reference->m_Gl = MakeCommonObjects();
    // Each mesh's world matrix is multiplied in front of the camera per draw.
    reference->m_Gl->placed = true;
    for (const Object& object : objects) {
        MeshBuffers m = MakeMeshBuffers(object.vertices, object.vertexCount, object.indices, object.indexCount);
        std::copy(object.world, object.world + 16, m.world);
        std::copy(object.colour, object.colour + 3, m.colour);
        // The object's colour replaces both the default lit colour and the default dark blue used
        // for its points and edges.
        std::copy(object.colour, object.colour + 3, m.flat);
        reference->m_Gl->meshes.push_back(m);
    }
    return reference;
}

PlainGlReference::~PlainGlReference() {
    // Both factories set m_Gl before returning an instance. GL ignores the zero names of a colour
    // or depth target that was never allocated.
    Objects& o = *m_Gl;
    glDeleteFramebuffers(1, &o.framebuffer);
    glDeleteTextures(1, &o.color);
    glDeleteRenderbuffers(1, &o.depth);
    for (MeshBuffers& m : o.meshes) DeleteMeshBuffers(m);
    glDeleteVertexArrays(1, &o.gridArray);
    glDeleteBuffers(1, &o.gridBuffer);
    glDeleteProgram(o.litProgram);
    glDeleteProgram(o.flatProgram);
    orbel::d3d8::GlContext::Get()->owner = nullptr;
}

void PlainGlReference::BindTarget(int width, int height) {
    Objects& o = *m_Gl;
    // Devices re-apply all their state after this.
    orbel::d3d8::GlContext::Get()->owner = nullptr;
    // The target is reallocated only when the size changes. For example, 320 x 240 gives a 640 x
    // 480 RGBA8 texture with a 16-bit depth buffer, and later calls at that size reuse it.
    if (o.width != width || o.height != height) {
        glDeleteTextures(1, &o.color);
        glDeleteRenderbuffers(1, &o.depth);
        glCreateTextures(GL_TEXTURE_2D, 1, &o.color);
        glTextureStorage2D(o.color, 1, GL_RGBA8, 2 * width, 2 * height);
        glCreateRenderbuffers(1, &o.depth);
        glNamedRenderbufferStorage(o.depth, GL_DEPTH_COMPONENT16, 2 * width, 2 * height);
        glNamedFramebufferTexture(o.framebuffer, GL_COLOR_ATTACHMENT0, o.color, 0);
        glNamedFramebufferRenderbuffer(o.framebuffer, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, o.depth);
        o.width = width;
        o.height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, o.framebuffer);
    // This resets the state a device may have left behind, so the clear and draws reach every
    // pixel unmasked, unculled and filled.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.745f, 0.745f, 0.745f, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets edges and points at the same depth as the triangles draw over them.
    glDepthFunc(GL_LEQUAL);
}

void PlainGlReference::ReadBack(int width, int height, std::vector<std::uint8_t>& bgra) {
    // Four quarters of 4 bytes per pixel. For example, 320 x 240 gives 640 x 480 x 4 = 1,228,800
    // bytes.
    const std::size_t size = static_cast<std::size_t>(4 * width) * static_cast<std::size_t>(height) * 4;
    bgra.resize(size);
    // Rows come back in GL's order, bottom row of the framebuffer first.
    glGetTextureImage(m_Gl->color, 0, GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(size), bgra.data());
}

void PlainGlReference::DrawFourViews(const float worldViewProjection[16], int width, int height,
                                     std::vector<std::uint8_t>& bgra) {
    const float* const scene[4] = {worldViewProjection, worldViewProjection, worldViewProjection,
                                   worldViewProjection};
    // Only the lit triangles are drawn here, so the grid matrices passed below are never read.
    Passes solidOnly;
    solidOnly.grid = solidOnly.wire = solidOnly.points = false;
    DrawFourViews(scene, scene, solidOnly, width, height, bgra);
}

void PlainGlReference::DrawFourViews(const float* const scene[4], const float* const grid[4], const Passes& passes,
                                     int width, int height, std::vector<std::uint8_t>& bgra) {
    Objects& o = *m_Gl;
    BindTarget(width, height);
    for (int view = 0; view < 4; ++view) {
        // In GL window coordinates with the origin at the lower left, views 0 and 1 fill the
        // bottom row and views 2 and 3 the top row.
        glViewport((view % 2) * width, (view / 2) * height, width, height);
        if (passes.grid) {
            glUseProgram(o.flatProgram);
            // Row-vector matrices are uploaded untransposed. GLSL reads them column-major, so
            // matrix * vector in the shader equals p x M.
            glProgramUniformMatrix4fv(o.flatProgram, 0, 1, GL_FALSE, grid[view]);
            glBindVertexArray(o.gridArray);
            glDrawArrays(GL_LINES, 0, o.gridVertexCount);
        }
        // Per mesh, as a view draws per object: the placed camera and the
        // colour set, then the draw.
        float placedCamera[16];
        // Returns a pointer into placedCamera, which the next call overwrites. Each result is
        // passed to glProgramUniformMatrix4fv, which copies the values, before the next call.
        auto camera = [&](const MeshBuffers& m) {
            if (!o.placed) return scene[view];
            Multiply(m.world, scene[view], placedCamera);
            return static_cast<const float*>(placedCamera);
        };
        if (passes.solid) {
            glUseProgram(o.litProgram);
            for (const MeshBuffers& m : o.meshes) {
                glProgramUniformMatrix4fv(o.litProgram, 0, 1, GL_FALSE, camera(m));
                glProgramUniform3fv(o.litProgram, 1, 1, m.colour);
                glBindVertexArray(m.meshArray);
                glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr);
            }
        }
        if (passes.wire || passes.points) {
            glUseProgram(o.flatProgram);
            for (const MeshBuffers& m : o.meshes) {
                glProgramUniformMatrix4fv(o.flatProgram, 0, 1, GL_FALSE, camera(m));
                // The mesh arrays leave attribute 2 disabled, so this constant is the colour the
                // flat program sees.
                glVertexAttrib4f(2, m.flat[0], m.flat[1], m.flat[2], 1.0f);
                if (passes.points) {
                    glBindVertexArray(m.meshArray);
                    // Every vertex in the buffer becomes a point, including vertices no index
                    // refers to.
                    glDrawArrays(GL_POINTS, 0, m.vertexCount);
                }
                if (passes.wire) {
                    glBindVertexArray(m.edgeArray);
                    glDrawElements(GL_LINES, m.edgeIndexCount, GL_UNSIGNED_SHORT, nullptr);
                }
            }
        }
    }
    // The generic colour goes back to GL's default for the devices.
    glVertexAttrib4f(2, 0.0f, 0.0f, 0.0f, 1.0f);
    // Reading the texture back after the draws is what makes the benchmark time include finishing
    // them.
    ReadBack(width, height, bgra);
}
