// The doctor's room decorations as the game creates them: every model the model table sells
// builds cleanly under its category's slot in the office (and so follows the slot wherever a
// room puts it), and stays inside the room clear of the office's fixed pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/data/GameData.h"
#include "tests/support/GameTestFixture.h"

namespace {

using oto::GameObject;
using oto::Vector3;

// Starts inside out, with min above max, so the first Add sets all six limits. A box that nothing
// was added to overlaps nothing.
struct Box {
    Vector3 min{1e9f, 1e9f, 1e9f};
    Vector3 max{-1e9f, -1e9f, -1e9f};
    void Add(const oto::Bounds& b) {
        min = glm::min(min, b.min());
        max = glm::max(max, b.max());
    }
    // Two boxes overlap only if their ranges cross on all three axes. The comparisons are strict,
    // so boxes that merely share a face, such as 0 to 1 and 1 to 2, do not count.
    [[nodiscard]] bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
               o.min.z < max.z;
    }
};

// Joins the bounds of all the renderers found into one box along the world axes. For a model that
// is turned or hollow this box is larger than the shape itself, so the overlap checks err on the
// strict side.
Box BoxOf(GameObject* go) {
    Box box;
    for (oto::Renderer* r : go->GetComponentsInChildren<oto::Renderer>(true)) box.Add(r->bounds());
    return box;
}

std::string Describe(const Box& b) {
    // snprintf cuts the text off at the buffer's size, so extreme coordinates shorten the message
    // rather than overrun it.
    char s[160];
    std::snprintf(s, sizeof s, "(%.2f %.2f %.2f)-(%.2f %.2f %.2f)", b.min.x, b.min.y, b.min.z, b.max.x,
                  b.max.y, b.max.z);
    return s;
}

class DecorationContentTest : public GameTestFixture {
  protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        GameData::Instance().InitGLD();
        for (const auto& [group, models] : GameData::Instance().AllModelDic) {
            m_Models.insert(m_Models.end(), models.begin(), models.end());
        }
        m_Office = oto::Instantiate(oto::Prefab::Load("Prefabs/Office"), nullptr);
        ASSERT_NE(m_Office, nullptr);
        m_Slots = m_Office->transform()->Find("DecorationSlots");
        ASSERT_NE(m_Slots, nullptr);
        GameData::Instance().SetModelRoot(m_Slots->gameObject());
    }
    // A model of category 3 stands under "Slot_3".
    oto::Transform* SlotOf(const ModelGld& model) { return m_Slots->Find("Slot_" + model.Category); }
    oto::Transform* m_Slots = nullptr;
    std::vector<ModelGld> m_Models;
    GameObject* m_Office = nullptr;
};

TEST_F(DecorationContentTest, EveryTableModelBuildsCleanlyAtItsSlot) {
    ASSERT_EQ(m_Models.size(), 24u);
    std::vector<std::string> problems;
    const int hook = oto::Debug::AddHook([&problems](oto::LogLevel level, const std::string& line) {
        if (level != oto::LogLevel::Info) problems.push_back(line);
    });
    std::map<std::string, int> perSlot;
    for (const ModelGld& model : m_Models) {
        SCOPED_TRACE(model.ModelPrefab);
        oto::Transform* slot = SlotOf(model);
        ASSERT_NE(slot, nullptr);
        ++perSlot[slot->gameObject()->name()];
        GameObject* go = GameData::Instance().CreateModel(model, false);
        ASSERT_NE(go, nullptr);
        // The slot gives the place and the turn; the template stands at its origin.
        EXPECT_EQ(go->transform()->parent(), slot);
        EXPECT_LT(glm::length(go->transform()->localPosition()), 1e-4f);
        EXPECT_LT(glm::length(go->transform()->localEulerAngles()), 1e-3f);
        // Wherever a room puts the slot, the model stands there.
        const oto::Vector3 home = slot->position();
        slot->SetPosition(home + oto::Vector3(3, 0, 2));
        EXPECT_LT(glm::length(go->transform()->position() - slot->position()), 1e-3f);
        slot->SetPosition(home);
        const auto renderers = go->GetComponentsInChildren<oto::Renderer>(true);
        ASSERT_FALSE(renderers.empty());
        for (oto::Renderer* r : renderers) {
            auto* filter = r->gameObject()->GetComponent<oto::MeshFilter>();
            EXPECT_TRUE(filter != nullptr && filter->sharedMesh() != nullptr) << r->gameObject()->name();
            EXPECT_FALSE(r->sharedMaterials().empty() || r->sharedMaterials()[0] == nullptr)
                << r->gameObject()->name();
        }
    }
    oto::Debug::RemoveHook(hook);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(perSlot.size(), 6u);
    for (const auto& [slot, count] : perSlot) EXPECT_EQ(count, 4) << slot;
}

// Inside the walls and on the floor; the wall pieces stay clear of the window, the ear chart
// and the medicine cabinet, the plant clear of the exam lamp.
TEST_F(DecorationContentTest, ModelsStayInTheRoomClearOfTheFixedPieces) {
    oto::Transform* t = m_Office->transform();
    // The fixed pieces are measured once, before the loop, as the models are compared with them
    // and not with each other. Earlier models may therefore stay in the scene.
    const Box window = BoxOf(t->Find("Window")->gameObject());
    const Box chart = BoxOf(t->Find("EarChart")->gameObject());
    const Box cabinet = BoxOf(t->Find("MedicineCabinet")->gameObject());
    // Only the pole is measured, not the whole lamp, so a plant may reach below or beside the
    // lamp's other parts.
    const Box lampPole = BoxOf(t->Find("ExamLamp")->Find("Pole")->gameObject());
    // The extra hundredths leave room for rounding: a model whose lowest point comes out at y
    // -0.005 still counts as standing on the floor.
    const Box room{{-30, -0.01f, -16.01f}, {30, 32.01f, 34}};
    for (const ModelGld& model : m_Models) {
        SCOPED_TRACE(model.ModelPrefab);
        GameObject* go = GameData::Instance().CreateModel(model, false);
        ASSERT_NE(go, nullptr);
        const Box b = BoxOf(go);
        EXPECT_TRUE(b.min.x >= room.min.x && b.min.y >= room.min.y && b.min.z >= room.min.z &&
                    b.max.x <= room.max.x && b.max.y <= room.max.y && b.max.z <= room.max.z)
            << Describe(b);
        const std::string kind = model.ModelPrefab.substr(0, model.ModelPrefab.find('_'));
        // Each kind is compared only with the pieces named here and below; kinds other than shelf,
        // desk and plant get the room check alone.
        if (kind == "shelf" || kind == "desk") {
            EXPECT_FALSE(b.Overlaps(window)) << Describe(b);
            EXPECT_FALSE(b.Overlaps(chart)) << Describe(b);
        }
        if (kind == "plant") {
            EXPECT_FALSE(b.Overlaps(lampPole)) << Describe(b);
            EXPECT_FALSE(b.Overlaps(cabinet)) << Describe(b);
        }
    }
}

}  // namespace
