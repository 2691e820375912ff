// Clearing and drawing: Direct3D's fixed-function state turned into GL state,
// a program from the cache and the uniform block.
#include "Device.h"

#include <d3d8/ComObject.h>
#include "Matrix.h"
#include "PresentReadBacks.h"
#include "Resources.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace orbel::d3d8 {
namespace {

// With row 0 at the top (clip control upper-left) GL keeps the facing of the
// image as seen, so a clockwise triangle on screen is clockwise for GL.
constexpr GLenum kClockwiseOnScreen = GL_CW;
constexpr GLenum kCounterClockwiseOnScreen = GL_CCW;

// Maps a Direct3D comparison to the GL depth function; any value outside the listed ones,
// D3DCMP_ALWAYS included, gives GL_ALWAYS, so depth testing passes instead of failing.
GLenum CompareFunction(DWORD func) {
    switch (func) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// Maps a Direct3D blend factor to GL; an unlisted factor becomes GL_ONE, so an unknown source or
// destination factor keeps that side of the blend at full weight.
GLenum BlendFactor(DWORD blend) {
    switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

// Chooses the GL blend equation from D3DRS_BLENDOP; any value other than the four listed gives
// plain addition.
GLenum BlendEquation(DWORD op) {
    switch (op) {
    case 2: return GL_FUNC_SUBTRACT;
    case 3: return GL_FUNC_REVERSE_SUBTRACT;
    case 4: return GL_MIN;
    case 5: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// Maps a Direct3D texture address mode to a GL wrap mode; wrap and any unlisted mode repeat.
GLenum AddressMode(DWORD mode) {
    switch (mode) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

// Splits a packed D3DCOLOR (alpha in the top byte, then red, green, blue) into 0..1 floats in RGBA
// order, e.g. 0x80FF0000 gives 1, 0, 0 and alpha 128/255 ≈ 0.502.
void ColorToFloats(D3DCOLOR color, float out[4]) {
    out[0] = static_cast<float>((color >> 16) & 0xFFu) / 255.0f;
    out[1] = static_cast<float>((color >> 8) & 0xFFu) / 255.0f;
    out[2] = static_cast<float>(color & 0xFFu) / 255.0f;
    out[3] = static_cast<float>((color >> 24) & 0xFFu) / 255.0f;
}

void CopyColor(const D3DCOLORVALUE& color, float out[4]) {
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    out[3] = color.a;
}

// Normals go through the inverse transpose of the upper 3x3 of world-view.
// A singular matrix leaves normals untouched rather than producing NaNs.
D3DMATRIX NormalMatrix(const D3DMATRIX& m) {
    // The nine upper-left entries only: translation and the fourth column play no part in how
    // normals turn.
    const float a = m._11, b = m._12, c = m._13;
    const float d = m._21, e = m._22, f = m._23;
    const float g = m._31, h = m._32, i = m._33;
    // First-row cofactors, reused both for the determinant and as the first row of the result.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    D3DMATRIX r{};
    r._44 = 1.0f;
    // Near-zero and non-finite determinants take the fallback: the matrix itself with translation
    // and projection terms zeroed, so normals are still turned, just not corrected for scaling.
    if (std::fabs(det) < 1e-30f || !std::isfinite(det)) {
        r = m;
        r._14 = r._24 = r._34 = r._41 = r._42 = r._43 = 0.0f;
        r._44 = 1.0f;
        return r;
    }
    const float inv = 1.0f / det;
    // Inverse transpose = cofactor matrix / det.
    r._11 = A * inv;
    // Each entry is a cofactor over the determinant; for a uniform scale of 2 the determinant is
    // 8, the cofactor of _11 is 4, and r._11 comes out 0.5, undoing the scale for normals.
    r._12 = B * inv;
    r._13 = C * inv;
    r._21 = -(b * i - c * h) * inv;
    r._22 = (a * i - c * g) * inv;
    r._23 = -(a * h - b * g) * inv;
    r._31 = (b * f - c * e) * inv;
    r._32 = -(a * f - c * d) * inv;
    r._33 = (a * e - b * d) * inv;
    return r;
}

// Row-vector times matrix with the fourth row as translation, the Direct3D convention; used to
// carry light positions into view space.
void TransformPoint(const D3DVECTOR& p, const D3DMATRIX& m, float out[3]) {
    for (int j = 0; j < 3; ++j) out[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + m.m[3][j];
}

// As TransformPoint but without the fourth row, so light directions are turned and never moved.
void TransformDirection(const D3DVECTOR& v, const D3DMATRIX& m, float out[3]) {
    for (int j = 0; j < 3; ++j) out[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j];
}

// E.g. COLORVERTEX on and DIFFUSEMATERIALSOURCE D3DMCS_COLOR1 takes the vertex diffuse only if the
// FVF has one; D3DMCS_MATERIAL, COLORVERTEX off or a missing colour all give the material.
ColorSource ResolveSource(DWORD state, bool colorVertex, bool hasDiffuse, bool hasSpecular) {
    // A vertex colour the vertices do not have falls back to the material.
    if (colorVertex && state == D3DMCS_COLOR1 && hasDiffuse) return ColorSource::VertexDiffuse;
    if (colorVertex && state == D3DMCS_COLOR2 && hasSpecular) return ColorSource::VertexSpecular;
    return ColorSource::Material;
}

// The alpha test of a fragment alpha against the reference, both 0..255.
bool AlphaTestPasses(DWORD func, DWORD alpha, DWORD reference) {
    // Runs on the CPU for the textured-less case in PrepareDraw, where every fragment's alpha is
    // known to be 255; unknown functions pass.
    switch (func) {
    case D3DCMP_NEVER: return false;
    case D3DCMP_LESS: return alpha < reference;
    case D3DCMP_EQUAL: return alpha == reference;
    case D3DCMP_LESSEQUAL: return alpha <= reference;
    case D3DCMP_GREATER: return alpha > reference;
    case D3DCMP_NOTEQUAL: return alpha != reference;
    case D3DCMP_GREATEREQUAL: return alpha >= reference;
    default: return true;
    }
}

// Smaller triangle lists are drawn as they come: the look-up would cost
// more than the lines it saves.
constexpr UINT kMinEdgeListTriangles = 16;

// GL_POINTS is 0, so an unknown type is told apart by this value instead.
constexpr GLenum kNoPrimitive = 0xFFFFFFFFu;

// Only the six Direct3D primitive types map; the caller treats kNoPrimitive as D3DERR_INVALIDCALL.
GLenum PrimitiveMode(D3DPRIMITIVETYPE type) {
    switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST: return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return kNoPrimitive;
    }
}

// Vertices a primitive count covers; 0 for an unknown type.
std::uint64_t VertexCount(D3DPRIMITIVETYPE type, UINT primitives) {
    // Counted in 64 bits so 3 * n for a triangle list cannot wrap; e.g. 10 strip primitives need
    // 12 vertices, 10 list triangles 30.
    const std::uint64_t n = primitives;
    switch (type) {
    case D3DPT_POINTLIST: return n;
    case D3DPT_LINELIST: return 2 * n;
    case D3DPT_LINESTRIP: return n + 1;
    case D3DPT_TRIANGLELIST: return 3 * n;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return n + 2;
    default: return 0;
    }
}

// Scans all `count` indices for their lowest and highest and checks both against [first, end);
// e.g. 16-bit indices {3, 7, 5} with first 2 and end 8 pass, while an index of 8 fails.
template <class Index>
bool IndicesWithin(const void* data, std::uint64_t count, std::uint64_t first, std::uint64_t end) {
    const Index* indices = static_cast<const Index*>(data);
    Index low = std::numeric_limits<Index>::max(), high = 0;
    for (std::uint64_t k = 0; k < count; ++k) {
        low = std::min(low, indices[k]);
        high = std::max(high, indices[k]);
    }
    return low >= first && high < end;
}

}  // namespace

void Device::BindFramebuffer() {
    // The GL context can be shared between devices; when another device drew last, every binding
    // and cached state this device assumes is re-established and marked dirty before use.
    if (m_Gl->owner != this) {
        m_Gl->owner = this;
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glBindVertexArray(m_VertexArray);
        // Re-binding of the uniform block is forced by the next PrepareDraw through this flag.
        m_UniformsDirty = true;
        glBindSampler(0, m_Sampler);
        m_BoundProgram = 0;
        glUseProgram(0);
        InvalidateGlBindings();
        m_FixedStateDirty = true;
    }
    // Attachments are only redone when the render target or depth surface has changed.
    if (m_TargetsDirty) AttachTargets();
    // What was presented from the target is read back before it changes.
    if (m_RenderTarget) LandReadBacksOf(m_RenderTarget->Name());
}

void Device::AttachTargets() {
    m_TargetsDirty = false;
    // Mip level 0 of the render target's texture is attached; a null target detaches the colour
    // attachment.
    glNamedFramebufferTexture(m_Framebuffer, GL_COLOR_ATTACHMENT0, m_RenderTarget ? m_RenderTarget->Name() : 0, 0);
    // Clears both depth and stencil first, so a depth-only surface replacing a depth-stencil one
    // leaves no stale stencil attachment behind.
    glNamedFramebufferRenderbuffer(m_Framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (m_DepthStencil) {
        const GLenum attachment = m_DepthStencil->HasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glNamedFramebufferRenderbuffer(m_Framebuffer, attachment, GL_RENDERBUFFER, m_DepthStencil->Name());
    }
    // The colour mask depends on the target's format and depth testing on whether a depth surface
    // exists, so fixed state must be reapplied.
    m_FixedStateDirty = true;
}

void Device::ApplyFixedState() {
    m_FixedStateDirty = false;
    const auto& rs = m_RenderStates;
    // Viewport and depth range come straight from the stored D3DVIEWPORT8; Clear turns the scissor
    // test on, so it is switched off again here.
    glViewport(static_cast<GLint>(m_Viewport.X), static_cast<GLint>(m_Viewport.Y),
               static_cast<GLsizei>(m_Viewport.Width), static_cast<GLsizei>(m_Viewport.Height));
    glDepthRangef(m_Viewport.MinZ, m_Viewport.MaxZ);
    glDisable(GL_SCISSOR_TEST);

    // Depth testing needs both the state and an attached depth surface; without either, depth
    // writes are masked too.
    if (rs[D3DRS_ZENABLE] != D3DZB_FALSE && m_DepthStencil) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareFunction(rs[D3DRS_ZFUNC]));
        glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }

    switch (rs[D3DRS_CULLMODE]) {
    // D3DCULL_CW removes clockwise triangles: making counter-clockwise the front face and culling
    // back faces does that.
    case D3DCULL_CW:
        glEnable(GL_CULL_FACE);
        glFrontFace(kCounterClockwiseOnScreen);
        glCullFace(GL_BACK);
        break;
    case D3DCULL_CCW:
        glEnable(GL_CULL_FACE);
        glFrontFace(kClockwiseOnScreen);
        glCullFace(GL_BACK);
        break;
    default:
        glDisable(GL_CULL_FACE);
        break;
    }

    switch (rs[D3DRS_FILLMODE]) {
    case D3DFILL_POINT: glPolygonMode(GL_FRONT_AND_BACK, GL_POINT); break;
    case D3DFILL_WIREFRAME: glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); break;
    default: glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); break;
    }

    // Blending is set only while enabled, so factor and equation states are picked up the next
    // time fixed state is applied after enabling.
    if (rs[D3DRS_ALPHABLENDENABLE]) {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactor(rs[D3DRS_SRCBLEND]), BlendFactor(rs[D3DRS_DESTBLEND]));
        glBlendEquation(BlendEquation(rs[D3DRS_BLENDOP]));
    } else {
        glDisable(GL_BLEND);
    }

    // Targets without alpha keep it at one, so presented images are opaque.
    const DWORD mask = rs[D3DRS_COLORWRITEENABLE];
    // Only an A8R8G8B8 target may have alpha written, whatever COLORWRITEENABLE says.
    const bool alphaTarget = m_RenderTarget && m_RenderTarget->Format() == D3DFMT_A8R8G8B8;
    // COLORWRITEENABLE bits 0..3 select red, green, blue and alpha in turn.
    glColorMask((mask & 1u) != 0, (mask & 2u) != 0, (mask & 4u) != 0, alphaTarget && (mask & 8u) != 0);
}

void Device::UploadUniforms() {
    m_UniformsDirty = false;
    FixedFunctionUniforms u{};
    D3DMATRIX world, view, projection;
    // Transforms are read through GetTransform, so an unset transform yields whatever GetTransform
    // reports for it.
    GetTransform(D3DTS_WORLD, &world);
    GetTransform(D3DTS_VIEW, &view);
    GetTransform(D3DTS_PROJECTION, &projection);
    // Row-vector convention: world first, then view, then projection.
    const D3DMATRIX worldView = MultiplyMatrices(world, view);
    const D3DMATRIX worldViewProjection = MultiplyMatrices(worldView, projection);
    const D3DMATRIX normal = NormalMatrix(worldView);
    std::memcpy(u.worldViewProjection, worldViewProjection.m, sizeof u.worldViewProjection);
    std::memcpy(u.worldView, worldView.m, sizeof u.worldView);
    std::memcpy(u.normalMatrix, normal.m, sizeof u.normalMatrix);
    CopyColor(m_Material.Diffuse, u.materialDiffuse);
    CopyColor(m_Material.Ambient, u.materialAmbient);
    CopyColor(m_Material.Specular, u.materialSpecular);
    CopyColor(m_Material.Emissive, u.materialEmissive);
    ColorToFloats(m_RenderStates[D3DRS_AMBIENT], u.globalAmbient);

    // Point sizes are floats stored bit for bit in the DWORD render states.
    float pointSize = std::bit_cast<float>(m_RenderStates[D3DRS_POINTSIZE]);
    const float pointMax = std::bit_cast<float>(m_RenderStates[D3DRS_POINTSIZE_MAX]);
    // Also catches NaN, since the comparison fails; e.g. a size of 0 becomes 1, and size 8 with a
    // maximum of 4 becomes 4; a maximum below 1 is not applied.
    if (!(pointSize >= 1.0f)) pointSize = 1.0f;
    if (pointMax >= 1.0f && pointSize > pointMax) pointSize = pointMax;
    u.params[0] = m_Material.Power;
    u.params[1] = pointSize;
    // The alpha reference is kept on the same 0..255 scale as the render state's low byte.
    u.params[2] = static_cast<float>(m_RenderStates[D3DRS_ALPHAREF] & 0xFFu);

    // A zero-sized viewport is treated as one pixel so the divisions below stay finite.
    const float width = static_cast<float>(std::max<DWORD>(m_Viewport.Width, 1));
    const float height = static_cast<float>(std::max<DWORD>(m_Viewport.Height, 1));
    // Direct3D samples pixels at integer coordinates, GL at half-integers.
    // Stopping a hair short of half a pixel makes edges through pixel
    // centres fall the way Direct3D's top-left rule has them.
    constexpr float kShift = 0.5f - 1.0f / 128.0f;
    // In normalised coordinates a pixel is 2/width wide; with width 640 the shift is 2 × 0.4921875
    // / 640 ≈ 0.00154, just under half of one pixel's 0.003125.
    u.pixelOffset[0] = 2.0f * kShift / width;
    u.pixelOffset[1] = -2.0f * kShift / height;

    int count = 0;
    // std::map walks lights by ascending index, so when more than kMaxLights are enabled, the
    // lowest-indexed ones are uploaded and the rest skipped.
    for (const auto& [index, slot] : m_Lights) {
        if (!slot.enabled || count == kMaxLights) continue;
        const D3DLIGHT8& light = slot.light;
        CopyColor(light.Diffuse, u.lightDiffuse[count]);
        CopyColor(light.Specular, u.lightSpecular[count]);
        CopyColor(light.Ambient, u.lightAmbient[count]);
        // Light positions and directions go into view space, where lighting is done; the fourth
        // component of the position carries the light type.
        TransformPoint(light.Position, view, u.lightPosition[count]);
        u.lightPosition[count][3] = static_cast<float>(light.Type);
        float direction[3];
        TransformDirection(light.Direction, view, direction);
        const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                       direction[2] * direction[2]);
        // Stored negated and unit length; a zero-length direction is left as zeros.
        for (int k = 0; k < 3; ++k) u.lightDirection[count][k] = length > 0.0f ? -direction[k] / length : 0.0f;
        // A range of zero or less is uploaded as a value near the float maximum, so such a light
        // is never cut off by distance.
        u.lightDirection[count][3] = light.Range > 0.0f ? light.Range : 3.4e38f;
        u.lightAttenuation[count][0] = light.Attenuation0;
        u.lightAttenuation[count][1] = light.Attenuation1;
        u.lightAttenuation[count][2] = light.Attenuation2;
        ++count;
    }
    u.params[3] = static_cast<float>(count);
    // These two results feed the program key in PrepareDraw, so it must run after uniforms are
    // uploaded.
    m_EnabledLights = static_cast<std::uint32_t>(count);
    m_DirectionalOnly = true;
    int seen = 0;
    // Walks the same lights in the same order with the same cap as the upload loop, so the flag
    // covers exactly the uploaded lights.
    for (const auto& [index, slot] : m_Lights) {
        if (!slot.enabled || seen == kMaxLights) continue;
        ++seen;
        if (slot.light.Type != D3DLIGHT_DIRECTIONAL) m_DirectionalOnly = false;
    }
    // Each set of uniforms goes to fresh space in the stream ring: updating
    // one buffer between draws would wait for the draws still reading it.
    std::size_t offset = 0;
    // On allocation failure the uniform block stays bound to its old range and the lap is not
    // recorded, so the next draw tries again.
    unsigned char* target = stream_ring_->Allocate(sizeof u, offset, m_UniformAlignment);
    if (!target) return;
    // Recording the lap lets PrepareDraw notice when the ring has wrapped since, and upload
    // afresh.
    m_UniformLap = stream_ring_->Lap();
    std::memcpy(target, &u, sizeof u);
    glBindBufferRange(GL_UNIFORM_BUFFER, 0, stream_ring_->Name(), static_cast<GLintptr>(offset), sizeof u);
}

bool Device::PrepareDraw(const FvfLayout& layout, GLenum mode) {
    // Drawing needs a render target and a vertex format the parser accepted; both failures surface
    // to the caller as D3DERR_INVALIDCALL.
    if (!m_RenderTarget || !layout.valid) return false;
    // The order matters: binding may mark fixed state and uniforms dirty, and uniform upload fills
    // in the light count read into the key below.
    BindFramebuffer();
    if (m_FixedStateDirty) ApplyFixedState();
    // A new lap means the space holding the last uniforms may have been reused, so they are
    // written again even when unchanged.
    if (m_UniformsDirty || m_UniformLap != stream_ring_->Lap()) UploadUniforms();
    if (stream_ring_->Name() != m_StreamRingName) {
        // The ring grew into a new buffer; the old name may come back.
        m_StreamRingName = stream_ring_->Name();
        InvalidateGlBindings();
    }

    const auto& rs = m_RenderStates;
    Texture* texture = m_Textures[0];
    // Only stage 0 is used; a texture there counts only while its colour operation is enabled.
    const bool textured = texture && m_StageStates[0][D3DTSS_COLOROP] != D3DTOP_DISABLE;
    FixedFunctionKey key;
    key.hasNormal = layout.normal >= 0;
    key.hasDiffuse = layout.diffuse >= 0;
    key.hasSpecular = layout.specular >= 0;
    key.hasTexCoord = layout.texCoord0 >= 0;
    key.lighting = rs[D3DRS_LIGHTING] != FALSE;
    key.specularEnable = rs[D3DRS_SPECULARENABLE] != FALSE;
    key.localViewer = rs[D3DRS_LOCALVIEWER] != FALSE;
    key.normalizeNormals = rs[D3DRS_NORMALIZENORMALS] != FALSE;
    const bool colorVertex = rs[D3DRS_COLORVERTEX] != FALSE;
    key.diffuseSource = ResolveSource(rs[D3DRS_DIFFUSEMATERIALSOURCE], colorVertex, key.hasDiffuse, key.hasSpecular);
    key.ambientSource = ResolveSource(rs[D3DRS_AMBIENTMATERIALSOURCE], colorVertex, key.hasDiffuse, key.hasSpecular);
    key.specularSource =
        ResolveSource(rs[D3DRS_SPECULARMATERIALSOURCE], colorVertex, key.hasDiffuse, key.hasSpecular);
    key.emissiveSource =
        ResolveSource(rs[D3DRS_EMISSIVEMATERIALSOURCE], colorVertex, key.hasDiffuse, key.hasSpecular);
    key.textured = textured;
    key.flatShading = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT;
    // The light count is part of the program, so enabling or disabling a light can change which
    // program is chosen.
    key.lightCount = key.lighting ? m_EnabledLights : 0;
    key.directionalOnly = m_DirectionalOnly;
    key.drawsPoints = mode == GL_POINTS || rs[D3DRS_FILLMODE] == D3DFILL_POINT;
    // Zero in the key means no alpha test; enabled with D3DCMP_ALWAYS is treated the same.
    key.alphaFunc = rs[D3DRS_ALPHATESTENABLE] && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS ? rs[D3DRS_ALPHAFUNC] : 0;
    // Without a texture every fragment's alpha is 255, so the test comes out
    // the same for the whole draw: decided here, the program has no discard
    // and the driver can test depth before shading.
    if (key.alphaFunc != 0 && !textured) {
        // E.g. D3DCMP_GREATER with reference 0x80 passes for 255, so the test is dropped;
        // D3DCMP_LESS would fail and every fragment is discarded.
        const bool passes = AlphaTestPasses(key.alphaFunc, 255, rs[D3DRS_ALPHAREF] & 0xFFu);
        key.alphaFunc = passes ? 0u : std::uint32_t{D3DCMP_NEVER};
    }

    // A program that writes a point size draws lines and triangles just as
    // well. While one is bound, a draw without points keeps it, so points
    // and edges drawn object by object never switch programs: llvmpipe
    // stores its whole fragment state again at every switch.
    if (!key.drawsPoints && m_BoundProgram != 0) {
        // E.g. a bound program for the same state with points keeps serving a following triangle
        // draw, since its key differs only in drawsPoints.
        FixedFunctionKey withPoints = key;
        withPoints.drawsPoints = true;
        if (withPoints.Bits() == m_BoundProgramBits) key.drawsPoints = true;
    }
    const GLuint program = m_Programs.Get(key);
    // A program the cache cannot give fails the draw before any GL draw call is made.
    if (!program) return false;
    if (program != m_BoundProgram) {
        glUseProgram(program);
        m_BoundProgram = program;
        m_BoundProgramBits = key.Bits();
    }
    // Cached by name so consecutive draws with the same texture skip the rebind.
    if (textured && texture->Name() != m_BoundTexture) {
        glBindTextureUnit(0, texture->Name());
        m_BoundTexture = texture->Name();
    }
    // The sampler is rebuilt from stage 0 states only when flagged, and then every parameter is
    // set at once.
    if (m_SamplerDirty) {
        m_SamplerDirty = false;
        const auto& ss = m_StageStates[0];
        // Any filter at or above D3DTEXF_LINEAR is sampled linearly; mip filtering is not applied.
        const bool magLinear = ss[D3DTSS_MAGFILTER] >= D3DTEXF_LINEAR;
        const bool minLinear = ss[D3DTSS_MINFILTER] >= D3DTEXF_LINEAR;
        glSamplerParameteri(m_Sampler, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(m_Sampler, GL_TEXTURE_MIN_FILTER, minLinear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(m_Sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressMode(ss[D3DTSS_ADDRESSU])));
        glSamplerParameteri(m_Sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressMode(ss[D3DTSS_ADDRESSV])));
        float border[4];
        ColorToFloats(ss[D3DTSS_BORDERCOLOR], border);
        glSamplerParameterfv(m_Sampler, GL_TEXTURE_BORDER_COLOR, border);
    }
    return true;
}

void Device::BindVertexLayout(const FvfLayout& layout, GLuint buffer, GLintptr offset, GLsizei stride) {
    // Attribute formats depend only on the FVF, so they are reset only when the vertex shader
    // handle changes.
    if (m_VertexShader != m_BoundLayoutFvf) {
        m_BoundLayoutFvf = m_VertexShader;
        struct Attribute {
            GLuint location;
            int offset;
            GLint size;
            GLenum type;
            GLboolean normalized;
        };
        // Colours are D3DCOLORs: B, G, R, A bytes, read as normalised RGBA.
        const Attribute attributes[] = {
            {0, 0, 3, GL_FLOAT, GL_FALSE},
            {1, layout.normal, 3, GL_FLOAT, GL_FALSE},
            {2, layout.diffuse, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE},
            {3, layout.specular, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE},
            {4, layout.texCoord0, std::min(layout.texCoord0Size, 2), GL_FLOAT, GL_FALSE},
        };
        // Position sits at offset 0; an attribute the FVF lacks has a negative offset and is
        // disabled, and all enabled attributes read from binding 0.
        for (const Attribute& a : attributes) {
            if (a.offset < 0) {
                glDisableVertexArrayAttrib(m_VertexArray, a.location);
                continue;
            }
            glEnableVertexArrayAttrib(m_VertexArray, a.location);
            glVertexArrayAttribFormat(m_VertexArray, a.location, a.size, a.type, a.normalized,
                                      static_cast<GLuint>(a.offset));
            glVertexArrayAttribBinding(m_VertexArray, a.location, 0);
        }
    }
    // Buffer, offset and stride are compared with what binding 0 holds; InvalidateGlBindings
    // resets these so a reused GL name is bound again.
    if (buffer != m_BoundVertexBuffer || offset != m_BoundVertexOffset || stride != m_BoundVertexStride) {
        glVertexArrayVertexBuffer(m_VertexArray, 0, buffer, offset, stride);
        m_BoundVertexBuffer = buffer;
        m_BoundVertexOffset = offset;
        m_BoundVertexStride = stride;
    }
}

void Device::BindElements(GLuint buffer) {
    if (buffer != m_BoundElementBuffer) {
        glVertexArrayElementBuffer(m_VertexArray, buffer);
        m_BoundElementBuffer = buffer;
    }
}

EdgeListCache::Lines Device::WireframeEdges(D3DPRIMITIVETYPE type, UINT primitives, const void* indices,
                                            std::size_t indexSize) {
    const auto& rs = m_RenderStates;
    // Only unculled, smooth-shaded wireframe triangle lists of at least kMinEdgeListTriangles
    // triangles get an edge list; anything else returns an empty Lines with no buffer.
    if (type != D3DPT_TRIANGLELIST || primitives < kMinEdgeListTriangles || rs[D3DRS_FILLMODE] != D3DFILL_WIREFRAME ||
        rs[D3DRS_CULLMODE] != D3DCULL_NONE || rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT)
        return {};
    bool deletedBuffers = false;
    // Indices are handed over by pointer with 3 per triangle, and the cache reports whether it
    // deleted GL buffers while making room.
    const EdgeListCache::Lines lines = m_EdgeLists.Get(indices, 3 * std::size_t{primitives}, indexSize, deletedBuffers);
    // A deleted buffer's name may come back from GL, so cached bindings are dropped.
    if (deletedBuffers) InvalidateGlBindings();
    return lines;
}

HRESULT Device::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) {
    // Rectangles are required whenever Count is non-zero; depth or stencil clears need a depth
    // surface, and stencil clears one that has stencil.
    if (!m_RenderTarget || (Count > 0 && !pRects)) return D3DERR_INVALIDCALL;
    if ((Flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !m_DepthStencil) return D3DERR_INVALIDCALL;
    if ((Flags & D3DCLEAR_STENCIL) && !m_DepthStencil->HasStencil()) return D3DERR_INVALIDCALL;
    BindFramebuffer();
    // Clearing ignores the write masks of drawing but keeps to the viewport.
    GLbitfield mask = 0;
    if (Flags & D3DCLEAR_TARGET) {
        float rgba[4];
        ColorToFloats(Color, rgba);
        // Targets without alpha are cleared to alpha 1, matching the colour mask kept in
        // ApplyFixedState.
        if (m_RenderTarget->Format() != D3DFMT_A8R8G8B8) rgba[3] = 1.0f;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (Flags & D3DCLEAR_ZBUFFER) {
        glDepthMask(GL_TRUE);
        // The depth value is clamped to 0..1; the stencil value keeps its low 8 bits.
        glClearDepthf(std::clamp(Z, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (Flags & D3DCLEAR_STENCIL) {
        glStencilMask(0xFFu);
        glClearStencil(static_cast<GLint>(Stencil & 0xFFu));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Flags with none of the three bits clear nothing and still succeed.
    if (mask == 0) return D3D_OK;
    glEnable(GL_SCISSOR_TEST);
    const LONG left = static_cast<LONG>(m_Viewport.X), top = static_cast<LONG>(m_Viewport.Y);
    const LONG right = left + static_cast<LONG>(m_Viewport.Width), bottom = top + static_cast<LONG>(m_Viewport.Height);
    // Each rectangle is cut to the viewport and skipped when nothing is left; e.g. viewport
    // 0,0,640,480 and rectangle -10,-10,100,50 clears 0,0 to 100,50.
    auto clearRect = [&](LONG x1, LONG y1, LONG x2, LONG y2) {
        x1 = std::max(x1, left);
        y1 = std::max(y1, top);
        x2 = std::min(x2, right);
        y2 = std::min(y2, bottom);
        if (x2 <= x1 || y2 <= y1) return;
        glScissor(x1, y1, x2 - x1, y2 - y1);
        glClear(mask);
    };
    if (Count == 0)
        clearRect(left, top, right, bottom);
    else
        for (DWORD k = 0; k < Count; ++k) clearRect(pRects[k].x1, pRects[k].y1, pRects[k].x2, pRects[k].y2);
    // Clearing changed colour and depth masks and the scissor test, so fixed state is reapplied
    // before the next draw.
    m_FixedStateDirty = true;
    return D3D_OK;
}

HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) {
    const GLenum mode = PrimitiveMode(PrimitiveType);
    const FvfLayout layout = ParseFvf(m_VertexShader);
    // The stream stride must cover the FVF's vertex size; a zero primitive count then succeeds
    // without drawing.
    if (mode == kNoPrimitive || !m_Stream || !layout.valid || m_StreamStride < layout.size) return D3DERR_INVALIDCALL;
    if (PrimitiveCount == 0) return D3D_OK;
    const std::uint64_t count = VertexCount(PrimitiveType, PrimitiveCount);
    // E.g. stride 32, start vertex 4 and 2 triangles: 6 vertices, (4 + 6) × 32 = 320 bytes must
    // fit in the vertex buffer.
    if ((static_cast<std::uint64_t>(StartVertex) + count) * m_StreamStride > m_Stream->Size()) return D3DERR_INVALIDCALL;
    if (!PrepareDraw(layout, mode)) return D3DERR_INVALIDCALL;
    BindVertexLayout(layout, m_Stream->Name(), 0, static_cast<GLsizei>(m_StreamStride));
    glDrawArrays(mode, static_cast<GLint>(StartVertex), static_cast<GLsizei>(count));
    return D3D_OK;
}

HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT MinIndex, UINT NumVertices,
                                     UINT StartIndex, UINT PrimitiveCount) {
    const GLenum mode = PrimitiveMode(PrimitiveType);
    const FvfLayout layout = ParseFvf(m_VertexShader);
    if (mode == kNoPrimitive || !m_Stream || !m_Indices || !layout.valid || m_StreamStride < layout.size)
        return D3DERR_INVALIDCALL;
    if (PrimitiveCount == 0) return D3D_OK;
    const std::uint64_t count = VertexCount(PrimitiveType, PrimitiveCount);
    // Any index format other than D3DFMT_INDEX32 is read as 16-bit.
    const bool wide = m_Indices->IndexFormat() == D3DFMT_INDEX32;
    const std::uint64_t indexSize = wide ? 4 : 2;
    // E.g. StartIndex 100 and 2 triangles of 16-bit indices need bytes up to (100 + 6) × 2 = 212.
    if ((static_cast<std::uint64_t>(StartIndex) + count) * indexSize > m_Indices->Size()) return D3DERR_INVALIDCALL;
    // Every index must name a vertex inside the stream, or GL would read
    // past the buffer.
    const std::uint64_t vertices = m_Stream->Size() / m_StreamStride;
    // E.g. a 1000-byte stream with stride 20 holds 50 vertices; with base vertex 10 every index
    // must be below 40.
    if (static_cast<std::uint64_t>(m_BaseVertexIndex) >= vertices) return D3DERR_INVALIDCALL;
    const void* first = m_Indices->Bytes() + StartIndex * indexSize;
    const std::uint64_t limit = vertices - m_BaseVertexIndex;
    // Indices are checked by reading the index buffer's bytes on the CPU, so the range test costs
    // a pass over every index drawn.
    const bool within = wide ? IndicesWithin<std::uint32_t>(first, count, 0, limit)
                             : IndicesWithin<std::uint16_t>(first, count, 0, limit);
    if (!within) return D3DERR_INVALIDCALL;
    (void)MinIndex;
    (void)NumVertices;
    const EdgeListCache::Lines lines = WireframeEdges(PrimitiveType, PrimitiveCount, first, indexSize);
    // The edge list is chosen before PrepareDraw since its GL_LINES mode enters the program key.
    if (!PrepareDraw(layout, lines.buffer ? GL_LINES : mode)) return D3DERR_INVALIDCALL;
    BindVertexLayout(layout, m_Stream->Name(), 0, static_cast<GLsizei>(m_StreamStride));
    const GLenum indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    if (lines.buffer) {
        BindElements(lines.buffer);
        // The edge list buffer starts at offset 0 and uses the same index width as the source; the
        // base vertex still applies.
        glDrawElementsBaseVertex(GL_LINES, lines.count, indexType, nullptr, static_cast<GLint>(m_BaseVertexIndex));
        return D3D_OK;
    }
    BindElements(m_Indices->Name());
    // For a bound element buffer the pointer argument is a byte offset into it.
    glDrawElementsBaseVertex(mode, static_cast<GLsizei>(count), indexType,
                             reinterpret_cast<const void*>(static_cast<std::uintptr_t>(StartIndex * indexSize)),
                             static_cast<GLint>(m_BaseVertexIndex));
    return D3D_OK;
}

HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
    const GLenum mode = PrimitiveMode(PrimitiveType);
    const FvfLayout layout = ParseFvf(m_VertexShader);
    // Program-memory draws check the pointer and the stride instead of a bound stream.
    if (mode == kNoPrimitive || !pVertexStreamZeroData || !layout.valid || VertexStreamZeroStride < layout.size)
        return D3DERR_INVALIDCALL;
    if (PrimitiveCount == 0) return D3D_OK;
    const std::uint64_t count = VertexCount(PrimitiveType, PrimitiveCount);
    // Vertices are copied into the stream ring; bytes is count × stride, e.g. 3 triangles of
    // 24-byte vertices take 216 bytes.
    const std::uint64_t bytes = count * VertexStreamZeroStride;
    std::size_t offset = 0;
    // Uniforms and vertices must come from the same lap of the ring.
    for (int attempt = 0;; ++attempt) {
        // PrepareDraw is repeated on each attempt so uniforms are written again if the ring has
        // started a new lap.
        if (!PrepareDraw(layout, mode)) return D3DERR_INVALIDCALL;
        const unsigned lap = stream_ring_->Lap();
        unsigned char* target = stream_ring_->Allocate(bytes, offset);
        if (!target) return D3DERR_INVALIDCALL;
        std::memcpy(target, pVertexStreamZeroData, bytes);
        // If the vertex allocation wrapped the ring, the uniforms may sit in space of the old lap;
        // one retry uploads both anew, and a second wrap fails the call.
        if (stream_ring_->Lap() == lap) break;
        if (attempt == 1) return D3DERR_INVALIDCALL;
    }
    BindVertexLayout(layout, stream_ring_->Name(), static_cast<GLintptr>(offset),
                     static_cast<GLsizei>(VertexStreamZeroStride));
    // The copied vertices begin at the allocation offset bound above, so drawing starts at vertex
    // 0.
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    // Direct3D forgets the stream source after drawing from program memory.
    Assign<VertexBuffer>(m_Stream, nullptr);
    m_StreamStride = 0;
    return D3D_OK;
}

HRESULT Device::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertexIndices,
                                       UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                       const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
    const GLenum mode = PrimitiveMode(PrimitiveType);
    const FvfLayout layout = ParseFvf(m_VertexShader);
    const bool wide = IndexDataFormat == D3DFMT_INDEX32;
    // Only 16-bit and 32-bit index formats are accepted.
    if (mode == kNoPrimitive || !pIndexData || !pVertexStreamZeroData || !layout.valid ||
        VertexStreamZeroStride < layout.size || (!wide && IndexDataFormat != D3DFMT_INDEX16))
        return D3DERR_INVALIDCALL;
    // A zero primitive count or empty vertex range succeeds without drawing.
    if (PrimitiveCount == 0 || NumVertexIndices == 0) return D3D_OK;
    const std::uint64_t count = VertexCount(PrimitiveType, PrimitiveCount);
    const std::uint64_t indexSize = wide ? 4 : 2;
    // Indices must lie in [MinVertexIndex, MinVertexIndex + NumVertexIndices), the range the copy
    // below covers.
    const std::uint64_t first = MinVertexIndex, end = first + NumVertexIndices;
    // Only the declared vertex range is copied; an index outside it would
    // read memory the caller never handed over.
    const bool within = wide ? IndicesWithin<std::uint32_t>(pIndexData, count, first, end)
                             : IndicesWithin<std::uint16_t>(pIndexData, count, first, end);
    if (!within) return D3DERR_INVALIDCALL;
    const std::uint64_t vertexBytes = std::uint64_t{NumVertexIndices} * VertexStreamZeroStride;
    const std::uint64_t indexBytes = count * indexSize;
    // The copy starts at vertex MinVertexIndex, so in the ring index i names copied vertex i −
    // MinVertexIndex; the negative base vertex at draw time applies that shift, e.g.
    // MinVertexIndex 10 turns index 12 into copied vertex 2.
    const unsigned char* firstVertex =
        static_cast<const unsigned char*>(pVertexStreamZeroData) + first * VertexStreamZeroStride;
    const EdgeListCache::Lines lines = WireframeEdges(PrimitiveType, PrimitiveCount, pIndexData, indexSize);
    std::size_t vertexOffset = 0, indexOffset = 0;
    // Uniforms, vertices and indices must come from the same lap of the ring.
    for (int attempt = 0;; ++attempt) {
        if (!PrepareDraw(layout, lines.buffer ? GL_LINES : mode)) return D3DERR_INVALIDCALL;
        const unsigned lap = stream_ring_->Lap();
        unsigned char* vertexTarget = stream_ring_->Allocate(vertexBytes, vertexOffset);
        if (!vertexTarget) return D3DERR_INVALIDCALL;
        std::memcpy(vertexTarget, firstVertex, vertexBytes);
        // With an edge list the indices come from its buffer, so the caller's indices are not
        // copied into the ring.
        if (!lines.buffer) {
            unsigned char* indexTarget = stream_ring_->Allocate(indexBytes, indexOffset);
            if (!indexTarget) return D3DERR_INVALIDCALL;
            std::memcpy(indexTarget, pIndexData, indexBytes);
        }
        // As in DrawPrimitiveUP, uniforms, vertices and indices must share one lap; a second wrap
        // fails the call.
        if (stream_ring_->Lap() == lap) break;
        if (attempt == 1) return D3DERR_INVALIDCALL;
    }
    BindVertexLayout(layout, stream_ring_->Name(), static_cast<GLintptr>(vertexOffset),
                     static_cast<GLsizei>(VertexStreamZeroStride));
    const GLenum indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    if (lines.buffer) {
        BindElements(lines.buffer);
        // The edge list holds the caller's original index values, so the same negative base vertex
        // maps them onto the copied vertices.
        glDrawElementsBaseVertex(GL_LINES, lines.count, indexType, nullptr, -static_cast<GLint>(MinVertexIndex));
    } else {
        BindElements(stream_ring_->Name());
        glDrawElementsBaseVertex(mode, static_cast<GLsizei>(count), indexType,
                                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(indexOffset)),
                                 -static_cast<GLint>(MinVertexIndex));
    }
    // Both the stream source and the index buffer are dropped after a program-memory indexed draw.
    Assign<VertexBuffer>(m_Stream, nullptr);
    m_StreamStride = 0;
    Assign<IndexBuffer>(m_Indices, nullptr);
    return D3D_OK;
}

}  // namespace orbel::d3d8
