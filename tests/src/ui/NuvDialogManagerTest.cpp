// Popups: made by path under the popup parent, opened and closed with their animations, closed
// by their close button, the back key and the force-close event, counted while open, and
// opened one at a time from the queue by order. The yes/no popup and the toast.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvBackEventService.h"
#include "src/ui/NuvConfirmPopup.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvPopupBase.h"
#include "src/ui/NuvTipMessage.h"
#include "tests/src/ui/UiFrameworkFixture.h"

namespace {

using NuvFramework::NuvBackEventService;
using NuvFramework::NuvConfirmPopup;
using NuvFramework::NuvPopQue;
using NuvFramework::NuvPopupBase;

// Takes popups from creation to removal and checks what each step leaves in the manager's list,
// among the back key's listeners and in the hub's notices. A test opens with Open or OpenShown,
// asks for a close by key, button, event or direct call, then steps the frames of the closing
// animation. Popups disappear during a step, so tests that look at one afterwards hold it in an
// oto::Handle, which turns false once the object is gone.
constexpr const char* kBase = "_Popup/NuvPopupBase";

// Stands for the game manager (registered first) or a popup that lets the key through.
class BackListener : public oto::Component, public NuvFramework::IBackEventLister {
  public:
    // Belongs to the fixture, which outlives the listener's use of it; null means that nothing is
    // recorded.
    std::vector<std::string>* log = nullptr;
    // True ends the key's way here, false sends it on to the next listener down.
    bool handles = true;
    bool ProcessBackKeyEvent() override {
        // Recorded before the answer, so a listener that lets the key through shows up in the log
        // as well.
        if (log != nullptr) log->push_back(name());
        return handles;
    }
};

class NuvDialogManagerTest : public UiFrameworkFixture {
  protected:
    void SetUp() override {
        UiFrameworkFixture::SetUp();
        NuvEvents::popupShowedEvent.Add(this, 3,
                                        [this](const std::string& k) { notices.push_back("showed " + k); });
        NuvEvents::popupClosedEvent.Add(this, 4,
                                        [this](const std::string& k) { notices.push_back("closed " + k); });
    }
    // No frame has run when this returns, so the popup has neither been announced nor begun to
    // animate.
    NuvPopupBase* Open(const std::string& path = kBase) { return manager->CreatePopup<NuvPopupBase>(path); }
    // Opened and past its 0.3 s animation.
    NuvPopupBase* OpenShown(const std::string& path = kBase) {
        NuvPopupBase* p = Open(path);
        StepSeconds(0.4f);
        return p;
    }
    // The listener added last is asked first, so the moment a test calls this decides whether the
    // listener sits above or below a popup.
    BackListener* AddBackListener(const std::string& name, bool handles) {
        auto* l = world().CreateGameObject(name)->AddComponent<BackListener>();
        l->log = &backLog;
        l->handles = handles;
        NuvBackEventService::Instance()->AddListener(l);
        return l;
    }
    // Runs one frame after the key, which also moves any animation on by a frame.
    void Back() {
        NuvBackEventService::HandleBackKey();
        Step();
    }
    static bool Gone(const oto::Handle<NuvPopupBase>& p) { return !p; }

    // Both handlers append here, so the order of showing and closing is checked too. The popup
    // made from kBase reports as "NuvPopupBase", without the folder.
    std::vector<std::string> notices;
    std::vector<std::string> backLog;
};

TEST_F(NuvDialogManagerTest, APopupAnimatesInClosesByBackOnceShownAndGoesAway) {
    oto::Handle<NuvPopupBase> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->transform()->parent(), uiRoot->transform()->Find("PopupParent"));
    EXPECT_TRUE(manager->hasPopup());
    EXPECT_FLOAT_EQ(popup->animTime, 0.3f);
    EXPECT_TRUE(notices.empty()) << "announced when it starts, the frame after creation";
    oto::CanvasGroup* body = popup->scaleParent.get();
    ASSERT_NE(body, nullptr);

    Step();
    EXPECT_EQ(notices, (std::vector<std::string>{"showed NuvPopupBase"}));
    EXPECT_FALSE(body->blocksRaycasts) << "the body takes touches only when fully shown";
    // Halfway in, the body is partly faded and scaled, and the ease-out-back curve overshoots.
    float maxScale = 0;
    // Twelve frames are about 0.2 s of the 0.3 s opening. The largest scale is kept because the
    // curve passes 1 and then comes back to it, so a single reading could miss the peak.
    for (int i = 0; i < 12; ++i) {
        Step();
        maxScale = std::max(maxScale, body->transform()->localScale().x);
    }
    EXPECT_GT(maxScale, 1.01f);
    EXPECT_LT(body->alpha, 1.0f);
    Back();
    ASSERT_TRUE(popup) << "back during the opening does nothing";
    EXPECT_FALSE(popup->handleBackEvent);

    // Carries the opening past its end; from here on the popup answers the back key and its body
    // takes touches.
    StepSeconds(0.2f);
    EXPECT_TRUE(popup->handleBackEvent);
    EXPECT_TRUE(body->blocksRaycasts);
    EXPECT_FLOAT_EQ(body->alpha, 1.0f);
    EXPECT_FLOAT_EQ(body->transform()->localScale().x, 1.0f);

    Back();
    // The flag drops and the background vanishes with the request itself, while the body still has
    // its 0.3 s to animate out.
    EXPECT_FALSE(popup->handleBackEvent);
    EXPECT_FLOAT_EQ(popup->bgCanvas->alpha, 0.0f);
    StepSeconds(0.15f);
    ASSERT_TRUE(popup) << "it animates out for 0.3 s";
    EXPECT_LT(body->alpha, 1.0f);
    Back();  // a second close request while closing is ignored
    // Together with the 0.15 s above this passes 0.3 s. Had the second request restarted the
    // animation, the popup would still be there.
    StepSeconds(0.25f);
    EXPECT_TRUE(Gone(popup));
    EXPECT_FALSE(manager->hasPopup());
    EXPECT_EQ(notices, (std::vector<std::string>{"showed NuvPopupBase", "closed NuvPopupBase"}));
    EXPECT_TRUE(NuvBackEventService::Instance()->allBackEventListeners.empty());
}

// Every framework template builds with each field and reference understood (a misspelt field
// or a reference to nothing is logged).
TEST_F(NuvDialogManagerTest, TheFrameworkTemplatesBuildWithoutComplaint) {
    // What has been logged up to here comes from setting up the UI root, before the loop builds a
    // template of its own.
    for (const std::string& line : log().Lines()) ADD_FAILURE() << "UI/NuvUiRoot: " << line;
    NuvFramework::GlobalSettingData::Instance();  // the consent popup asks for the channel
    for (const char* path :
         {kBase, "NuvConfirmPopup", "NuvTipMessage", "GamePolicyServicePopup", "UI/NuvCurrencyBar"}) {
        SCOPED_TRACE(path);
        // A new capture for each path ties a logged line to the template that caused it.
        oto::LogCapture lines;
        oto::GameObject* go = oto::Instantiate(oto::Prefab::Load(path), uiRoot->transform());
        ASSERT_NE(go, nullptr);
        // A few frames are run so that complaints made after creation are caught as well.
        Step(3);
        for (const std::string& line : lines.Lines()) ADD_FAILURE() << line;
        oto::Destroy(go);
        Step();
    }
}

TEST_F(NuvDialogManagerTest, PathsWithoutATemplateGiveEmptyObjectsThatAreNotCounted) {
    struct Case {
        std::string path;
        std::string name;
    };
    for (const Case& c : {Case{"", "path is null"}, Case{"_Popup/NoSuchPopup", "prefab is null"}}) {
        SCOPED_TRACE(c.path);
        oto::GameObject* go = manager->CreateNewDialog(c.path, false, true);
        ASSERT_NE(go, nullptr);
        // A failed creation still returns an object, and its name tells an empty path from an
        // unknown one.
        EXPECT_EQ(go->name(), c.name);
        EXPECT_FALSE(manager->hasPopup());
        // The typed call gives null for the same path, so its callers can tell the failure from
        // the pointer.
        EXPECT_EQ(manager->CreatePopup<NuvPopupBase>(c.path), nullptr);
    }
    // Without a parent the copy stays at the scene root.
    oto::GameObject* free = manager->CreateNewDialog(kBase, true, true);
    EXPECT_EQ(free->transform()->parent(), nullptr);
    // It counts as an open popup even though it isn't under the popup parent.
    EXPECT_TRUE(manager->hasPopup());
}

TEST_F(NuvDialogManagerTest, BackGoesToTheTopmostListenerAndOnDownWhenItIsNotHandled) {
    // Added before any popup, so it stays at the bottom and hears the key only when everything
    // above lets it through.
    AddBackListener("GameManager", true);
    // No popup: the game manager answers.
    Back();
    EXPECT_EQ(backLog, (std::vector<std::string>{"GameManager"}));

    backLog.clear();
    oto::Handle<NuvPopupBase> lower = OpenShown();
    oto::Handle<NuvPopupBase> upper = OpenShown();
    Back();
    EXPECT_TRUE(backLog.empty()) << "the popups handle it";
    EXPECT_FALSE(upper->handleBackEvent) << "the upper one closes";
    ASSERT_TRUE(lower);
    EXPECT_TRUE(lower->handleBackEvent) << "the lower one stays";
    // The upper popup has to be gone before the next listener is added, which leaves "Consent"
    // directly above the lower one.
    StepSeconds(0.4f);
    EXPECT_TRUE(Gone(upper));

    // A listener above that lets the key through passes it to the popup below it.
    AddBackListener("Consent", false);
    Back();
    // "GameManager" is missing from the log because the lower popup handled the key and ended its
    // way there.
    EXPECT_EQ(backLog, (std::vector<std::string>{"Consent"}));
    EXPECT_FALSE(lower->handleBackEvent);
    StepSeconds(0.4f);
    EXPECT_TRUE(Gone(lower));

    backLog.clear();
    Back();
    // With both popups gone the key falls from "Consent" straight to "GameManager".
    EXPECT_EQ(backLog, (std::vector<std::string>{"Consent", "GameManager"}));
}

TEST_F(NuvDialogManagerTest, TheCloseButtonClosesOnlyTheTopmostPopup) {
    oto::Handle<NuvPopupBase> lower = OpenShown();
    oto::Handle<NuvPopupBase> upper = OpenShown();
    oto::GameObject* close = upper->transform()->Find("Body/CloseBtn")->gameObject();
    // Makes sure that nothing covers the button, so a failure further down is not a matter of
    // layout.
    EXPECT_EQ(HitAt(CentreOf(close)), "CloseBtn");
    TapOn(close);
    // The button publishes its own name, not that of its object. Both popups come from one
    // template and share that name, so it can't say which popup was meant; being topmost decides.
    EXPECT_EQ(clicks, (std::vector<std::string>{"BaseClosePop"}));
    StepSeconds(0.4f);
    EXPECT_TRUE(Gone(upper));
    ASSERT_TRUE(lower);
    EXPECT_TRUE(lower->handleBackEvent);
    EXPECT_TRUE(manager->hasPopup());
}

TEST_F(NuvDialogManagerTest, APopupDestroyedByItsOwnCodeLeavesTheListsToo) {
    oto::Handle<NuvPopupBase> popup = OpenShown();
    ASSERT_EQ(NuvBackEventService::Instance()->allBackEventListeners.size(), 1u);
    // Goes around ClosePopup, so the cleanup of both lists has to come from the destruction
    // itself.
    oto::Destroy(popup->gameObject());
    Step();
    EXPECT_FALSE(manager->hasPopup());
    EXPECT_TRUE(manager->existPopupList.empty());
    EXPECT_TRUE(NuvBackEventService::Instance()->allBackEventListeners.empty());
    EXPECT_EQ(notices, (std::vector<std::string>{"showed NuvPopupBase"})) << "destroyed, not closed";
    Back();  // nothing left to call
}

TEST_F(NuvDialogManagerTest, TheForceCloseEventClosesShownPopupsOnly) {
    oto::Handle<NuvPopupBase> shown = OpenShown();
    oto::Handle<NuvPopupBase> opening = Open();
    // One frame starts the second popup's opening but is far from finishing it, so the event meets
    // one popup in each state.
    Step();
    NuvEvents::removeClosedEvent();
    EXPECT_FALSE(shown->handleBackEvent);
    StepSeconds(0.4f);
    EXPECT_TRUE(Gone(shown));
    ASSERT_TRUE(opening);
    // By now its opening has ended and it is still up: the event was ignored, not kept for later.
    EXPECT_TRUE(opening->handleBackEvent);
}

TEST_F(NuvDialogManagerTest, TheQueueOpensByOrderOneAtATimeAndDropsWhatCannotOpen) {
    // The highest order goes first and equal orders keep their place in the list, which gives 9,
    // 5, 5, 1. The first call can't open the 9, drops it and goes on to the first 5 within the
    // same call.
    std::vector<NuvPopQue> queue = {NuvPopQue(kBase, 5), NuvPopQue("_Popup/Missing", 9), NuvPopQue(kBase, 1),
                                    NuvPopQue(kBase, 5)};
    // Three entries share one path, so Info is what tells them apart once opened.
    queue[0].Info = "first five";
    queue[2].Info = "one";
    queue[3].Info = "second five";
    std::vector<std::string> opened;
    // One round more than there are popups to open: the fourth finds the queue empty, gets null
    // and leaves the loop.
    for (int round = 0; round < 4; ++round) {
        NuvPopupBase* p = manager->OpenQueuedPopup(queue);
        if (p == nullptr) break;
        ASSERT_TRUE(p->PopQue.has_value());
        opened.push_back(p->PopQue->Info);
        // A refused call must also leave the queue as it was, or an entry would be missing from
        // the final list.
        EXPECT_EQ(manager->OpenQueuedPopup(queue), nullptr) << "nothing opens while a popup is open";
        StepSeconds(0.4f);
        p->ClosePopup();
        // The closing has to run out before the next round, since a popup still animating out
        // counts as open.
        StepSeconds(0.4f);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"first five", "second five", "one"}));
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(world().Find("prefab is null"), nullptr)
        << "the stand-in of the missing popup is not left behind";
}

TEST_F(NuvDialogManagerTest, TheConfirmPopupAnswersYesOnlyForItsYesButton) {
    struct Case {
        const char* how;
        bool expected;
    };
    for (const Case& c : {Case{"yes", true}, Case{"no", false}, Case{"close", false}, Case{"back", false}}) {
        SCOPED_TRACE(c.how);
        // A list rather than a single bool, so that no answer or a second one fails the check too.
        std::vector<bool> answers;
        NuvConfirmPopup* popup = NuvConfirmPopup::ShowPop();
        ASSERT_NE(popup, nullptr);
        // Set after the popup is made, which is early enough because the answer comes only when it
        // closes. The callback refers to this round's list, so the popup must be gone before the
        // round ends.
        popup->resAc = [&answers](bool ok) { answers.push_back(ok); };
        popup->SetTips("Watch a video?");
        EXPECT_EQ(popup->TipsTxt->text(), "Watch a video?");
        oto::GameObject* yes = popup->transform()->Find("Body/YesBtn")->gameObject();
        Step();
        TapOn(yes);  // still opening: the body takes no touches
        EXPECT_TRUE(answers.empty());
        EXPECT_FALSE(popup->confirmed);
        StepSeconds(0.4f);
        // As a std::string, so that == compares the text and not the pointers.
        const std::string how = c.how;
        if (how == "yes") TapOn(yes);
        if (how == "no") TapOn(popup->transform()->Find("Body/NoBtn")->gameObject());
        if (how == "close") TapOn(popup->transform()->Find("Body/CloseBtn")->gameObject());
        if (how == "back") Back();
        StepSeconds(0.4f);
        EXPECT_EQ(answers, (std::vector<bool>{c.expected}));
        EXPECT_FALSE(manager->hasPopup());
    }
}

TEST_F(NuvDialogManagerTest, ATipMessageIsOneObjectThatShowsTheLatestTextAndGoesAway) {
    NuvTipMessage::Show("first");
    Step();
    NuvTipMessage::Show("second");
    Step();
    ASSERT_TRUE(NuvTipMessage::m_Instance);
    // The second call reuses the object of the first, so two quick messages never overlap.
    EXPECT_EQ(world().FindObjectsOfType<NuvTipMessage>().size(), 1u);
    EXPECT_EQ(NuvTipMessage::m_Instance->TipText->text(), "second");
    // The animation starts over with the second text and ends a little under 2 s later.
    oto::Handle<NuvTipMessage> tip = NuvTipMessage::m_Instance;
    StepSeconds(1.5f);
    EXPECT_TRUE(tip);
    StepSeconds(0.5f);
    EXPECT_FALSE(tip);
    // The static handle empties together with the object, which is how the next Show knows to make
    // a new one.
    EXPECT_FALSE(NuvTipMessage::m_Instance);
    NuvTipMessage::Show("again");
    Step();
    EXPECT_TRUE(NuvTipMessage::m_Instance);
}

}  // namespace
