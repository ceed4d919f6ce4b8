// Materials shared or owned by renderers, shader names, material files, and render components
// built from object templates.
#include "engine/render/Material.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/Texture2D.h"

namespace oto {
namespace {

// googletest builds a new fixture for each test, so each starts with an empty world; Time is
// static and has to be reset by hand.
class MaterialTest : public testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    World world;
};

// The first call to material() copies the shared material and puts the copy in the renderer's
// slot, so sharedMaterial() returns the copy from then on. Code that only wants to read should use
// sharedMaterial(), as material() ends the sharing.
TEST_F(MaterialTest, RenderersShareAMaterialUntilOneAsksForItsOwn) {
    auto shared = std::make_shared<Material>();
    shared->name = "Skin";
    GameObject* a = CreatePrimitive(PrimitiveType::Cube, shared);
    GameObject* b = CreatePrimitive(PrimitiveType::Sphere, shared);
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();

    // Both renderers hold the same object, so an edit through any pointer to it shows on both.
    shared->color = Color::red;
    EXPECT_EQ(rb->sharedMaterial()->color, Color::red);

    std::shared_ptr<Material> own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Skin (Instance)");
    EXPECT_EQ(own->color, Color::red);
    EXPECT_EQ(ra->material(), own) << "a second call returns the same copy";
    // Changing both sides after the split shows that neither edit crosses over.
    own->color = Color::blue;
    shared->color = Color::green;
    EXPECT_EQ(ra->sharedMaterial()->color, Color::blue);
    EXPECT_EQ(rb->sharedMaterial()->color, Color::green);

    // Assigning a shared material again gives the renderer back to sharing.
    ra->SetSharedMaterial(shared);
    EXPECT_EQ(ra->sharedMaterial(), shared);
    // The renderer must not hand out the shared object here: material() makes a copy again after
    // each return to sharing.
    EXPECT_NE(ra->material(), shared);
}

// Meshes follow the same copy-on-first-request rule as materials, but the copy's name gets the
// suffix " Instance" without brackets.
TEST_F(MaterialTest, MeshFiltersShareAMeshUntilOneAsksForItsOwn) {
    GameObject* a = CreatePrimitive(PrimitiveType::Quad);
    auto* filter = a->GetComponent<MeshFilter>();
    std::shared_ptr<Mesh> shared = filter->sharedMesh();
    std::shared_ptr<Mesh> own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Quad Instance");
    EXPECT_EQ(own->vertices, shared->vertices);
    EXPECT_EQ(filter->mesh(), own);
    // Once mesh() has made a copy, sharedMesh() returns that copy too, so the original has to be
    // fetched beforehand to compare them.
    EXPECT_EQ(filter->sharedMesh(), own);
}

// A material gets its lighting, blend mode and draw queue from the shader name alone. Cutout wins
// when a name also contains Transparent, as in "Legacy Shaders/Transparent/Cutout/Diffuse", which
// gets queue 2450 and not 3000. Additive materials share queue 3000 with transparent ones, and the
// particle names stay lit because only the Unlit names turn lighting off.
TEST_F(MaterialTest, ShaderNamesPickLightingAndBlending) {
    struct Case {
        const char* shader;
        bool lit;
        RenderMode mode;
        int queue;
    };
    const std::vector<Case> cases = {
        {"Standard", true, RenderMode::Opaque, 2000},
        {"Unlit/Color", false, RenderMode::Opaque, 2000},
        {"Unlit/Transparent", false, RenderMode::Transparent, 3000},
        {"Legacy Shaders/Transparent/Diffuse", true, RenderMode::Transparent, 3000},
        {"Legacy Shaders/Transparent/Cutout/Diffuse", true, RenderMode::Cutout, 2450},
        {"Unlit/Transparent Cutout", false, RenderMode::Cutout, 2450},
        {"Legacy Shaders/Cutout/Diffuse", true, RenderMode::Cutout, 2450},
        {"Particles/Additive", true, RenderMode::Additive, 3000},
        {"Mobile/Particles/Additive", true, RenderMode::Additive, 3000},
    };
    for (const auto& c : cases) {
        Material m(c.shader);
        EXPECT_EQ(m.lit, c.lit) << c.shader;
        EXPECT_EQ(m.renderMode, c.mode) << c.shader;
        EXPECT_EQ(m.GetRenderQueue(), c.queue) << c.shader;
    }
}

// Known property names write to the material's fields, while an unknown one such as "_Wetness" is
// kept under its name and can be read back.
TEST_F(MaterialTest, NamedPropertiesReachTheMaterialsOwnFields) {
    Material m;
    auto tex = std::make_shared<Texture2D>(1, 1);
    m.SetColor("_Color", Color::yellow);
    m.SetColor("_EmissionColor", Color::red);
    m.SetFloat("_Glossiness", 0.7f);
    m.SetTexture("_MainTex", tex);
    m.SetFloat("_Wetness", 0.25f);
    EXPECT_EQ(m.color, Color::yellow);
    EXPECT_EQ(m.emissionColor, Color::red);
    EXPECT_FLOAT_EQ(m.glossiness, 0.7f);
    EXPECT_EQ(m.mainTexture, tex);
    EXPECT_FLOAT_EQ(m.GetFloat("_Wetness"), 0.25f);
    EXPECT_TRUE(m.HasProperty("_Wetness"));
    // A name backed by a field counts as present, just like one stored by name.
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    // Reading a colour that was never set gives clear instead of failing.
    EXPECT_EQ(m.GetColor("_Nothing"), Color::clear);
}

// Points Resources at a temporary folder so that templates can load real files by name. The root
// is shared by the whole process, so the previous one is kept and put back.
class RenderTemplateTest : public MaterialTest {
  protected:
    void SetUp() override {
        MaterialTest::SetUp();
        // Templates name components by strings such as "Camera", so the types must be registered
        // before BuildObjects runs.
        RegisterRenderComponents();
        m_Root = std::filesystem::temp_directory_path() / ("oto_material_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Root / "Mats");
        // Must be read before SetRoot replaces it, or TearDown would restore the temporary folder.
        m_DefaultRoot = Resources::Root();
        Resources::SetRoot(m_Root);
    }
    void TearDown() override {
        // The root is restored before the folder goes, so Resources never points at a deleted
        // directory.
        Resources::SetRoot(m_DefaultRoot);
        std::filesystem::remove_all(m_Root);
    }
    // An ofstream does not create directories, so the "Mats" folder from SetUp has to exist. The
    // temporary stream is flushed and closed at the end of the statement, so the file is complete
    // for the next reader.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_Root / name) << text; }

    std::filesystem::path m_Root;
    std::filesystem::path m_DefaultRoot;
};

TEST_F(RenderTemplateTest, TemplatesSetRenderComponentsByName) {
    ASSERT_TRUE(ImageIO::WritePng((m_Root / "Mats/Wax.png").string(), 1, 1,
                                  std::vector<Color32>{{200, 150, 40, 255}}));
    // "Mats/Wax" has no extension: as a texture it finds the PNG, as a material this JSON file.
    // The colour #C89628FF is (200, 150, 40, 255), the same as the PNG's pixel.
    Write("Mats/Wax.mat.json",
          R"({"shader": "Legacy Shaders/Transparent/Diffuse", "color": "#C89628FF", "mainTexture": "Mats/Wax",
              "glossiness": 0.4, "mainTextureScale": [2, 1]})");
    Write("Mats/Broken.mat.json", "{ not json");
    // One face only, so the loaded mesh has three indices, which tells it apart from a built-in
    // cube.
    Write("Mats/Cube.obj", "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n");
    // Inside a component "type" selects the class, so the light's own kind goes under "lightType".
    // A renderer takes either a "materials" list or a single "material".
    const nlohmann::json nodes = nlohmann::json::parse(R"([
      {"name": "Rig", "tag": "MainCamera",
       "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.1, "clearFlags": "SolidColor",
                       "backgroundColor": [0.1, 0.2, 0.3, 1], "cullingMask": 16, "depth": 2, "rect": [0, 0, 0.5, 1]}]},
      {"name": "Sun", "components": [{"type": "Light", "lightType": "Point", "range": 7, "intensity": 1.5}]},
      {"name": "Wax", "components": [{"type": "MeshFilter", "mesh": "Mats/Cube"},
                                     {"type": "MeshRenderer", "materials": ["Mats/Wax", "Mats/Wax"]}]},
      {"name": "Bad", "components": [{"type": "MeshRenderer", "material": "Mats/Broken"}]}
    ])");
    // Has to exist before the build, since the broken material is reported while the objects are
    // being built.
    LogCapture log;
    const std::vector<GameObject*> built = BuildObjects(nodes, "test");
    // An ASSERT, because the code below indexes `built` up to 3.
    ASSERT_EQ(built.size(), 4u);

    auto* cam = built[0]->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.1f);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(cam->cullingMask, 16);
    EXPECT_FLOAT_EQ(cam->depth, 2);
    EXPECT_FLOAT_EQ(cam->rect.width, 0.5f);
    // The "tag" in the template is what makes this the main camera.
    EXPECT_EQ(Camera::main(), cam);

    auto* light = built[1]->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, LightType::Point);
    EXPECT_FLOAT_EQ(light->range, 7);
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);
    EXPECT_EQ(Light::GetLights(), std::vector<Light*>{light});

    auto* filter = built[2]->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh()->triangles.size(), 3u);
    auto* renderer = built[2]->GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    const auto& wax = renderer->sharedMaterials()[0];
    // Both slots hold the same pointer, so a change to the shared material reaches each renderer
    // using that file.
    EXPECT_EQ(wax, renderer->sharedMaterials()[1]) << "one file, one shared material";
    EXPECT_EQ(wax->renderMode, RenderMode::Transparent);
    // The JSON gives no name, so this one comes from the file name without its extensions.
    EXPECT_EQ(wax->name, "Wax");
    EXPECT_FLOAT_EQ(wax->glossiness, 0.4f);
    EXPECT_EQ(wax->mainTextureScale, Vector2(2, 1));
    ASSERT_NE(wax->mainTexture, nullptr);
    EXPECT_EQ(wax->mainTexture->width(), 1);
    // 0xC8 is 200, which becomes 200 / 255 = 0.784 as a float channel.
    EXPECT_NEAR(wax->color.r, 200 / 255.0f, 1e-6f);

    // A material file that does not parse leaves the slot null and logs a message; the renderer
    // and the other objects are still built.
    EXPECT_EQ(built[3]->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_TRUE(log.Contains("Material Mats/Broken does not parse"));
}

}  // namespace
}  // namespace oto
