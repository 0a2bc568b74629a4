/*
 * Draws meshes, sky and widgets through OpenGL ES 3.0 and keeps the GPU copies of meshes and
 * textures. Init has to succeed, with a context current, before anything is drawn; BeginFrame then
 * frees copies whose owners are gone, and EndFrame hands the last commands over. DrawItems and
 * DrawUi fetch what they need through MeshOf, TextureOf and ProgramOf, which create it on first
 * use and refresh it when the owner's Version changes. Both caches are keyed by address and hold
 * weak pointers, since a freed object's address can be taken by a new one. The draw methods set
 * the GL state they depend on themselves.
 */
#include "engine/render/gpu_backend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Has to match the size of uBones in kVertex. Upload clamps bone indices to 63 and DrawItems sends
// at most 64 matrices, so both sides stay within the shader's array.
constexpr int kMaxBones = 64;
/// Draw calls handed to the driver at a time. Fewer cost the rasteriser a start of its own for
/// each handful; more leave its threads idle longer while the frame is being given.
constexpr int kDrawsPerFlush = 10;

// The software rasteriser pays for every value a pixel interpolates and every operation it runs,
// so all that is linear over a triangle is done per vertex: the tint, the sun's diffuse light (the
// mazes' shapes are faceted, so a vertex's light is its face's) and the eye vector fog measures.
// The pixel keeps only the textures and the fog's distance, which is not linear over a triangle.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBones;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in vec2 aUv2;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
uniform float uPanning;
uniform vec4 uColor;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
#ifdef SKINNED
uniform mat4 uBones[64];
#endif
out vec4 vUv;  // main map in xy, light map in zw
out vec4 vColor;
#ifdef FOG
out vec3 vEye;
#endif
void main() {
#ifdef SKINNED
    // Only as many bones as the mesh's busiest vertex weighs: each one costs the rasteriser a
    // fetch of its matrix for every vertex, and the slots past the last weighed one weigh nothing.
    mat4 skin = uBones[int(aBones.x)] * aWeights.x;
#if SKINNED > 1
    skin += uBones[int(aBones.y)] * aWeights.y;
#endif
#if SKINNED > 2
    skin += uBones[int(aBones.z)] * aWeights.z;
#endif
#if SKINNED > 3
    skin += uBones[int(aBones.w)] * aWeights.w;
#endif
    vec4 world = skin * vec4(aPosition, 1.0);
    vec3 normal = mat3(skin) * aNormal;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = uNormalMatrix * aNormal;
#endif
    vUv = vec4(aUv * uTexST.xy + uTexST.zw + vec2(uPanning, 0.0), aUv2);
    vColor = uColor * aColor;
#ifdef LIT
    float ndl = max(dot(normalize(normal), uToSun), 0.0);
    vColor.rgb *= uAmbient + uSun * ndl;
#endif
#ifdef FOG
    vEye = world.xyz - uCameraPosition;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The light map is doubled, so a stored 0.5 leaves the colour as it is and brighter values lift
// it. The fog value is the share of the surface's own colour that is left: 1 is clear, 0 is all
// fog. With a density of 0.02 and a distance of 50 the exponential form gives exp(-1), about 0.37.
// Additive surfaces fade towards black instead of the fog colour, because adding fog colour would
// brighten what lies behind them.
const char* kFragment = R"(
precision highp float;
in vec4 vUv;
in vec4 vColor;
#ifdef FOG
in vec3 vEye;
#endif
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionTex;
uniform sampler2D uLightmap;
uniform vec4 uFog;  // linear: scale and offset of the distance; exponential: minus the density
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uMainTex, vUv.xy);
    vec3 rgb = base.rgb;
#ifdef LIGHTMAP
    rgb *= texture(uLightmap, vUv.zw).rgb * 2.0;
#endif
#ifdef EMISSION
    rgb += uEmission * texture(uEmissionTex, vUv.xy).rgb;
#endif
#if defined(FOG_EXP)
    float fog = exp(uFog.x * length(vEye));
#elif defined(FOG_LINEAR)
    float fog = clamp(length(vEye) * uFog.x + uFog.y, 0.0, 1.0);
#else
    float fog = 1.0;
#endif
#ifdef ADDITIVE
    fragColor = vec4(rgb * base.a * fog, 1.0);
#else
    fragColor = vec4(mix(uFogColor, rgb, fog), base.a);
#endif
}
)";

// The direction is the difference between the pixel's points on the far and near planes, which
// holds for perspective and orthographic views alike. Setting z equal to w puts the sky at depth 1
// exactly, so DrawSky needs a less-or-equal depth test.
const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec4 far = uInverseViewProjection * vec4(aPosition, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(aPosition, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// The direction's height picks the blend: 0 is the horizon, 1 straight up, -1 straight down. The
// powers below one make the colour leave the horizon quickly; at y = 0.25 the upper blend is
// already about 0.44 and at y = -0.25 the lower one is 0.5. The lower half uses -y because pow is
// undefined for a negative base.
const char* kSkyFragment = R"(
precision highp float;
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float y = normalize(vDirection).y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, pow(-y, 0.5));
    fragColor = vec4(c, 1.0);
}
)";

// Maps pixels to clip space: with a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
// Both count from the bottom left, so y needs no flip.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A batch without a texture samples the white texel from TextureOf, so plain colour needs no
// shader of its own.
const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uMainTex, vUv); }
)";

// A linked surface program with its uniform locations. A uniform that the defines left out has
// location -1, which glUniform calls ignore, so DrawItems can set the whole group without asking
// which features were built in.
struct Program {
    GLuint id = 0;
    GLint viewProjection = -1, model = -1, normalMatrix = -1, texST = -1, bones = -1, color = -1, emission = -1,
          mainTex = -1, emissionTex = -1, panning = -1, toSun = -1, sun = -1, ambient = -1, fog = -1, fogColor = -1,
          cameraPosition = -1, lightmap = -1;
};

/// What a surface's shader is built with: every feature a material or the frame may leave out is
/// left out of the program, since the software rasteriser pays for a branch on both of its sides.
struct ProgramKey {
    ShaderKind kind = ShaderKind::Unlit;
    int bones = 0;  ///< bones a vertex follows, 0 (rigid) to 4
    bool lightmap = false, emission = false;
    int fogMode = 0;  ///< as FrameLighting::fogMode

    int Index() const {
        // A number in mixed bases, one digit per feature, so no two keys share a slot. Kind 1 with
        // 2 bones, a light map, no emission and fog mode 1 gives ((7 * 2 + 1) * 2 + 0) * 3 + 1 =
        // 91. Bones and fog mode are clamped so that a stray value cannot spill into the next
        // digit.
        return (((static_cast<int>(kind) * 5 + std::clamp(bones, 0, 4)) * 2 + lightmap) * 2 + emission) * 3 +
               std::clamp(fogMode, 0, 2);
    }
    // The factors are the bases used in Index, 360 slots in all, and the highest key lands on 359.
    // The leading 6 has to exceed the highest ShaderKind value, so a kind added to the enum means
    // raising it here too.
    static constexpr int kCount = 6 * 5 * 2 * 2 * 3;
};

// Returns the shader's name, or 0 with the driver's log in `error`. The failed shader object is
// deleted, so the caller has nothing to clean up for it.
GLuint Compile(GLenum type, const std::string& src, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const std::string& defines, const char* vs, const char* fs, std::string& error) {
    // The version line has to come first in a GLSL source, ahead of the defines. Both stages get
    // the same defines, so that what the vertex stage puts out, such as vEye under FOG, is what
    // the fragment stage takes in.
    std::string head = "#version 300 es\n" + defines;
    GLuint v = Compile(GL_VERTEX_SHADER, head + vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs, error);
    if (!f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it together with the program,
    // so the program stays usable.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader does not link: ") + log;
        return 0;
    }
    return p;
}

// The GL copy of one Mesh. The weak owner keeps the cache from holding the mesh alive and tells
// when the entry's address no longer belongs to it; version is the Mesh version that the buffers
// hold.
struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  ///< first index, count per sub-mesh
    /// The most bone slots any vertex weighs, counted to its last weighed one (1 to 4); a mesh
    /// without weights follows its first bone whole.
    int bones = 1;
};

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    GLuint id = 0;
    // Copies of the names kept in the RenderTexture, so that Free can still delete them once that
    // object is gone.
    GLuint framebuffer = 0, depth = 0;  ///< for render textures

    void Free() {
        glDeleteTextures(1, &id);
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (depth) glDeleteRenderbuffers(1, &depth);
        // Zeroed names make a second Free harmless, since GL ignores the deletion of 0.
        id = framebuffer = depth = 0;
    }
};

/// Keeps one copy of each run of `stride` floats that several vertices share bit for bit, drops
/// the copies and points `indices` at the kept ones. The mazes and models are faceted, so every
/// corner comes once per triangle that meets there, while the driver shades a vertex once for all
/// the triangles of a draw that name it: the same picture for fewer vertices shaded.
void ShareEqualVertices(std::vector<float>& data, int stride, std::vector<std::uint32_t>& indices) {
    const std::size_t n = data.size() / static_cast<std::size_t>(stride);
    if (n < 2) return;
    // An open-addressed hash table of at least twice as many slots as vertices: 3 vertices get 8.
    // The power of two lets a mask stand in for the remainder, and the spare slots guarantee that
    // each probe below comes to an end.
    std::size_t slots = 1;
    while (slots < 2 * n) slots <<= 1;
    constexpr std::uint32_t kEmpty = ~0u;
    std::vector<std::uint32_t> table(slots, kEmpty);
    std::vector<std::uint32_t> remap(n);
    const std::size_t bytes = static_cast<std::size_t>(stride) * sizeof(float);
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float* v = &data[i * stride];
        // The hash runs over the raw bits of each float and only picks where to start looking;
        // memcmp decides whether two vertices are equal. Since bits are compared, 0.0 and -0.0
        // count as different and both are kept.
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (int k = 0; k < stride; ++k) {
            std::uint32_t bits;
            std::memcpy(&bits, v + k, 4);
            h = (h ^ bits) * 0x100000001b3ull;
        }
        // Folds the upper half of the hash into the lower, as the mask looks at the low bits
        // alone.
        std::size_t slot = static_cast<std::size_t>(h ^ (h >> 32)) & (slots - 1);
        while (table[slot] != kEmpty &&
               std::memcmp(&data[table[slot] * static_cast<std::size_t>(stride)], v, bytes) != 0)
            slot = (slot + 1) & (slots - 1);
        if (table[slot] == kEmpty) {
            // `kept` never passes i, so the move overwrites only vertices that have already been
            // dealt with. Vertices A B A C become A B C, with remap 0 1 0 2. The table holds
            // positions in the packed array, which is why the probe compares against data that has
            // already moved.
            if (kept != i) std::memmove(&data[kept * static_cast<std::size_t>(stride)], v, bytes);
            table[slot] = kept++;
        }
        remap[i] = table[slot];
    }
    data.resize(static_cast<std::size_t>(kept) * stride);
    for (std::uint32_t& index : indices)
        if (index < n) index = remap[index];
}

// Rebuilds the buffers of `g` from the mesh, reusing its GL names when it has them. All sub-meshes
// share one vertex buffer and one index buffer. The vertex array, once recorded here, is all that
// DrawItems has to bind.
void Upload(const Mesh& m, GpuMesh& g) {
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    const std::size_t n = m.vertices.size();
    // Weights count only when there is one for each vertex; otherwise the whole mesh is laid out
    // as unweighted.
    const bool skinned = m.boneWeights.size() == n && n > 0;
    // The layout in floats: position 0, normal 3, uv 6, colour 8, uv2 12, then bone indices 14 and
    // weights 18 when skinned. The attrib calls below repeat these offsets, so the two have to
    // change together.
    const int stride = skinned ? 22 : 14;  // floats per vertex
    std::vector<float> data(n * stride);
    int bones = 1;
    for (std::size_t i = 0; i < n; ++i) {
        float* d = &data[i * stride];
        Vector3 p = m.vertices[i];
        // Arrays shorter than the vertex list are filled up with neutral values: an upward normal,
        // zero uv and white, which leaves the material's colour untouched.
        Vector3 nn = i < m.normals.size() ? m.normals[i] : Vector3::Up();
        Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2{};
        Color c = i < m.colors.size() ? m.colors[i] : Color::White();
        Vector2 uv2 = i < m.uv2.size() ? m.uv2[i] : Vector2{};
        float v[14] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a, uv2.x, uv2.y};
        std::memcpy(d, v, sizeof v);
        if (skinned) {
            const BoneWeight& w = m.boneWeights[i];
            for (int k = 0; k < 4; ++k) {
                // Held below the size of the shader's bone array. The index travels as a float and
                // the shader turns it back into an int.
                d[14 + k] = static_cast<float>(std::min<int>(w.index[k], kMaxBones - 1));
                d[18 + k] = w.weight[k];
                // Records the last slot in use, not how many are: weights 0.7, 0, 0.3, 0 give 3,
                // because the shader adds up slots from the first and must reach the third.
                if (w.weight[k] != 0) bones = std::max(bones, k + 1);
            }
        }
    }
    std::vector<std::uint32_t> indices;
    g.ranges.clear();
    for (auto& sub : m.submeshes) {
        // The range is noted before the indices are appended, so its start is the size so far:
        // sub-meshes of 6 and 9 indices give (0, 6) and (6, 9). ShareEqualVertices changes index
        // values but neither their number nor their order, so the ranges stay right.
        g.ranges.emplace_back(static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(sub.size()));
        indices.insert(indices.end(), sub.begin(), sub.end());
    }
    ShareEqualVertices(data, stride, indices);
    // The vertex array has to be bound first, because it records the index buffer binding and the
    // attribute layout made after it.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    const GLsizei bytes = stride * 4;
    auto attrib = [&](GLuint loc, int count, int offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, count, GL_FLOAT, GL_FALSE, bytes,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset * 4)));
    };
    attrib(0, 3, 0);
    attrib(1, 3, 3);
    attrib(2, 2, 6);
    attrib(3, 4, 8);
    attrib(6, 2, 12);
    if (skinned) {
        attrib(4, 4, 14);
        attrib(5, 4, 18);
    } else {
        // With the arrays off, the shader reads these constants instead: bone 0 with weight 1.
        // Turning them off also matters when this vertex array held a skinned layout before, whose
        // offsets would no longer fit.
        glDisableVertexAttribArray(4);
        glDisableVertexAttribArray(5);
        glVertexAttrib4f(4, 0, 0, 0, 0);
        glVertexAttrib4f(5, 1, 0, 0, 0);
    }
    glBindVertexArray(0);
    g.bones = bones;
    // MeshOf compares this with the mesh's version and skips the upload while they agree.
    g.version = m.Version();
}

/// Whether every triangle of the batch spreads each texel of a `width` x `height` texture over at
/// least a pixel, both ways. The widgets are flat on screen, so a triangle's texels per pixel are one
/// figure over its whole face, the one the driver picks a texture's level from.
bool DrawnAtFullSize(const UiDrawList& list, const UiBatch& b, int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (std::uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3) {
        const std::uint32_t i0 = list.indices[i], i1 = list.indices[i + 1], i2 = list.indices[i + 2];
        // An index outside the vertex list cannot be measured, so the batch falls back to the
        // texture's own filter.
        if (i0 >= list.vertices.size() || i1 >= list.vertices.size() || i2 >= list.vertices.size()) return false;
        const UiVertex &a = list.vertices[i0], &v1 = list.vertices[i1], &v2 = list.vertices[i2];
        const Vector2 e1 = v1.position - a.position, e2 = v2.position - a.position;
        // The triangle's two edges in texels, to set against the same edges in pixels above.
        const Vector2 f1{(v1.uv.x - a.uv.x) * w, (v1.uv.y - a.uv.y) * h};
        const Vector2 f2{(v2.uv.x - a.uv.x) * w, (v2.uv.y - a.uv.y) * h};
        // Twice the triangle's signed area in pixels. It is the divisor below, so a triangle with
        // next to none is passed over.
        const float det = e1.x * e2.y - e2.x * e1.y;
        if (std::fabs(det) < 1e-6f) continue;  // covers no pixel
        // Texels moved per pixel across and up the screen.
        const Vector2 dx{(f1.x * e2.y - f2.x * e1.y) / det, (f1.y * e2.y - f2.y * e1.y) / det};
        const Vector2 dy{(f2.x * e1.x - f1.x * e2.x) / det, (f2.y * e1.x - f1.y * e2.x) / det};
        // Compared squared to spare the roots. A 100-pixel square showing 50 texels moves 0.5
        // texel per pixel and passes; showing 200 it moves 2, squared 4, and the batch is turned
        // down.
        if (dx.SqrMagnitude() > 1 || dy.SqrMagnitude() > 1) return false;
    }
    return true;
}

void UniformMatrix(GLint loc, const Matrix4x4& m) {
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

}  // namespace

// Holds the GL objects behind the backend. The destructor calls GL to delete them, so the context
// they were made in has to be current when the backend goes away.
struct GpuBackend::Impl {
    /// Built on first use, so that a start draws at once and only the kinds in use are compiled.
    Program programs[ProgramKey::kCount];
    GLuint sky = 0, ui = 0;
    GLint skyInverse = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, uiScreen = -1, uiTex = -1;
    GLuint skyVao = 0, skyVbo = 0, uiVao = 0, uiVbo = 0, uiIbo = 0;
    GLuint white = 0;
    /// Reads a texture's full-size level only, bilinear; clamped, then repeating.
    GLuint fullSizeSampler[2] = {};
    /// Draw calls since the driver was last handed what had been drawn.
    int drawsSinceFlush = 0;
    // The weak owner inside each entry must be checked before an entry is trusted to describe the
    // object at its address.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::vector<RenderTexture*> targets;
    std::vector<std::pair<std::weak_ptr<Texture>, RenderTexture*>> targetOwners;

    ~Impl() {
        for (auto& [k, g] : meshes) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
        }
        for (auto& [k, t] : textures) {
            t.Free();
            if (auto owner = t.owner.lock()) {
                // A texture may outlive the backend. Clearing its handles keeps it from carrying
                // names that mean nothing, or something else, in another context.
                owner->gpuHandle = 0;
                owner->gpuVersion = 0;
                if (auto* rt = dynamic_cast<RenderTexture*>(owner.get())) {
                    rt->gpuFramebuffer = rt->gpuDepth = 0;
                    rt->gpuWidth = rt->gpuHeight = 0;
                }
            }
        }
        // Slots that were not built hold 0, which glDeleteProgram ignores.
        for (auto& p : programs) glDeleteProgram(p.id);
        glDeleteProgram(sky);
        glDeleteProgram(ui);
        glDeleteVertexArrays(1, &skyVao);
        glDeleteBuffers(1, &skyVbo);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVbo);
        glDeleteBuffers(1, &uiIbo);
        glDeleteTextures(1, &white);
        glDeleteSamplers(2, fullSizeSampler);
    }

    /// The program for `key`, built the first time; null when it does not build, and why in `error`.
    const Program* ProgramOf(const ProgramKey& key, std::string* error = nullptr) {
        // The slot keeps id 0 after a failed build, so the next call tries again; DrawItems leaves
        // out the item meanwhile.
        Program& p = programs[key.Index()];
        if (p.id) return &p;
        ShaderKind k = key.kind;
        std::string defines;
        if (k == ShaderKind::LitVertexColor || k == ShaderKind::LitTextured) defines += "#define LIT\n";
        if (k == ShaderKind::Additive) defines += "#define ADDITIVE\n";
        // The number is the macro's value, which kVertex tests with #if to decide how many bone
        // matrices to add.
        if (key.bones > 0) defines += "#define SKINNED " + std::to_string(key.bones) + "\n";
        if (key.lightmap) defines += "#define LIGHTMAP\n";
        if (key.emission) defines += "#define EMISSION\n";
        // FOG makes the vertex stage pass on the eye vector; the second define chooses the formula
        // in the fragment stage. Fog mode 0 defines neither and saves both costs.
        if (key.fogMode == 1) defines += "#define FOG\n#define FOG_LINEAR\n";
        if (key.fogMode == 2) defines += "#define FOG\n#define FOG_EXP\n";
        std::string why;
        p.id = Link(defines, kVertex, kFragment, why);
        if (!p.id) {
            if (error) *error = why;
            return nullptr;
        }
        auto u = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.viewProjection = u("uViewProjection");
        p.model = u("uModel");
        p.normalMatrix = u("uNormalMatrix");
        p.texST = u("uTexST");
        p.bones = u("uBones");
        p.color = u("uColor");
        p.emission = u("uEmission");
        p.mainTex = u("uMainTex");
        p.emissionTex = u("uEmissionTex");
        p.panning = u("uPanning");
        p.toSun = u("uToSun");
        p.sun = u("uSun");
        p.ambient = u("uAmbient");
        p.fog = u("uFog");
        p.fogColor = u("uFogColor");
        p.cameraPosition = u("uCameraPosition");
        p.lightmap = u("uLightmap");
        return &p;
    }

    GpuMesh* MeshOf(const std::shared_ptr<Mesh>& m) {
        auto it = meshes.find(m.get());
        if (it != meshes.end() && it->second.owner.expired()) {
            // Another mesh took the freed one's address: start afresh.
            it->second.owner = m;
            it->second.version = 0;
        }
        GpuMesh& g = meshes[m.get()];
        if (g.owner.expired()) g.owner = m;
        // The version is the sole sign of a change, so edits to a mesh reach the screen only if
        // its Version moves on.
        if (g.version != m->Version()) Upload(*m, g);
        return &g;
    }

    GLuint TextureOf(const std::shared_ptr<Texture>& t) {
        // White stands in for a missing or empty texture: multiplying by it changes nothing, so
        // the shaders need no variant for an untextured material.
        if (!t || t->Width() == 0 || t->Height() == 0) return white;
        auto it = textures.find(t.get());
        // The entry belongs to a texture that is gone and whose address this one took over. Its GL
        // objects are freed before the entry is dropped, or nothing would remember their names.
        if (it != textures.end() && it->second.owner.expired()) {
            it->second.Free();
            textures.erase(it);
            it = textures.end();
        }
        // A render texture's picture is made on the GPU, so there are no pixels to send. Until
        // FramebufferOf has given it storage it reads as white.
        if (dynamic_cast<RenderTexture*>(t.get())) {
            return it == textures.end() ? white : it->second.id;
        }
        GpuTexture& g = textures[t.get()];
        if (!g.id) {
            glGenTextures(1, &g.id);
            g.owner = t;
            // The new GL name has no picture yet, so the version the texture noted earlier must
            // not stop the upload below.
            t->gpuVersion = 0;
        }
        t->gpuHandle = g.id;
        if (t->gpuVersion != t->Version()) {
            // This binds on whichever texture unit is active. Callers therefore select the unit
            // before calling, or an upload would replace the binding of another one.
            glBindTexture(GL_TEXTURE_2D, g.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const Texture& picture = *t;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         picture.Pixels().data());
            // Point filtering shows bare texels, so the smaller levels would go unread.
            bool mips = t->mipmaps && t->filter != FilterMode::Point;
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            GLint mag = t->filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
            // The filter may ask for mip levels only when they were generated; a texture that
            // lacks the levels its filter wants is incomplete and samples as black. Bilinear takes
            // the nearest level, Trilinear blends between two.
            GLint min = !mips                                ? mag
                        : t->filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                             : GL_LINEAR_MIPMAP_NEAREST;
            GLint wrap = t->wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            // glTexImage2D has taken its own copy by the time it returns, so the pixels can be let
            // go below.
            t->gpuVersion = t->Version();
            // A picture that can paint itself again need not keep a copy the context already has.
            t->ReleasePixels();
        }
        return g.id;
    }

    // Frees the GL objects of meshes and textures that no longer exist. The loops go on from the
    // iterator that erase returns, as the erased one is no longer valid.
    void Sweep() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired()) {
                it->second.Free();
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GpuBackend::GpuBackend() : impl_(std::make_unique<Impl>()) {}
GpuBackend::~GpuBackend() = default;

// Needs a current context. Returns false with the reason in `error` when the context is too old or
// a program does not build, and otherwise leaves the sky, widget and fallback objects ready.
bool GpuBackend::Init(std::string& error) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    if (version) {
        // Skips to the first digit: "OpenGL ES 3.2" gives 3.
        const char* digits = version;
        while (*digits && (*digits < '0' || *digits > '9')) ++digits;
        major = std::atoi(digits);
    }
    // Desktop OpenGL starts its version string with the number, so the prefix test turns it away
    // even when that number is high enough. An ES 1 or 2 context gets past the prefix and fails on
    // the major version.
    if (!version || std::strncmp(version, "OpenGL ES", 9) != 0 || major < 3) {
        error = std::string("OpenGL ES 3.0 is needed, this system offers ") + (version ? version : "none");
        return false;
    }
    Impl& g = *impl_;
    // The plainest surface program, built now so that a driver that cannot build them says so here.
    if (!g.ProgramOf({}, &error)) return false;
    g.sky = Link("", kSkyVertex, kSkyFragment, error);
    g.ui = Link("", kUiVertex, kUiFragment, error);
    if (!g.sky || !g.ui) return false;
    g.skyInverse = glGetUniformLocation(g.sky, "uInverseViewProjection");
    g.skyTop = glGetUniformLocation(g.sky, "uTop");
    g.skyHorizon = glGetUniformLocation(g.sky, "uHorizon");
    g.skyBottom = glGetUniformLocation(g.sky, "uBottom");
    g.uiScreen = glGetUniformLocation(g.ui, "uScreen");
    g.uiTex = glGetUniformLocation(g.ui, "uMainTex");

    // One triangle that covers the whole view.
    const float tri[] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &g.skyVao);
    glGenBuffers(1, &g.skyVbo);
    glBindVertexArray(g.skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.skyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);

    glGenVertexArrays(1, &g.uiVao);
    glGenBuffers(1, &g.uiVbo);
    glGenBuffers(1, &g.uiIbo);
    // The index buffer bound here is remembered by uiVao. DrawUi counts on that: it binds the
    // vertex array and fills the index buffer without binding it again.
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo);
    // The byte offsets 0, 8 and 16 below assume two floats of position, two of uv and four of
    // colour with no padding. A field added to UiVertex stops the build here rather than garbling
    // the widgets.
    static_assert(sizeof(UiVertex) == 8 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(16));
    glBindVertexArray(0);

    glGenSamplers(2, g.fullSizeSampler);
    for (int repeat = 0; repeat < 2; ++repeat) {
        const GLuint s = g.fullSizeSampler[repeat];
        // GL_LINEAR without a mipmap mode is what keeps the sampler on the full-size level.
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Index 0 clamps and index 1 repeats; DrawUi picks between them with a bool.
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }

    // One white texel, the fallback that TextureOf hands out.
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.white);
    glBindTexture(GL_TEXTURE_2D, g.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The comma expression sets the message and yields false, so an error raised by the set-up
    // calls fails Init.
    return glGetError() == GL_NO_ERROR || (error = "OpenGL ES set-up failed", false);
}

void GpuBackend::BeginFrame() {
    drawCalls = 0;
    triangles = 0;
    // Done before the frame's draws, so that names freed here are not among those the frame binds.
    impl_->Sweep();
}

void GpuBackend::EndFrame() {
    // The frame's last commands start on the driver's threads now, while the next frame is worked
    // out; the swap that shows it waits for them. A context with no window is never swapped, and
    // only a flush lets the driver retire the frame's commands: without it, every frame's streamed
    // buffers stay held and memory climbs by megabytes a second once a headless device has taken
    // its first picture.
    glFlush();
    // The flush above has handed everything over, so DrawItems starts counting again from nothing.
    impl_->drawsSinceFlush = 0;
}

// Gives the framebuffer that draws into `target`, making it on first use and again after a size
// change. When nothing changed it binds nothing, so binding is left to SetTarget.
std::uint32_t GpuBackend::FramebufferOf(const std::shared_ptr<RenderTexture>& target) {
    Impl& g = *impl_;
    RenderTexture& rt = *target;
    auto found = g.textures.find(&rt);
    if (found != g.textures.end() && found->second.owner.expired()) {
        found->second.Free();
        g.textures.erase(found);
    }
    GpuTexture& t = g.textures[&rt];
    // A fresh entry owns no GL objects, so the names the render texture may still carry are
    // dropped and new ones are made below.
    if (t.owner.expired()) {
        t.owner = target;
        rt.gpuFramebuffer = rt.gpuDepth = 0;
    }
    // The quick way out in most frames: the objects exist and still have the target's size.
    if (rt.gpuFramebuffer && rt.gpuWidth == rt.Width() && rt.gpuHeight == rt.Height() && t.id) return rt.gpuFramebuffer;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // At least one pixel each way, since an attachment of size zero would leave the framebuffer
    // incomplete.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, rt.Width()), std::max(1, rt.Height()), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // On a resize the names stay and only the storage behind them is replaced, so the id that
    // TextureOf returns for this target does not change.
    if (!rt.gpuFramebuffer) glGenFramebuffers(1, &rt.gpuFramebuffer);
    if (!rt.gpuDepth) glGenRenderbuffers(1, &rt.gpuDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, rt.gpuDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, std::max(1, rt.Width()), std::max(1, rt.Height()));
    glBindFramebuffer(GL_FRAMEBUFFER, rt.gpuFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.gpuDepth);
    // Kept in the cache entry as well, for Free to use after the render texture itself is gone.
    t.framebuffer = rt.gpuFramebuffer;
    t.depth = rt.gpuDepth;
    rt.gpuWidth = rt.Width();
    rt.gpuHeight = rt.Height();
    rt.gpuHandle = t.id;
    return rt.gpuFramebuffer;
}

// Binds the framebuffer and confines drawing to `px`. The scissor test matters beyond draws:
// glClear ignores the viewport but obeys the scissor box, so a camera with part of the screen
// clears only its own part.
void GpuBackend::SetTarget(std::uint32_t framebuffer, Rect px, Rect within) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint x = static_cast<GLint>(std::lround(px.x)), y = static_cast<GLint>(std::lround(px.y));
    GLsizei w = static_cast<GLsizei>(std::lround(px.width)), h = static_cast<GLsizei>(std::lround(px.height));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // A width of 0 means no further limit. Otherwise the box is the overlap of the two: px from 0
    // to 800 and within from 600 to 1000 leave x = 600 and width 200. With no overlap the size
    // becomes 0, as glScissor rejects a negative one.
    if (within.width > 0) {
        const GLint x0 = std::max(x, static_cast<GLint>(within.x)), y0 = std::max(y, static_cast<GLint>(within.y));
        const GLint x1 = std::min(x + w, static_cast<GLint>(within.xMax()));
        const GLint y1 = std::min(y + h, static_cast<GLint>(within.yMax()));
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
        glScissor(x, y, w, h);
    }
}

void GpuBackend::Clear(bool color, Color c, bool depth) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the write masks. The sky and see-through materials turn depth writes off,
        // so without this line the depth clear could do nothing.
        glDepthMask(GL_TRUE);
        glClearDepthf(1);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (bits) glClear(bits);
}

void GpuBackend::DrawSky(const Camera& camera, const FrameLighting& l) {
    Impl& g = *impl_;
    // On the far plane, behind whatever has been drawn: only the open pixels pay for the sky.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is 1 and the sky is drawn at exactly 1, so a strict less-than test would
    // reject every open pixel.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.sky);
    // Takes the corners of the view back to world space, where kSkyVertex forms the direction of
    // each pixel.
    UniformMatrix(g.skyInverse, camera.ViewProjectionMatrix().Inverse());
    glUniform3f(g.skyTop, l.skyTop.r, l.skyTop.g, l.skyTop.b);
    glUniform3f(g.skyHorizon, l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b);
    glUniform3f(g.skyBottom, l.skyBottom.r, l.skyBottom.g, l.skyBottom.b);
    glBindVertexArray(g.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    ++triangles;
}

// Squeezes depth into a share of the buffer's 0..1 range and stays in force until the next call.
// Items drawn with 0 to 0.1 end up in front of those drawn with 0.1 to 1, whatever their
// distances.
void GpuBackend::SetDepthRange(float nearShare, float farShare) { glDepthRangef(nearShare, farShare); }

void OrderForDrawing(std::vector<DrawItem>& items, Vector3 eye) {
    auto depthOf = [&](const DrawItem& it) {
        // The bounds of world-space and skinned items are used as they stand; those of other items
        // are moved by the item's matrix first.
        Vector3 c = it.worldSpace || it.bones ? it.mesh->bounds.center
                                              : it.localToWorld.MultiplyPoint3x4(it.mesh->bounds.center);
        // Squared distance sorts the same as distance and saves the root.
        return (c - eye).SqrMagnitude();
    };
    // The rasteriser tests a pixel's depth before it shades it: solid items nearest first leave
    // every pixel they hide unshaded, which saves far more than grouping by material would.
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
        bool ta = a.material->IsTransparent(), tb = b.material->IsTransparent();
        // Solid items come first, then the render queue decides, then distance. See-through items
        // go farthest first, because blending mixes with what is already drawn, so a near pane has
        // to come after a far one.
        if (ta != tb) return !ta;
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        return ta ? depthOf(a) > depthOf(b) : depthOf(a) < depthOf(b);
    });
}

// Sorts the caller's vector in place, then draws the items that belong to `pass`. Program and
// material are set again only when they differ from the item before.
void GpuBackend::DrawItems(const Camera& camera, std::vector<DrawItem>& items, const FrameLighting& l,
                           bool skyAfterSolid, ItemPass pass) {
    Impl& g = *impl_;
    Vector3 eye = camera.GetTransform().Position();
    Matrix4x4 vp = camera.ViewProjectionMatrix();
    OrderForDrawing(items, eye);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise triangles face the viewer; the view flips nothing, so cull the counter-clockwise ones.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    const Program* current = nullptr;
    const Material* currentMat = nullptr;
    // Starts as true when no sky is wanted, which switches off both places that draw it.
    bool skyDrawn = !skyAfterSolid;
    for (const DrawItem& it : items) {
        if (!it.mesh || it.submesh < 0 || it.submesh >= static_cast<int>(it.mesh->submeshes.size())) continue;
        if (it.mesh->submeshes[it.submesh].empty()) continue;
        const Material& mat = *it.material;
        // The solid pass leaves out see-through items and the transparent pass leaves out solid
        // ones; another value of `pass` lets both through.
        if (mat.IsTransparent() ? pass == ItemPass::Solid : pass == ItemPass::Transparent) continue;
        // The sky goes in before the first see-through item, so that glass and smoke blend over
        // it. DrawSky changes the program, blending, culling and depth writes, so both `current`
        // and `currentMat` are forgotten and the next item sets its state in full.
        if (!skyDrawn && mat.IsTransparent()) {
            DrawSky(camera, l);
            skyDrawn = true;
            current = nullptr;
            currentMat = nullptr;
        }
        bool skinned = it.bones && !it.bones->empty();
        // Has to come before the key is filled in, because the upload is what counts gm->bones.
        GpuMesh* gm = g.MeshOf(it.mesh);
        ProgramKey key;
        // Sky materials on a mesh use the unlit program, so no separate variant is built for them.
        key.kind = mat.shader == ShaderKind::Sky ? ShaderKind::Unlit : mat.shader;
        key.lightmap = mat.lightmap != nullptr;
        key.emission = mat.emission.r != 0 || mat.emission.g != 0 || mat.emission.b != 0;
        key.fogMode = l.fogMode;
        key.bones = skinned ? gm->bones : 0;
        const Program* program = g.ProgramOf(key);
        if (!program) continue;
        const Program& p = *program;
        if (&p != current) {
            glUseProgram(p.id);
            UniformMatrix(p.viewProjection, vp);
            glUniform3f(p.toSun, l.toSun.x, l.toSun.y, l.toSun.z);
            glUniform3f(p.sun, l.sun.r, l.sun.g, l.sun.b);
            glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
            // Linear fog is (end - distance) / (end - start), handed over as a scale and an offset.
            const float span = l.fogEnd - l.fogStart;
            if (l.fogMode == 2) {
                // The minus sign is applied once here, so the shader only multiplies by the
                // distance and takes exp.
                glUniform4f(p.fog, -l.fogDensity, 0, 0, 0);
            } else {
                // With a start of 20 and an end of 120 the scale is -0.01 and the offset 1.2; at a
                // distance of 70 the shader gets -0.7 + 1.2 = 0.5, half fogged.
                glUniform4f(p.fog, -1 / span, l.fogEnd / span, 0, 0);
            }
            glUniform3f(p.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
            glUniform3f(p.cameraPosition, eye.x, eye.y, eye.z);
            // Sampler uniforms take unit numbers, which match the glActiveTexture calls below: 0
            // main, 1 emission, 2 light map.
            glUniform1i(p.mainTex, 0);
            glUniform1i(p.emissionTex, 1);
            glUniform1i(p.lightmap, 2);
            current = &p;
            // Uniform values belong to a program, so the material's colours and offsets have to be
            // sent again to the new one even if the material is the same.
            currentMat = nullptr;
        }
        if (&mat != currentMat) {
            glUniform4f(p.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
            glUniform3f(p.emission, mat.emission.r, mat.emission.g, mat.emission.b);
            // "_panning" slides the main and emission maps along U, in repeats (beams, conveyor strips).
            glUniform1f(p.panning, mat.GetFloat("_panning"));
            // The unit is made active before TextureOf runs, since that call may bind and upload.
            // The main map goes last and leaves unit 0 active.
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, g.TextureOf(mat.lightmap));
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, g.TextureOf(mat.emissionTexture));
            glUniform4f(p.texST, mat.mainTextureScale.x, mat.mainTextureScale.y, mat.mainTextureOffset.x,
                        mat.mainTextureOffset.y);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, g.TextureOf(mat.mainTexture));
            // Smoke, glass and glows change the colour under them and leave its alpha as the
            // clear made it: a picture of the screen, or a camera's texture shown by a widget, is
            // not see-through where they are drawn.
            switch (mat.shader) {
                case ShaderKind::Transparent:
                    glEnable(GL_BLEND);
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                    // See-through surfaces still test depth but do not write it, so one of them
                    // does not hide another drawn later.
                    glDepthMask(GL_FALSE);
                    break;
                case ShaderKind::Additive:
                    glEnable(GL_BLEND);
                    // The additive shader has already multiplied its colour by alpha and fog, so
                    // the colour is added at full weight.
                    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
                    glDepthMask(GL_FALSE);
                    break;
                default:
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                    break;
            }
            // Camera-facing effects and thin shells show both faces.
            if (mat.IsTransparent() || it.worldSpace) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            currentMat = &mat;
        }
        if (skinned) {
            int n = std::min<int>(static_cast<int>(it.bones->size()), kMaxBones);
            // The matrices lie one after another, so the first one's address serves for all n. The
            // skinned shader has no uModel: bone matrices have to take a vertex straight to world
            // space.
            glUniformMatrix4fv(p.bones, n, GL_FALSE, (*it.bones)[0].m);
        } else {
            UniformMatrix(p.model, it.localToWorld);
            // Normals go through the inverse transpose, which keeps them at right angles to the
            // surface when the scale differs by axis. The shader normalises the result, so its
            // length does not matter.
            Matrix4x4 inv = it.localToWorld.Inverse().Transpose();
            // Column by column, the order in which glUniformMatrix3fv reads them when not asked to
            // transpose.
            float nm[9] = {inv(0, 0), inv(1, 0), inv(2, 0), inv(0, 1), inv(1, 1),
                           inv(2, 1), inv(0, 2), inv(1, 2), inv(2, 2)};
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, nm);
        }
        auto [first, count] = gm->ranges[it.submesh];
        glBindVertexArray(gm->vao);
        // The last argument is a byte offset into the bound index buffer, at 4 bytes per index: a
        // range starting at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * 4));
        ++drawCalls;
        triangles += static_cast<int>(count / 3);
        // What is handed over is filled in on the driver's threads while this one goes on with
        // the frame; a software rasteriser would otherwise wait for the whole frame's commands.
        if (++g.drawsSinceFlush >= kDrawsPerFlush) {
            glFlush();
            g.drawsSinceFlush = 0;
        }
    }
    // Nothing see-through came up in this pass, so the sky fills the pixels left open by the solid
    // items.
    if (!skyDrawn) DrawSky(camera, l);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the batches meant for `camera` over the bound framebuffer, `size` being the whole target
// in pixels. Batches go out in list order with no depth test, so later ones cover earlier ones.
void GpuBackend::DrawUi(const UiDrawList& list, std::uint64_t camera, Vector2Int size, Rect within) {
    Impl& g = *impl_;
    bool any = false;
    // Looks for work first, so a camera without widgets uploads nothing.
    for (auto& b : list.batches) any = any || (b.camera == camera && b.indexCount > 0);
    if (!any || list.vertices.empty()) return;
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // Goes to the index buffer that uiVao remembers, so the vertex array has to be bound by now.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * 4), list.indices.data(),
                 GL_STREAM_DRAW);
    // Vertices are in pixels of the whole target, so the viewport covers it all instead of a
    // camera's part; the scissor box does the limiting.
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Here alpha builds up, unlike in DrawItems: 0.5 drawn over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.ui);
    glUniform2f(g.uiScreen, static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform1i(g.uiTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_SCISSOR_TEST);
    for (const UiBatch& b : list.batches) {
        if (b.camera != camera || b.indexCount == 0) continue;
        // A batch that reaches past the index list is left out, which keeps the driver from
        // reading beyond the buffer.
        if (b.firstIndex + b.indexCount > list.indices.size()) continue;
        float x0 = 0, y0 = 0, x1 = static_cast<float>(size.x), y1 = static_cast<float>(size.y);
        // The corner is rounded down and the size up, to whole pixels: x = 10.6 with width 20.2
        // gives 10 to 31. Without a clip rectangle the whole target is open.
        if (b.clip.width > 0) {
            x0 = std::floor(b.clip.x);
            y0 = std::floor(b.clip.y);
            x1 = x0 + std::ceil(std::max(0.f, b.clip.width));
            y1 = y0 + std::ceil(std::max(0.f, b.clip.height));
        }
        if (within.width > 0) {
            x0 = std::max(x0, within.x);
            y0 = std::max(y0, within.y);
            x1 = std::min(x1, within.xMax());
            y1 = std::min(y1, within.yMax());
            // The batch lies wholly outside `within`, so its texture is not even fetched.
            if (x1 <= x0 || y1 <= y0) continue;
        }
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.f, x1 - x0)),
                  static_cast<GLsizei>(std::max(0.f, y1 - y0)));
        glBindTexture(GL_TEXTURE_2D, g.TextureOf(b.texture));
        // A picture drawn no smaller than its texels reads its full-size level whatever the filter,
        // so the rasteriser is spared working out a level for every block of pixels.
        const bool whole = b.texture && b.texture->mipmaps && b.texture->filter == FilterMode::Bilinear &&
                           !dynamic_cast<const RenderTexture*>(b.texture.get()) &&
                           DrawnAtFullSize(list, b, b.texture->Width(), b.texture->Height());
        // A sampler bound to the unit overrides the texture's own filter and wrap, so it has to
        // repeat the wrap mode; 0 gives the texture's own settings back.
        glBindSampler(0, whole ? g.fullSizeSampler[b.texture->wrap == TextureWrapMode::Repeat] : 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(b.firstIndex) * 4));
        ++drawCalls;
        triangles += static_cast<int>(b.indexCount / 3);
    }
    glBindVertexArray(0);
    // A sampler left on unit 0 would go on overriding the main maps that DrawItems binds there.
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Copies the colour of a rectangle to the same place in another framebuffer, with no scaling and
// no depth. Afterwards `to` is bound and the scissor test is off until SetTarget or DrawUi turns
// it on; an empty rectangle returns early and changes neither.
void GpuBackend::CopyPixels(std::uint32_t from, std::uint32_t to, Rect pixels) {
    const auto x0 = static_cast<GLint>(pixels.x), y0 = static_cast<GLint>(pixels.y);
    const auto x1 = static_cast<GLint>(pixels.xMax()), y1 = static_cast<GLint>(pixels.yMax());
    if (x1 <= x0 || y1 <= y0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // A copy keeps to the scissor box like a draw does.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

// Reads the lower-left `width` x `height` pixels into `out`, rows from the bottom up, and resizes
// it when needed. It waits for the GPU to finish, so it stalls the frame, and it leaves
// `framebuffer` bound.
bool GpuBackend::ReadPixels(std::uint32_t framebuffer, int width, int height, Texture& out) {
    if (width <= 0 || height <= 0) return false;
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (out.Width() != width || out.Height() != height) out.Resize(width, height);
    // Rows are packed without padding, to match the tight layout of the texture's pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
    out.Apply();
    return glGetError() == GL_NO_ERROR;
}

// Blocks until the GPU has carried out all commands so far, where the flush in EndFrame only sends
// them on.
void GpuBackend::Finish() { glFinish(); }

}  // namespace engine
