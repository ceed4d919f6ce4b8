// Reading the English and the Chinese texts, as the first lookup of a run does: the texts
// and the three tables together should stay well under 5 ms at start-up in a release build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "src/data/GameByteReader.h"
#include "src/data/GameLocalization.h"

namespace {

void PrepareTexts() {
    static const bool prepared = [] {
        oto::Debug::SetStderrEnabled(false);
        oto::Resources::SetRoot(OTO_DEFAULT_RESOURCE_DIR);
        return true;
    }();
    (void)prepared;
}

std::string ShippedText(const char* pResource) {
    auto asset = oto::Resources::LoadText(pResource);
    return asset ? asset->text : std::string();
}

// Parsing the bytes into the per-language map and making it current.
void ParseLanguageText(benchmark::State& state, const char* pResource) {
    PrepareTexts();
    const std::string text = ShippedText(pResource);
    if (text.empty()) state.SkipWithError("the language text is missing");
    for (auto _ : state) {
        GameLocalization::Set(pResource, text);
        benchmark::DoNotOptimize(GameLocalization::Get("txt_coin_not_enough"));
    }
    GameLocalization::Reset();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_LocalizationParseEnglish(benchmark::State& state) {
    ParseLanguageText(state, "language_en");
}
void BM_LocalizationParseChinese(benchmark::State& state) {
    ParseLanguageText(state, "language_zh_hans");
}

// The first lookup of a run on an English or a Chinese device: the language is chosen and its
// text is read from disk through the resource system, then parsed.
void FirstLookup(benchmark::State& state, oto::SystemLanguage pLanguage) {
    PrepareTexts();
    oto::Application::SetSystemLanguage(pLanguage);
    for (auto _ : state) {
        oto::Resources::ClearCache();
        GameLocalization::Reset();
        benchmark::DoNotOptimize(GameLocalization::Get("txt_rv_tip_not_ready"));
    }
    if (GameLocalization::Get("txt_rv_tip_not_ready") == "txt_rv_tip_not_ready") {
        state.SkipWithError("the language text is missing");
    }
    GameLocalization::Reset();
    oto::Application::SetSystemLanguage(oto::SystemLanguage::English);
}

void BM_LocalizationFirstLookupEnglish(benchmark::State& state) {
    FirstLookup(state, oto::SystemLanguage::English);
}
void BM_LocalizationFirstLookupChinese(benchmark::State& state) {
    FirstLookup(state, oto::SystemLanguage::ChineseSimplified);
}

// One lookup once the text is loaded (the interface localizes every label this way).
void BM_LocalizationGet(benchmark::State& state) {
    PrepareTexts();
    GameLocalization::Reset();
    GameLocalization::Set("language_en", ShippedText("language_en"));
    for (auto _ : state) benchmark::DoNotOptimize(GameLocalization::Get("txt_doctor_title_007"));
    GameLocalization::Reset();
}

// One formatted text with a parameter.
void BM_LocalizationFormat(benchmark::State& state) {
    PrepareTexts();
    GameLocalization::Reset();
    GameLocalization::Set("language_en", ShippedText("language_en"));
    for (auto _ : state) benchmark::DoNotOptimize(GameLocalization::Format("txt_skin_unlock_day", 12));
    GameLocalization::Reset();
}

}  // namespace

BENCHMARK(BM_LocalizationParseEnglish)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocalizationParseChinese)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocalizationFirstLookupEnglish)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocalizationFirstLookupChinese)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocalizationGet);
BENCHMARK(BM_LocalizationFormat);
