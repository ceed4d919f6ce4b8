/*
 * Derives a certificate's gold flag, title key, colour and image names from its doctor level and
 * the stored gold record. The flag is a snapshot, refreshed only by UpdateGoldStatus.
 */
#include "src/data/CertificateData.h"

#include "engine/device/PlayerPrefs.h"
#include "src/data/GldValue.h"

bool CertificateData::IsGoldIn(std::string_view pRecord, int pLevel) {
    // The underscores on both sides keep level 3 from matching inside "_13_5_", where "_3_" does
    // not occur.
    return pRecord.find("_" + std::to_string(pLevel) + "_") != std::string_view::npos;
}

CertificateData::CertificateData(int pLevel) : Level(pLevel) {
    UpdateGoldStatus();
}

void CertificateData::UpdateGoldStatus() {
    IsGold = IsGoldIn(oto::PlayerPrefs::GetString(GoldCertKey, EmptyGoldCertRecord), Level);
}

std::string CertificateData::NameColor() const {
    return Level < m_GoldLevel ? "355272" : "5d3200";
}

std::string CertificateData::Title() const {
    return "txt_doctor_title_" + GldValue::Digits3(Level);
}

std::string CertificateData::GetBgImage() const {
    return IsGold ? "bg_gold_cert" : "bg_normal_cert";
}

std::string CertificateData::GetFrameImage() const {
    return IsGold ? "bg_gold_cert_border" : "bg_normal_cert_border";
}
