/*
 * Builds the GLSL programs that meshes are drawn with, one for each combination of features and
 * light kinds, and caches them for the current GL context. GetLitShader turns the variant into a
 * key and, on a miss, has Build join a block of #defines, the lighting code and the fixed stage
 * bodies, then look up the uniform locations. The lighting is put into the vertex or the fragment
 * stage, never both, and into neither for unlit variants. A returned reference stays good until a
 * call finds that the context generation has changed.
 */
#include "engine/render/LitShader.h"

#include <string>
#include <unordered_map>

#include "engine/device/Window.h"

namespace oto::gles {
namespace {

// The lighting, shared by both stages: the lights' uniforms and Shade(), whose body (each light's
// code written out) is put in by Build.
const char* kLighting = R"(
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientEquator;
uniform vec3 u_AmbientGround;
uniform vec3 u_CameraPos;
uniform float u_Glossiness;
uniform float u_Exponent;       // the highlight's exponent, 2^(1 + 10 glossiness)
uniform vec4 u_LightPos[4];     // w 0: xyz is the direction toward the light; w 1: a position
uniform vec3 u_LightColor[4];   // linear colour times intensity
uniform vec3 u_LightSpotDir[4]; // the direction the spot shines along
uniform vec4 u_LightParams[4];  // x 1/range^2, y cos of the outer cone, z cos of the inner
void Shade(vec3 n, vec3 P, out vec3 light, out vec3 highlight) {
    float up = n.y;
    light = up >= 0.0 ? mix(u_AmbientEquator, u_AmbientSky, up) : mix(u_AmbientEquator, u_AmbientGround, -up);
    highlight = vec3(0.0);
#if HIGHLIGHT
    vec3 toEye = normalize(u_CameraPos - P);
#endif
    vec3 l, d;
    float atten, dist2, r2, fade, ndl;
)";

// The tint is clamped to zero before pow, which is undefined for a negative base. The per-pixel
// path passes the normal on without normalizing it, since interpolation would shorten it anyway
// and the fragment stage normalizes it there. u_TexST scales the texture coordinates by xy and
// then offsets them by zw.
const char* kVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec4 u_TexST;
#if LIT && PER_VERTEX
// The pixel's colour is then ToGamma(ToLinear(texel) * v_Mul + v_Add): the tint and the light
// multiply, the highlight and the emission add (x^2.2 of a product is the product of x^2.2).
uniform vec4 u_Color;
uniform vec3 u_Emission;
out vec3 v_Mul;
out vec3 v_Add;
out float v_Alpha;
#else
#if LIT
out vec3 v_WorldPos;
out vec3 v_Normal;
#endif
out vec4 v_Color;
#endif
#if TEXTURED
out vec2 v_Uv;
#endif
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
#if LIT && PER_VERTEX
    vec3 light, highlight;
    Shade(normalize(u_NormalMatrix * a_Normal), world.xyz, light, highlight);
    vec4 tint = u_Color * a_Color;
    v_Mul = pow(max(tint.rgb, vec3(0.0)), vec3(2.2)) * light;
    v_Add = highlight + u_Emission;
    v_Alpha = tint.a;
#else
#if LIT
    v_WorldPos = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
#endif
    v_Color = a_Color;
#endif
#if TEXTURED
    v_Uv = a_Uv * u_TexST.xy + u_TexST.zw;
#endif
    gl_Position = u_ViewProj * world;
}
)";

// u_Emission is linear for lit variants (turned on the CPU) and as it is for unlit ones. The
// gamma curves are fits of x^2.2 and x^(1/2.2) made of square roots (within a quarter of an 8-bit
// step on [0, 1]; above 1 the screen clamps): a software rasterizer's pow is many times dearer.
const char* kFragmentHead = R"(
#if LIT && PER_VERTEX
in vec3 v_Mul;
in vec3 v_Add;
in float v_Alpha;
#else
#if LIT
in vec3 v_WorldPos;
in vec3 v_Normal;
#endif
in vec4 v_Color;
uniform vec4 u_Color;
uniform vec3 u_Emission;
#endif
#if TEXTURED
in vec2 v_Uv;
uniform sampler2D u_MainTex;
#endif
uniform float u_Cutoff;
out vec4 o_Color;

vec3 ToLinear(vec3 c) {
    vec3 x = max(c, vec3(0.0));
    vec3 s = sqrt(x);
    vec3 q = sqrt(s);
    return x * x * (1.0609641 * q - 0.1576240 * s + 0.0136277 * x + 0.0830346);
}
vec3 ToGamma(vec3 c) {
    vec3 x = clamp(c, 0.0, 1.0);
    vec3 s = sqrt(x);
    vec3 q = sqrt(s);
    vec3 e = sqrt(q);
    return 0.8988560 * s + 0.1847755 * q - 0.0434776 * e - 0.0452657 * x + 0.0051646 * x * x;
}

void main() {
#if TEXTURED
    vec4 texel = texture(u_MainTex, v_Uv);
#else
    vec4 texel = vec4(1.0);
#endif
#if LIT && PER_VERTEX
    float alpha = texel.a * v_Alpha;
#if CUTOUT
    if (alpha < u_Cutoff) discard;
#endif
#if TEXTURED
    vec3 c = ToLinear(texel.rgb) * v_Mul + v_Add;
#else
    vec3 c = v_Mul + v_Add;
#endif
    o_Color = vec4(ToGamma(c), alpha);
#else
    vec4 base = u_Color * texel * v_Color;
#if CUTOUT
    if (base.a < u_Cutoff) discard;
#endif
#if !LIT
    o_Color = vec4(base.rgb + u_Emission, base.a);
#else
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 light, highlight;
    Shade(n, v_WorldPos, light, highlight);
    vec3 c = ToLinear(base.rgb) * light + highlight + u_Emission;
    o_Color = vec4(ToGamma(c), base.a);
#endif
#endif
}
)";

// One light's share, written out for its kind.
std::string LightCode(int i, std::uint8_t kind, bool highlight) {
    // The index is written into the source as a literal, so the shader needs no loop or branch on
    // the light's kind. Each snippet assigns the shared locals of Shade before reading them, which
    // lets the snippets follow one another.
    const std::string n = std::to_string(i);
    std::string code;
    if (kind == LitVariant::kDirectional) {
        // The direction is used as given, so it must arrive with unit length; there is no falloff
        // with distance.
        code += "    l = u_LightPos[" + n + "].xyz;\n    atten = 1.0;\n";
    } else {
        // The 1e-8 floor keeps the direction finite when the surface point sits on the light. r2
        // is the squared distance over the squared range, so the fade reaches exactly 0 at the
        // range. At half the range r2 is 0.25, fade is 0.9375 and atten is about 0.8789 / 7.25 =
        // 0.12.
        code += "    d = u_LightPos[" + n + "].xyz - P;\n"
                "    dist2 = dot(d, d);\n"
                "    l = d * inversesqrt(max(dist2, 1e-8));\n"
                "    r2 = dist2 * u_LightParams[" + n + "].x;\n"
                "    fade = clamp(1.0 - r2 * r2, 0.0, 1.0);\n"
                "    atten = fade * fade / (1.0 + 25.0 * r2);\n";
        if (kind == LitVariant::kSpot) {
            // Cosines shrink as angles grow, so the outer cone's cosine is the lower edge and must
            // stay below the inner one: smoothstep is undefined otherwise. The light's direction
            // is negated to run from the light to the surface, like u_LightSpotDir.
            code += "    atten *= smoothstep(u_LightParams[" + n + "].y, u_LightParams[" + n + "].z, dot(-l, u_LightSpotDir[" +
                    n + "]));\n";
        }
    }
    code += "    ndl = max(dot(n, l), 0.0);\n    light += u_LightColor[" + n + "] * (ndl * atten);\n";
    if (highlight) {
        // The ndl test keeps highlights off surfaces turned away from the light. toEye is declared
        // only under HIGHLIGHT, so this flag has to agree with that define.
        code += "    if (ndl > 0.0) highlight += u_LightColor[" + n +
                "] * (atten * u_Glossiness * pow(max(dot(n, normalize(l + toEye)), 0.0), u_Exponent));\n";
    }
    return code;
}

LitShader Build(const LitVariant& v) {
    const bool perVertex = v.lit && v.perVertex;
    // The version directive must be the first line of a GLSL ES 3.00 source, so this block leads
    // both stages. Flags that mean nothing without lighting are forced to 0 for unlit variants, as
    // they are in Key.
    const std::string defines = std::string("#version 300 es\nprecision highp float;\n#define LIT ") +
                                (v.lit ? "1" : "0") + "\n#define CUTOUT " + (v.cutout ? "1" : "0") +
                                "\n#define HIGHLIGHT " + (v.lit && v.highlight ? "1" : "0") +
                                "\n#define PER_VERTEX " + (perVertex ? "1" : "0") + "\n#define TEXTURED " +
                                (v.textured ? "1" : "0") + "\n";
    std::string lighting;
    if (v.lit) {
        // kLighting leaves the body of Shade open: the loop appends the lights' code and the brace
        // after it closes the function.
        lighting = kLighting;
        for (int i = 0; i < kMaxLights; ++i) {
            const std::uint8_t kind = v.lights[static_cast<size_t>(i)];
            // The first empty slot ends the list, so lights must be packed from the front: with
            // slot 0 filled, slot 1 empty and slot 2 filled, only light 0 is generated.
            if (kind == LitVariant::kNoLight) break;
            lighting += LightCode(i, kind, v.highlight);
        }
        lighting += "}\n";
    }
    // Shade has to precede the main that calls it, and only the stage that does the lighting
    // receives it.
    const std::string vertex = defines + (perVertex ? lighting : "") + kVertex;
    const std::string fragment = defines + (v.lit && !perVertex ? lighting : "") + kFragmentHead;
    const GLuint program = BuildProgram(vertex.c_str(), fragment.c_str(), v.lit ? "Lit" : "Unlit");
    LitShader s;
    if (program == 0) return s;
    s.program = program;
    // A uniform that this variant lacks, or that the linker dropped, gives -1, which glUniform
    // calls silently ignore. For the light arrays the bare name gives the location of element 0,
    // from which a whole array can be set.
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
    s.exponent = at("u_Exponent");
    s.ambientSky = at("u_AmbientSky");
    s.ambientEquator = at("u_AmbientEquator");
    s.ambientGround = at("u_AmbientGround");
    s.cameraPos = at("u_CameraPos");
    s.lightPos = at("u_LightPos");
    s.lightColor = at("u_LightColor");
    s.lightSpotDir = at("u_LightSpotDir");
    s.lightParams = at("u_LightParams");
    return s;
}

// Programs by LitVariant::Key, all belonging to the one context generation recorded beside them.
struct Variants {
    unsigned generation = 0;
    std::unordered_map<std::uint32_t, LitShader> built;  // program 0: failed to build
};
Variants g_Variants;

}  // namespace

// Packs the flags into bits 0 to 4 and each light's kind into two bits from bit 5 up, so slot 1
// starts at bit 7. A lit, textured variant with no other flag starts from 1 + 16 = 17. Highlight,
// per-vertex and light kinds are left out when unlit, so variants that would give the same source
// share one program. A new option that changes the source needs its own bit here, or two different
// shaders would collide.
std::uint32_t LitVariant::Key() const {
    std::uint32_t key = (lit ? 1u : 0u) | (cutout ? 2u : 0u) | (lit && highlight ? 4u : 0u) |
                        (lit && perVertex ? 8u : 0u) | (textured ? 16u : 0u);
    if (lit) {
        for (size_t i = 0; i < lights.size(); ++i) key |= static_cast<std::uint32_t>(lights[i] & 3u) << (5 + 2 * i);
    }
    return key;
}

const LitShader& GetLitShader(const LitVariant& variant) {
    const unsigned generation = Window::GLContextGeneration();
    if (g_Variants.generation != generation) {
        // Programs of an older context went with it.
        g_Variants = Variants{};
        g_Variants.generation = generation;
    }
    const std::uint32_t key = variant.Key();
    auto it = g_Variants.built.find(key);
    // Failed builds are stored too, so a broken variant is compiled and logged once per context,
    // not on every request; callers have to check the program for 0. The first request for a
    // variant compiles it on the spot. Later insertions do not move the entry, as unordered_map
    // keeps references valid when it rehashes.
    if (it == g_Variants.built.end()) it = g_Variants.built.emplace(key, Build(variant)).first;
    return it->second;
}

}  // namespace oto::gles
