/*
 * Compiles one GLSL program that chooses lighting, cutout and the kind of each light from uniforms
 * at draw time, and keeps it with its uniform locations in a single record. GetReferenceLitShader
 * ties that record to the window's context generation, so a new generation builds again. Callers
 * hold a reference to the record itself, and a rebuild changes what they see.
 */
#include "engine/render/LitShaderReference.h"

#include "engine/device/Window.h"

namespace oto::gles {
namespace {

// Locations 0 to 3 have to match the kAttrib slots, which the mesh vertex arrays are set up with.
// The normal is normalized only after interpolation, in the fragment stage.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec4 u_TexST;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv * u_TexST.xy + u_TexST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProj * world;
}
)";

// A directional light's vector is used as given, so it must have unit length, and u_LightCount
// must not exceed 4. Point and spot lights fade to nothing at their range: at half of it r2 is
// 0.25, fade is 0.9375 and atten is 0.879 / 7.25, about 0.12. smoothstep needs the outer cosine
// below the inner one. Glossiness 0.5 gives the exponent 2^6 = 64.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_MainTex;
uniform vec4 u_Color;
uniform vec3 u_Emission;
uniform int u_Lit;
uniform int u_AlphaTest;
uniform float u_Cutoff;
uniform float u_Glossiness;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientEquator;
uniform vec3 u_AmbientGround;
uniform vec3 u_CameraPos;
uniform int u_LightCount;
uniform vec4 u_LightPos[4];      // w 0: xyz is the direction toward the light; w 1: a position
uniform vec3 u_LightColor[4];    // linear colour times intensity
uniform vec3 u_LightSpotDir[4];  // the direction the spot shines along
uniform vec4 u_LightParams[4];   // x 1/range^2, y cos of the outer cone, z cos of the inner, w spot
out vec4 o_Color;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToGamma(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

void main() {
    vec4 base = u_Color * texture(u_MainTex, v_Uv) * v_Color;
    if (u_AlphaTest == 1 && base.a < u_Cutoff) discard;
    if (u_Lit == 0) {
        o_Color = vec4(base.rgb + u_Emission, base.a);
        return;
    }
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(u_CameraPos - v_WorldPos);
    float up = n.y;
    vec3 light = up >= 0.0 ? mix(u_AmbientEquator, u_AmbientSky, up) : mix(u_AmbientEquator, u_AmbientGround, -up);
    vec3 highlight = vec3(0.0);
    float exponent = exp2(1.0 + 10.0 * u_Glossiness);
    for (int i = 0; i < u_LightCount; ++i) {
        vec3 l;
        float atten = 1.0;
        if (u_LightPos[i].w == 0.0) {
            l = u_LightPos[i].xyz;
        } else {
            vec3 d = u_LightPos[i].xyz - v_WorldPos;
            float dist2 = dot(d, d);
            l = d * inversesqrt(max(dist2, 1e-8));
            float r2 = dist2 * u_LightParams[i].x;
            float fade = clamp(1.0 - r2 * r2, 0.0, 1.0);
            atten = fade * fade / (1.0 + 25.0 * r2);
            if (u_LightParams[i].w > 0.5) {
                float c = dot(-l, u_LightSpotDir[i]);
                atten *= smoothstep(u_LightParams[i].y, u_LightParams[i].z, c);
            }
        }
        float ndl = max(dot(n, l), 0.0);
        light += u_LightColor[i] * (ndl * atten);
        if (u_Glossiness > 0.0 && ndl > 0.0) {
            vec3 h = normalize(l + toEye);
            highlight += u_LightColor[i] * (atten * u_Glossiness * pow(max(dot(n, h), 0.0), exponent));
        }
    }
    vec3 c = ToLinear(base.rgb) * light + highlight + ToLinear(u_Emission);
    o_Color = vec4(ToGamma(c), base.a);
}
)";

struct Reference {
    LitShader shader;
    unsigned generation = 0;
    // Tells a failed build from one not tried yet, as program is 0 in both; without it each call
    // would compile again.
    bool failed = false;
};
Reference g_Reference;

}  // namespace

const LitShader& GetReferenceLitShader() {
    const unsigned generation = Window::GLContextGeneration();
    if (g_Reference.generation == generation && (g_Reference.shader.program != 0 || g_Reference.failed))
        return g_Reference.shader;
    // A program still held here belongs to a former context, so its id is dropped without
    // glDeleteProgram, which could hit an unrelated program in the new one.
    g_Reference = Reference{};
    g_Reference.generation = generation;
    const GLuint program = BuildProgram(kVertex, kFragment, "Lit (reference)");
    if (program == 0) {
        g_Reference.failed = true;
        return g_Reference.shader;
    }
    LitShader& s = g_Reference.shader;
    s.program = program;
    // A uniform the linked program does not use gives -1, which glUniform calls ignore. For the
    // light arrays the plain name gives the location of element 0.
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    s.model = at("u_Model");
    s.viewProj = at("u_ViewProj");
    s.normalMatrix = at("u_NormalMatrix");
    s.texST = at("u_TexST");
    s.mainTex = at("u_MainTex");
    s.color = at("u_Color");
    s.emission = at("u_Emission");
    s.cutoff = at("u_Cutoff");
    s.glossiness = at("u_Glossiness");
    s.ambientSky = at("u_AmbientSky");
    s.ambientEquator = at("u_AmbientEquator");
    s.ambientGround = at("u_AmbientGround");
    s.cameraPos = at("u_CameraPos");
    s.lightPos = at("u_LightPos");
    s.lightColor = at("u_LightColor");
    s.lightSpotDir = at("u_LightSpotDir");
    s.lightParams = at("u_LightParams");
    s.referenceLit = at("u_Lit");
    s.referenceAlphaTest = at("u_AlphaTest");
    s.referenceLightCount = at("u_LightCount");
    return s;
}

}  // namespace oto::gles
