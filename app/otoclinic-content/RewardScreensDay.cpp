// The day reward screen ("GameBigLevelRewardPopup"), over the dimmed scene: the title ribbon and
// the subtitle, under them a glow of rays and either the new certificate (normal, and the gold
// one it can become, with the arrow between them) or the coin pile of the day, then the coin
// counter on its plate, the buttons (claim, make it gold, get reward) and the delayed
// "No, thanks".
//
// Buttons: the background publishes "GrayBtn", the delayed element "DayContinueBtn" (both close
// once closing is allowed), "ClaimBtn" claims, and the videos are "CertUpgradeRvBtn" (key
// "RvUpgradeCertificate") and "DayRewardRvBtn" (key "DayReward").
#include <string>

#include "RewardScreens.h"

namespace content::rewards {

namespace {

using namespace hud;

constexpr const char* kBody = "Body";
// The certificate area is drawn at 1.5 times the certificate's own size.
constexpr float kCertScale = 1.5f;

// A certificate's paper with its title on the paper's band.
Node Paper(const std::string& name, const Rect& r, const std::string& sprite) {
    Node paper = Picture(name, r, sprite);
    paper.Child(Label("Name", At({0.5f, 0.5f}, {0, 47}, {150, 30}), "", 22, kInk));
    return paper;
}

Node Certificates() {
    Node area = Ui("CertUiParent", At({0.5f, 0.5f}, {0, 60}, {300, 220}));
    area.Scale({kCertScale, kCertScale, 1});
    Node hidden = Picture("CertBgImage2", At({0.5f, 0.5f}, {0, 0}, {300, 220}), "bg_normal_cert");
    hidden.active = false;
    area.Child(hidden);
    area.Child(Paper("CertBgImage1", At({0.5f, 0.5f}, {0, 0}, {300, 220}), "bg_normal_cert"));
    Node gold = Ui("CertBgImage3", At({0.5f, 0.5f}, {70, 60}, {300, 220}));
    gold.active = false;
    gold.Child(Paper("Paper", Stretch(), "bg_gold_cert"));
    gold.Child(Picture("Sparkle1", At({1, 1}, {-8, -6}, {56, 56}), kSparkle));
    gold.Child(Picture("Sparkle2", At({0, 0}, {20, 26}, {40, 40}), kSparkle));
    area.Child(gold);
    // From the claimed certificate's corner to the gold one's, over both.
    Node arrow = Picture("CertUpgradeArraw", At({0.5f, 0.5f}, {-56, -44}, {90, 66}), kArrow);
    arrow.Turn({0, 0, 40});
    arrow.active = false;
    area.Child(arrow);
    return area;
}

Node CoinMachine() {
    Node machine = Ui("GainRewardMachine", At({0.5f, 0.5f}, {0, 70}, {420, 280}));
    machine.active = false;
    machine.Child(Picture("CoinPile", Stretch(), kCoinPile));
    machine.Child(Picture("Sparkle", At({0.5f, 1}, {-120, -40}, {60, 60}), kSparkle));
    return machine;
}

Node CoinCounter() {
    Node plate = Picture("RewardCounter", At({0.5f, 0.5f}, {0, -250}, {300, 92}), kPlate, kWhite, true);
    plate.Child(Picture("Coin", At({0, 0.5f}, {52, 2}, {72, 72}), "UI/coin"));
    Node text = Ui("GainRewardText", Stretch(96, 6, 24, 6));
    text.Add(TextJson("+0", 50, kGoldInk, "MiddleCenter"));
    plate.Child(text);
    return plate;
}

}  // namespace

void BuildDayReward(ContentOut& out) {
    const std::string b = std::string(kBody) + "/";
    Node root = PopupRoot("GameBigLevelRewardPopup", 90);
    root.Add({{"type", "GameBigLevelRewardPopup"},
              {"popupKey", "GameBigLevelRewardPopup"},
              {"bgCanvas", Ref("Bg")},
              {"scaleParent", Ref(kBody)},
              {"MoneyRvBtn", Ref(b + "DayRewardRvBtn")},
              {"UpgradeRvBtn", Ref(b + "CertUpgradeRvBtn")},
              {"ContinueUi", Ref(b + "ContinueUi")},
              {"LevelTitleText", Ref(b + "Title/Text")},
              {"SubTitleText", Ref(b + "SubTitle")},
              {"CertUiParent", Ref(b + "CertUiParent")},
              {"CertClaimBtn", Ref(b + "ClaimBtn")},
              {"CertBgImage1", Ref(b + "CertUiParent/CertBgImage1")},
              {"CertBgImage2", Ref(b + "CertUiParent/CertBgImage2")},
              {"CertBgImage3", Ref(b + "CertUiParent/CertBgImage3")},
              {"CertUpgradeArraw", Ref(b + "CertUiParent/CertUpgradeArraw")},
              {"GainRewardMachine", Ref(b + "GainRewardMachine")},
              {"GainRewardText", Ref(b + "RewardCounter/GainRewardText")},
              {"GainRewardText1", Ref(b + "DayRewardRvBtn/Value")},
              {"GainRewardText2", Ref(b + "CertUpgradeRvBtn/Value")}});

    // The whole dimmed background is the grey button that closes the screen when allowed.
    Node bg = DimBackground();
    Json gray = ButtonJson("GrayBtn");
    gray["handleScale"] = false;
    gray["handleAudio"] = false;
    bg.Add(gray);
    ReportToScreen(bg);
    root.Child(bg);

    Node body = Ui(kBody, Stretch());
    body.Add({{"type", "CanvasGroup"}});
    // Taps on the screen's own content are not taps on the grey background.
    Node content = Ui("ContentArea", At({0.5f, 0.5f}, {0, -40}, {720, 1160}));
    content.Add(ImageJson("", "#FFFFFF00", false, true));
    body.Child(content);
    body.Child(Rays("Glow", At({0.5f, 0.5f}, {0, 70}, {820, 820}), 18, "#FFFFFFB0"));
    Node title = Picture("Title", At({0.5f, 0.5f}, {0, 470}, {620, 124}), "UI/title_band", kWhite, true);
    title.Child(Label("Text", Stretch(40, 16, 40, 12), "txt_biglevel_title", 52, kWhite));
    body.Child(title);
    body.Child(Label("SubTitle", At({0.5f, 0.5f}, {0, 372}, {660, 60}), "txt_biglevel_subtitle", 40, kWhite));
    body.Child(Certificates());
    body.Child(CoinMachine());
    body.Child(CoinCounter());

    Node claim =
        WideButton("ClaimBtn", At({0.5f, 0.5f}, {0, -330}, {400, 130}), "UI/btn_yellow", "txt_claim", 50);
    ReportToScreen(claim);
    body.Child(claim);
    Node upgrade =
        VideoButton("CertUpgradeRvBtn", At({0.5f, 0.5f}, {0, -400}, {480, 150}), "txt_make_gold",
                    {"RvUpgradeCertificate", "DayReward", "Certificate", b + "CertUpgradeRvBtn"}, "Value");
    upgrade.active = false;
    body.Child(upgrade);
    Node money = VideoButton("DayRewardRvBtn", At({0.5f, 0.5f}, {0, -400}, {480, 150}), "txt_get_reward",
                             {"DayReward", "DayReward", "Reward", b + "DayRewardRvBtn"}, "Value");
    money.active = false;
    body.Child(money);

    Node later = Ui("ContinueUi", At({0.5f, 0.5f}, {0, -548}, {320, 76}));
    AddHiddenGroup(later);
    Node button = Ui("DayContinueBtn", Stretch());
    button.Add(ImageJson("UI/tip_bg", "#141A3690", true, true));
    button.Add(ButtonJson("DayContinueBtn"));
    ReportToScreen(button, "GrayBtn");
    button.Child(Label("Text", Stretch(16, 6, 16, 6), "txt_no_thanks", 34, kWhite));
    later.Child(button);
    body.Child(later);
    root.Child(body);
    out.WriteJson("GameBigLevelRewardPopup.prefab.json", root.ToJson());
}

}  // namespace content::rewards
