#pragma once
// One doctor level's certificate: whether it was made gold, and how it looks.
#include <string>
#include <string_view>

class CertificateData {
  public:
    // The stored list of gold doctor levels, "_" when none: "_3_5_" means 3 and 5 are gold.
    static constexpr const char* GoldCertKey = "GameGoldCertKey";
    static constexpr const char* EmptyGoldCertRecord = "_";
    // True when pRecord lists doctor level pLevel as gold.
    [[nodiscard]] static bool IsGoldIn(std::string_view pRecord, int pLevel);

    explicit CertificateData(int pLevel);

    int Level;
    bool IsGold = false;

    // Reads IsGold from the stored record again.
    void UpdateGoldStatus();
    [[nodiscard]] int GoldLevel() const { return m_GoldLevel; }
    // Hexadecimal RGB of the title text.
    [[nodiscard]] std::string NameColor() const;
    // Localization key of the title: "txt_doctor_title_007".
    [[nodiscard]] std::string Title() const;
    [[nodiscard]] std::string GetBgImage() const;
    [[nodiscard]] std::string GetFrameImage() const;

  private:
    // From this doctor level on the titles are drawn in the darker colour.
    int m_GoldLevel = 7;
};
