// Object templates: building a tree from JSON, setting fields by name, references inside the
// template and to assets, nested templates, and bad input.
#include "engine/assets/Prefab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace oto {

// With no explicit values these count from 0, so Nervous is 1. Reordering them changes what a
// number given for a Mood field means.
enum class Mood { Calm, Nervous, Crying };

// A specialisation has to sit in a namespace that encloses the template, so this and Mood stay in
// oto, outside the unnamed namespace below. It must also come before the first use of
// EnumNames<Mood>.
template <>
struct EnumNames<Mood> {
    // The match is exact and case-sensitive: "Crying" gives a value, while "crying" or an empty
    // string gives nullopt, leaving the caller to decide what a bad name means.
    static std::optional<Mood> FromName(std::string_view s) {
        if (s == "Calm") return Mood::Calm;
        if (s == "Nervous") return Mood::Nervous;
        if (s == "Crying") return Mood::Crying;
        return std::nullopt;
    }
};

namespace {

// A plain struct, not a Component, read as a nested value. Its Fields has the same form as a
// component's but is not virtual.
struct Dose {
    float amount = 0;
    std::string unit;
    std::vector<int> times;
    void Fields(FieldReader& r) { r("amount", amount)("unit", unit)("times", times); }
};

// One field for each kind of value a template can set, plus a record of what the lifecycle calls
// saw. The defaults differ from the values the Patient test expects, so a field that was skipped
// shows up as -1, 0, false, black, Calm, empty or null.
class FieldProbe : public Component {
public:
    int count = -1;
    int bigCount = -1;
    int hugeCount = -1;
    float speed = 0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    Mood moodByNumber = Mood::Calm;
    Vector3 offset{0, 0, 0};
    Color tint = Color::black;
    Color hexTint = Color::black;
    std::vector<int> numbers;
    std::vector<std::string> words;
    Dose dose;
    Handle<GameObject> tip;
    Handle<FieldProbe> peer;
    std::shared_ptr<TextAsset> note;
    std::shared_ptr<Prefab> hint;

    // What Awake saw: the fields must already be set, references included.
    int awakeCount = 0;
    int enableCount = 0;
    std::string labelInAwake;
    bool tipInAwake = false;
    bool peerInAwake = false;
    std::string nameInAwake;

    // The strings are the keys looked up in the template and the names that turn up in log
    // messages, such as "field count should be an integer". Renaming one breaks both the test data
    // and the expected messages in the Odd test.
    void Fields(FieldReader& r) override {
        r("count", count)("bigCount", bigCount)("hugeCount", hugeCount)("speed", speed)("flag", flag)(
            "label", label)("mood", mood)("moodByNumber", moodByNumber)("offset", offset)("tint", tint)(
            "hexTint", hexTint)("numbers", numbers)("words", words)("dose", dose)("tip", tip)("peer", peer)(
            "note", note)("hint", hint);
    }

protected:
    // Values are copied here and compared later, because a check made after Instantiate could not
    // tell a field set before Awake from one set just after it. The name is read from the topmost
    // object, so probes on children and in nested templates record the outer copy's name as well.
    void Awake() override {
        ++awakeCount;
        labelInAwake = label;
        tipInAwake = tip != nullptr;
        peerInAwake = peer != nullptr;
        nameInAwake = gameObject()->transform()->root()->gameObject()->name();
    }
    void OnEnable() override { ++enableCount; }
};

// Compares by distance, so small rounding from rotations passes. Returning an AssertionResult lets
// EXPECT_TRUE print both vectors on failure. A NaN component makes the comparison false and so
// counts as a failure.
testing::AssertionResult Near(const Vector3& a, const Vector3& b) {
    if (glm::length(a - b) < 1e-4f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

class PrefabTest : public testing::Test {
protected:
    // Runs before each test, so the probe is registered repeatedly under the same name. The old
    // root must be read before SetRoot replaces it. The resource folder is found from this source
    // file's path as the compiler was given it, so the tests read their data from the source tree.
    void SetUp() override {
        Time::Reset();
        ComponentRegistry::Instance().Register<FieldProbe>("TestFieldProbe");
        m_DefaultRoot = Resources::Root();
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "resources");
    }
    // The root is shared by the whole process; without this, later tests in the same program would
    // go on reading from the test folder.
    void TearDown() override { Resources::SetRoot(m_DefaultRoot); }
    // Takes a slash-separated path such as "Head/Ear" and gives null when nothing matches. The
    // object passed in must not be null.
    GameObject* Child(GameObject* go, const char* path) {
        Transform* t = go->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    // Built with the fixture before SetUp and destroyed after TearDown, so each test starts with
    // its own world and ObjectCount covers just that test.
    World world;

private:
    std::filesystem::path m_DefaultRoot;
};

TEST_F(PrefabTest, BuildsTheTreeNamedAfterTheTemplateWithEveryFieldSet) {
    auto prefab = Prefab::Load("TestPrefabs/Patient");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(Prefab::Load("TestPrefabs/Patient"), prefab);  // cached
    // Opened after both loads, so the check for an empty log at the end covers instantiation and
    // what follows it.
    LogCapture log;
    GameObject* go = Instantiate(prefab);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Patient(Clone)");
    EXPECT_EQ(go->layer(), 5);
    EXPECT_EQ(go->tag(), "Player");
    EXPECT_TRUE(Near(go->transform()->localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(go->transform()->localEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(go->transform()->localScale(), {2, 2, 2}));

    GameObject* head = Child(go, "Head");
    GameObject* ear = Child(go, "Head/Ear");
    GameObject* tipObject = Child(go, "Head/Ear/Tip");
    ASSERT_NE(head, nullptr);
    // The ear needs no check of its own: Tip was found by a path that runs through it.
    ASSERT_NE(tipObject, nullptr);
    EXPECT_FALSE(ear->activeSelf());
    EXPECT_FALSE(tipObject->activeInHierarchy());
    EXPECT_TRUE(Near(tipObject->transform()->localPosition(), {0, -1.1f, 0}));
    // Direct children: Head, Sleepy and HintSlot. Ear and Tip sit deeper and are not counted.
    EXPECT_EQ(go->transform()->childCount(), 3);

    auto* p = go->GetComponent<FieldProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TypeName(), "TestFieldProbe");
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "left ear");
    EXPECT_EQ(p->mood, Mood::Crying);
    EXPECT_EQ(p->moodByNumber, Mood::Nervous);
    EXPECT_TRUE(Near(p->offset, {1, -1.5f, 2}));
    EXPECT_EQ(p->tint, (Color{0.5f, 0.25f, 1, 1}));
    // A channel of 128 out of 255 is about 0.502, so the expected value is written as the fraction
    // and not as 0.5.
    EXPECT_EQ(p->hexTint, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->words, (std::vector<std::string>{"wax", "lump"}));
    EXPECT_FLOAT_EQ(p->dose.amount, 0.5f);
    EXPECT_EQ(p->dose.unit, "ml");
    EXPECT_EQ(p->dose.times, (std::vector<int>{8, 20}));
    EXPECT_TRUE(p->tip == tipObject);  // a reference into an inactive branch
    EXPECT_TRUE(p->peer == head->GetComponent<FieldProbe>());
    ASSERT_NE(p->note, nullptr);
    EXPECT_EQ(p->note->text, "Keep the spoon steady.\n");
    EXPECT_EQ(p->note->name, "Note");
    ASSERT_NE(p->hint, nullptr);
    EXPECT_EQ(p->hint->path(), "TestPrefabs/Hint");

    // A reference to the template's root by its own name, or by ".".
    auto* hp = head->GetComponent<FieldProbe>();
    EXPECT_TRUE(hp->tip == go);
    EXPECT_TRUE(hp->peer == p);

    // Awake ran once, after every field was set, and saw the copy's name.
    for (auto* probe : go->GetComponentsInChildren<FieldProbe>(true)) {
        SCOPED_TRACE(probe->label);
        EXPECT_EQ(probe->awakeCount, 1);
        EXPECT_EQ(probe->labelInAwake, probe->label);
        EXPECT_EQ(probe->tipInAwake, probe->tip != nullptr);
        EXPECT_EQ(probe->peerInAwake, probe->peer != nullptr);
        EXPECT_EQ(probe->nameInAwake, "Patient(Clone)");
    }
    EXPECT_TRUE(p->tipInAwake);
    EXPECT_TRUE(p->peerInAwake);

    // "enabled": false builds a disabled component: woken, never enabled.
    auto* sleepy = Child(go, "Sleepy")->GetComponent<FieldProbe>();
    EXPECT_FALSE(sleepy->enabled());
    EXPECT_EQ(sleepy->awakeCount, 1);
    EXPECT_EQ(sleepy->enableCount, 0);
    EXPECT_EQ(p->enableCount, 1);
    // The streamed message is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(PrefabTest, NestedTemplateNodeTakesTheNodesOverrides) {
    GameObject* go = Instantiate(Prefab::Load("TestPrefabs/Patient"));
    ASSERT_NE(go, nullptr);
    GameObject* slot = Child(go, "HintSlot");
    ASSERT_NE(slot, nullptr);
    // The nested template's root goes by the node's name, HintSlot; its own name, Hint, must not
    // appear among the children.
    EXPECT_EQ(Child(go, "Hint"), nullptr);
    EXPECT_EQ(slot->layer(), 2);                                            // from the template
    EXPECT_TRUE(Near(slot->transform()->localPosition(), {0, 5, 0}));      // overridden
    EXPECT_TRUE(Near(slot->transform()->localScale(), {3, 3, 3}));         // from the template
    GameObject* glow = Child(slot, "Glow");
    ASSERT_NE(glow, nullptr);

    const auto probes = slot->GetComponents<FieldProbe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->label, "hint");
    EXPECT_EQ(probes[1]->label, "added");  // the node's components come after the template's
    // References resolve in the scope they were written in: the template's own names inside it
    // (its root by the template's name), the outer template's names in the override.
    EXPECT_TRUE(probes[0]->tip == glow);
    EXPECT_TRUE(probes[0]->peer == probes[0]);
    EXPECT_TRUE(probes[1]->tip == Child(go, "Head"));
    EXPECT_EQ(probes[0]->awakeCount, 1);
    EXPECT_EQ(probes[1]->awakeCount, 1);
}

TEST_F(PrefabTest, CopiesAreIndependentAndFollowTheirParent) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    holder->SetActive(false);
    // The holder is already inactive when this copy is built, whereas the second copy has no
    // parent and wakes at once. That difference is what the awake counts below compare.
    GameObject* a = Instantiate(Prefab::Load("TestPrefabs/Patient"), holder->transform());
    GameObject* b = Instantiate(Prefab::Load("TestPrefabs/Patient"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_TRUE(Near(a->transform()->localPosition(), {1, 2, 3}));
    // The template's local position is kept under the parent, so world x is 10 + 1 = 11.
    EXPECT_TRUE(Near(a->transform()->position(), {11, 2, 3}));
    auto* pa = a->GetComponent<FieldProbe>();
    auto* pb = b->GetComponent<FieldProbe>();
    EXPECT_TRUE(pa->tip == Child(a, "Head/Ear/Tip"));
    EXPECT_TRUE(pb->tip == Child(b, "Head/Ear/Tip"));
    // Each copy's reference must lead into its own tree. A handle resolved once and shared between
    // copies would make these equal.
    EXPECT_FALSE(pa->tip == pb->tip);

    // Built under an inactive parent: woken when the parent comes on.
    EXPECT_EQ(pa->awakeCount, 0);
    EXPECT_EQ(pb->awakeCount, 1);
    holder->SetActive(true);
    EXPECT_EQ(pa->awakeCount, 1);
    EXPECT_EQ(pa->labelInAwake, "left ear");
}

TEST_F(PrefabTest, BadFieldsAndUnknownTypesAreLoggedNotFatal) {
    // Opened before the load, so messages from loading and from building are both captured.
    LogCapture log;
    GameObject* go = Instantiate(Prefab::Load("TestPrefabs/Odd"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Odd(Clone)");
    EXPECT_NE(Child(go, "Fine"), nullptr);
    EXPECT_NE(Child(go, "Placeholder"), nullptr);  // a missing nested template leaves its node
    const auto probes = go->GetComponents<FieldProbe>();
    ASSERT_EQ(probes.size(), 1u);
    const FieldProbe* p = probes[0];
    EXPECT_EQ(p->label, "still built");
    // A rejected value leaves the field at its default, hence -1 here and in the next two checks.
    EXPECT_EQ(p->count, -1);
    EXPECT_EQ(p->bigCount, -1);
    EXPECT_EQ(p->hugeCount, -1);
    EXPECT_EQ(p->mood, Mood::Calm);
    EXPECT_TRUE(Near(p->offset, {0, 0, 0}));
    EXPECT_EQ(p->hexTint, Color::black);
    EXPECT_EQ(p->tip, nullptr);
    EXPECT_EQ(p->note, nullptr);
    // The default is 0, so 1 shows that the unknown key inside dose did not stop its good field
    // from being read.
    EXPECT_FLOAT_EQ(p->dose.amount, 1.0f);
    EXPECT_EQ(p->awakeCount, 1);

    for (const char* expected :
         {"unknown component type NoSuchComponentType", "field count should be an integer",
          "field bigCount should be an integer", "field hugeCount should be an integer", "field offset should be",
          "field hexTint should be a colour", "field mood should be an enumeration value", "field numbers should be",
          "has no field unknownField", "dose has no field colour", "\"Nowhere\", which is not in the template",
          "no resource TestText/Missing", "no template TestPrefabs/Missing", "skipped"}) {
        EXPECT_TRUE(log.Contains(expected)) << expected;
    }
    // Unknown types are not reported as unknown fields of another component.
    EXPECT_FALSE(log.Contains("no field whatever"));
}

TEST_F(PrefabTest, MissingMalformedAndEscapingPathsGiveNull) {
    LogCapture log;
    EXPECT_EQ(Prefab::Load("TestPrefabs/NotThere"), nullptr);
    EXPECT_TRUE(log.Lines().empty());  // missing: the caller decides what to log

    EXPECT_EQ(Prefab::Load("TestPrefabs/Broken"), nullptr);
    EXPECT_EQ(log.Count("TestPrefabs/Broken does not parse"), 1);

    // Joined to the root, the first three paths below would lead to the Patient template, which
    // exists. Null therefore shows that the form of the path is refused, not that a file is
    // absent. An absolute path matters because joining one to the root with / drops the root.
    const std::string absolute = (Resources::Root() / "TestPrefabs" / "Patient").string();
    for (const std::string& path : {std::string("../resources/TestPrefabs/Patient"),
                                    std::string("TestPrefabs/../TestPrefabs/Patient"), absolute, std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Prefab::Load(path), nullptr);
        EXPECT_EQ(Resources::LoadText(path), nullptr);
    }
    EXPECT_EQ(Instantiate(std::shared_ptr<Prefab>()), nullptr);
    // Neither the failed loads nor the null template may leave an object behind.
    EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(PrefabTest, ATemplateThatContainsItselfStops) {
    LogCapture log;
    GameObject* go = Instantiate(Prefab::Load("TestPrefabs/Loop"));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.Contains("contains itself"));
    EXPECT_NE(Child(go, "Leaf"), nullptr);
    // A loose bound: it shows that the nesting ends early without fixing how many objects are made
    // before it does.
    EXPECT_LT(world.ObjectCount(), 10);
}

TEST_F(PrefabTest, ChangingTheResourceRootDropsCachedTemplates) {
    ASSERT_NE(Prefab::Load("TestPrefabs/Hint"), nullptr);
    ASSERT_NE(Resources::LoadText("TestText/Note"), nullptr);
    // Copied by value, since the root is about to change and is needed again to restore it.
    const std::filesystem::path testRoot = Resources::Root();
    Resources::SetRoot(testRoot / "Scenes");  // a folder without these resources
    // A cached template that outlived the change would be returned here in place of null.
    EXPECT_EQ(Prefab::Load("TestPrefabs/Hint"), nullptr);
    EXPECT_EQ(Resources::LoadText("TestText/Note"), nullptr);
    Resources::SetRoot(testRoot);
    // The failed lookup under the other root must not be remembered either.
    EXPECT_NE(Prefab::Load("TestPrefabs/Hint"), nullptr);
}

}  // namespace
}  // namespace oto
