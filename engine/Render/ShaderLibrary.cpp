#include "engine/Render/ShaderLibrary.h"

namespace ds {

namespace {

// Meshes: world position, normal and scaled/offset main texture coordinates; with VERTEX_COLOR
// also the mesh's per-vertex colour. A stage that reads no texture coordinates links them away.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform mat4 u_Projector;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
out vec3 v_Normal;
out vec4 v_ProjPos;
#ifdef VERTEX_COLOR
layout(location = 3) in vec4 a_Color;
out vec4 v_Color;
#endif
void main() {
#ifdef VERTEX_COLOR
    v_Color = a_Color;
#endif
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Normal = u_NormalMatrix * a_Normal;
    v_ProjPos = u_Projector * world;
    gl_Position = u_ViewProj * world;
}
)";

constexpr const char* kUnlitFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
#ifdef VERTEX_COLOR
in vec4 v_Color;
void main() { o_Color = texture(_MainTex, v_UV) * _Color * v_Color; }
#else
void main() { o_Color = texture(_MainTex, v_UV) * _Color; }
#endif
)";

// Lambert diffuse plus an ambient term that is a little brighter facing up, so unlit sides
// keep their shape instead of going flat.
constexpr const char* kLighting = R"(
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
vec3 Lighting(vec3 normal) {
    vec3 n = normalize(normal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    vec3 ambient = u_Ambient * (0.8 + 0.2 * n.y);
    return ambient + u_LightColor * diffuse;
}
)";

constexpr const char* kLitFragment = R"(
in vec2 v_UV;
in vec3 v_Normal;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
#ifdef VERTEX_COLOR
in vec4 v_Color;
#endif
void main() {
    vec4 base = texture(_MainTex, v_UV) * _Color;
#ifdef VERTEX_COLOR
    base *= v_Color;
#endif
    o_Color = vec4(base.rgb * Lighting(v_Normal), base.a);
}
)";

// Projective texturing: the surface point in the projector's clip space picks the texel;
// points outside its volume, behind it or facing away receive nothing.
constexpr const char* kProjectorFragment = R"(
in vec3 v_Normal;
in vec4 v_ProjPos;
uniform sampler2D _ShadowTex;
uniform vec4 _Color;
uniform vec3 u_ProjectorDir;
out vec4 o_Color;
void main() {
    if (v_ProjPos.w <= 0.0) discard;
    vec3 p = v_ProjPos.xyz / v_ProjPos.w;
    if (any(greaterThan(abs(p), vec3(1.0)))) discard;
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    if (dot(n, u_ProjectorDir) >= 0.0) discard;
    vec4 paint = texture(_ShadowTex, p.xy * 0.5 + 0.5) * _Color;
    o_Color = vec4(paint.rgb * Lighting(v_Normal), paint.a);
}
)";

// Parts that would each be lit or unlit in one plain colour, drawn together: the colour's
// alpha says how much the light shades the part, so both kinds give the same pixels as alone.
constexpr const char* kVertexLitFragment = R"(
in vec3 v_Normal;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec3 shade = mix(vec3(1.0), Lighting(v_Normal), v_Color.a);
    o_Color = vec4(v_Color.rgb * shade, 1.0);
}
)";

constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in float a_Slot;
uniform mat4 u_ViewProj;
out vec2 v_UV;
out vec4 v_Color;
flat out int v_Slot;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Slot = int(a_Slot + 0.5);
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)";

// One texture per draw call: a software rasteriser runs every branch of a shader, so picking
// among several samplers would cost every pixel all of their samples.
constexpr const char* kQuadFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D u_Tex;
out vec4 o_Color;
void main() { o_Color = texture(u_Tex, v_UV) * v_Color; }
)";

// The earlier eight-sampler form, kept for the renderer benchmark's comparison. Sampler arrays
// may only be indexed by constants in GLSL ES 3.00, hence the branches.
constexpr const char* kQuadEightFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
flat in int v_Slot;
uniform sampler2D u_Tex[8];
out vec4 o_Color;
vec4 Sample() {
    if (v_Slot == 0) return texture(u_Tex[0], v_UV);
    if (v_Slot == 1) return texture(u_Tex[1], v_UV);
    if (v_Slot == 2) return texture(u_Tex[2], v_UV);
    if (v_Slot == 3) return texture(u_Tex[3], v_UV);
    if (v_Slot == 4) return texture(u_Tex[4], v_UV);
    if (v_Slot == 5) return texture(u_Tex[5], v_UV);
    if (v_Slot == 6) return texture(u_Tex[6], v_UV);
    return texture(u_Tex[7], v_UV);
}
void main() { o_Color = Sample() * v_Color; }
)";

constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 a_Corner;
layout(location = 5) in vec4 a_Instance;
layout(location = 6) in vec4 a_Color;
layout(location = 7) in float a_Rotation;
uniform mat4 u_ViewProj;
uniform vec3 u_CameraRight;
uniform vec3 u_CameraUp;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    float c = cos(a_Rotation);
    float s = sin(a_Rotation);
    vec2 corner = vec2(c * a_Corner.x - s * a_Corner.y, s * a_Corner.x + c * a_Corner.y);
    vec3 world = a_Instance.xyz + (u_CameraRight * corner.x + u_CameraUp * corner.y) * a_Instance.w;
    v_UV = a_Corner + 0.5;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(world, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * v_Color * _Color; }
)";

}  // namespace

ShaderLibrary::ShaderLibrary() {
    const std::string lighting = kLighting;
    shaders_[static_cast<int>(ShaderKind::Unlit)] =
        Shader::Create("Unlit", kMeshVertex, kUnlitFragment);
    shaders_[static_cast<int>(ShaderKind::Lit)] =
        Shader::Create("Lit", kMeshVertex, lighting + kLitFragment);
    // The same two with the mesh's vertex colours multiplied in, for merged meshes whose
    // pieces differed only in colour.
    const std::string vertexColor = "#define VERTEX_COLOR\n";
    shaders_[static_cast<int>(ShaderKind::UnlitVertexColor)] =
        Shader::Create("UnlitVertexColor", vertexColor + kMeshVertex, vertexColor + kUnlitFragment);
    shaders_[static_cast<int>(ShaderKind::LitVertexColor)] = Shader::Create(
        "LitVertexColor", vertexColor + kMeshVertex, vertexColor + lighting + kLitFragment);
    shaders_[static_cast<int>(ShaderKind::Projector)] =
        Shader::Create("Projector", kMeshVertex, lighting + kProjectorFragment);
    shaders_[static_cast<int>(ShaderKind::Quad)] =
        Shader::Create("Quad", kQuadVertex, kQuadFragment);
    shaders_[static_cast<int>(ShaderKind::Particle)] =
        Shader::Create("Particle", kParticleVertex, kParticleFragment);
    shaders_[static_cast<int>(ShaderKind::VertexLit)] =
        Shader::Create("VertexLit", vertexColor + kMeshVertex, lighting + kVertexLitFragment);
}

std::unique_ptr<Shader> ShaderLibrary::CreateQuadEightSamplers() {
    return Shader::Create("QuadEightSamplers", kQuadVertex, kQuadEightFragment);
}

}  // namespace ds
