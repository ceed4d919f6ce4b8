/*
 * Simulates native ads with a loader, SimNativeAd, and the data items it delivers. LoadAd picks a
 * creative at random, wraps it in an item and hands that to the load listener after a delay; the
 * app then reports views, taps and closing to the item, which forwards them to its interaction
 * listener. Loader and items share one destroyed flag, so destroying the loader silences pending
 * answers and makes reports that would be forwarded come back as errors. An item's own mutex
 * guards its interaction listener and its exposure mark.
 */
#include "engine/simsdk/SimNativeAdSdk.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/simsdk/SimAdSupport.h"
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {
namespace {

JavaResult Ok() {
    return {JavaNull{}, {}};
}

struct Creative {
    const char* title;
    const char* desc;
    const char* button;
};

constexpr Creative kCreatives[] = {
    {"Garden Match", "Swap flowers, clear the beds and grow a garden of your own.", "Play"},
    {"Tiny Harbour", "Build a fishing town one pier at a time.", "Install"},
    {"Word Voyage", "A crossword trip around the world, one city a day.", "Play"},
    {"Pocket Bakery", "Bake, decorate and sell cakes to your neighbours.", "Open"},
};

class SimNativeAdFile : public SimJavaObject {
  public:
    explicit SimNativeAdFile(std::string url)
        : SimJavaObject("com.heytap.msp.mobad.api.params.INativeAdFile"), m_Url(std::move(url)) {
        DefineMethod("getUrl", [this](const JavaArgs&) -> JavaResult { return {m_Url, {}}; });
    }
    [[nodiscard]] std::string ToString() const override { return "INativeAdFile{" + m_Url + "}"; }

  private:
    std::string m_Url;
};

class SimNativeAdData : public SimJavaObject {
  public:
    SimNativeAdData(const Creative& creative, std::string slotId, RuntimeRef runtime,
                    JavaObjectPtr loadListener, std::shared_ptr<std::atomic<bool>> retired)
        : SimJavaObject(kHeytapNativeAdData, {kHeytapINativeAdData}),
          m_Creative(creative),
          m_SlotId(std::move(slotId)),
          m_Runtime(std::move(runtime)),
          m_LoadListener(std::move(loadListener)),
          m_Retired(std::move(retired)) {
        DefineMethod("getTitle", [this](const JavaArgs&) -> JavaResult {
            return {std::string(m_Creative.title), {}};
        });
        DefineMethod("getDesc", [this](const JavaArgs&) -> JavaResult {
            return {std::string(m_Creative.desc), {}};
        });
        DefineMethod("getClickBnText", [this](const JavaArgs&) -> JavaResult {
            return {std::string(m_Creative.button), {}};
        });
        // Each call builds a new list with one file. The URL comes from the slot id alone, so the
        // creatives shown in one slot share the same icon address.
        DefineMethod("getIconFiles", [this](const JavaArgs&) -> JavaResult {
            JavaObjectPtr icon =
                std::make_shared<SimNativeAdFile>("https://ads.example/icon/" + m_SlotId + ".png");
            return {JavaObjectPtr(std::make_shared<SimAdList>(JavaArgs{icon})), {}};
        });
        // m_Retired is the loader's own destroyed flag, so one destroyAd makes all items of that
        // loader invalid at once.
        DefineMethod("isAdValid", [this](const JavaArgs&) -> JavaResult { return {!*m_Retired, {}}; });
        DefineMethod("setInteractionListener", [this](const JavaArgs& args) -> JavaResult {
            std::lock_guard lock(m_Mutex);
            m_Listener = sim::Object(args, 0);
            return Ok();
        });
        DefineMethod("onExposured", [this](const JavaArgs& args) -> JavaResult {
            bool first = false;
            {
                std::lock_guard lock(m_Mutex);
                // The first call claims the exposure under the lock, so of two threads only one
                // reports it. It is claimed even when no interaction listener is set yet, and one
                // registered afterwards gets no onAdShow for it.
                first = !m_Exposed;
                m_Exposed = true;
            }
            // Report locks m_Mutex itself and std::mutex is not recursive, so the block above has
            // to end first.
            if (first) Report("onAdShow", {args.empty() ? JavaValue{JavaNull{}} : args[0]});
            return Ok();
        });
        DefineMethod("onClick", [this](const JavaArgs& args) -> JavaResult {
            Report("onAdClick", {args.empty() ? JavaValue{JavaNull{}} : args[0]});
            return Ok();
        });
        DefineMethod("onClose", [this](const JavaArgs&) -> JavaResult {
            Report("onAdClosed", {});
            return Ok();
        });
    }

    [[nodiscard]] std::string ToString() const override {
        return "NativeAdData{title=" + std::string(m_Creative.title) + ", id=" + std::to_string(id()) + "}";
    }

  private:
    // Sends a live item's event to the interaction listener. On a retired item the event is
    // replaced by onAdError to the listener given to the loader, with the item as second argument
    // so the app can tell which one it was.
    void Report(const char* method, JavaArgs args) {
        if (*m_Retired) {
            auto error =
                std::make_shared<SimAdError>(kHeytapNativeAdError, kErrorAlreadyUsed, "the ad was destroyed");
            CallListenerLater(m_Runtime, m_LoadListener, "onAdError",
                              {JavaObjectPtr(error), JavaObjectPtr(shared_from_this())});
            return;
        }
        JavaObjectPtr listener;
        {
            // The listener is copied under the lock and used outside it, so setInteractionListener
            // may replace it meanwhile.
            std::lock_guard lock(m_Mutex);
            listener = m_Listener;
        }
        CallListenerLater(m_Runtime, std::move(listener), method, std::move(args));
    }

    Creative m_Creative;
    std::string m_SlotId;
    RuntimeRef m_Runtime;
    JavaObjectPtr m_LoadListener;
    std::shared_ptr<std::atomic<bool>> m_Retired;
    std::mutex m_Mutex;
    JavaObjectPtr m_Listener;
    bool m_Exposed = false;
};

class SimNativeAd : public SimJavaObject {
  public:
    SimNativeAd(std::string slotId, JavaObjectPtr listener, RuntimeRef runtime)
        : SimJavaObject(kHeytapNativeAd),
          m_SlotId(std::move(slotId)),
          m_Listener(std::move(listener)),
          m_Runtime(std::move(runtime)) {
        DefineMethod("loadAd", [this](const JavaArgs&) { return LoadAd(); });
        DefineMethod("destroyAd", [this](const JavaArgs&) -> JavaResult {
            *m_Destroyed = true;
            return Ok();
        });
    }

    [[nodiscard]] std::string ToString() const override { return "NativeAd{slot=" + m_SlotId + "}"; }

  private:
    JavaResult LoadAd() {
        auto rt = m_Runtime.lock();
        // A destroyed loader ignores the call: it returns normally and no callback follows.
        if (!rt || *m_Destroyed) return Ok();
        JavaArgs answer;
        const char* method = "onAdFailed";
        if (m_SlotId.empty()) {
            answer = {JavaObjectPtr(
                std::make_shared<SimAdError>(kHeytapNativeAdError, kErrorBadRequest, "empty slot id"))};
        } else if (LoadFills(*rt)) {
            // The draw is scaled to an index: 0.6 times 4 creatives is 2.4, cut to 2, the Word
            // Voyage entry. The remainder keeps a draw of exactly 1 in range, turning 4 into 0.
            const auto pick =
                static_cast<std::size_t>(rt->Chance() * std::size(kCreatives)) % std::size(kCreatives);
            JavaObjectPtr data = std::make_shared<SimNativeAdData>(kCreatives[pick], m_SlotId, m_Runtime,
                                                                   m_Listener, m_Destroyed);
            answer = {JavaObjectPtr(std::make_shared<SimAdList>(JavaArgs{data}))};
            method = "onAdSuccess";
        } else {
            answer = {JavaObjectPtr(std::make_shared<SimAdError>(kHeytapNativeAdError, kErrorNoFill,
                                                                 "no ad to fill the request"))};
        }
        SimJavaRuntime* raw = rt.get();
        rt->After(LoadLatency(), [raw, destroyed = m_Destroyed, listener = m_Listener,
                                  method = std::string(method), answer] {
            // The flag is read at delivery, so a destroyAd during the wait drops the answer, ad or
            // error alike.
            if (!*destroyed) raw->Call(listener, method, answer);
        });
        return Ok();
    }

    std::string m_SlotId;
    JavaObjectPtr m_Listener;
    RuntimeRef m_Runtime;
    // Shared rather than a plain member because queued tasks and delivered items may outlive the
    // loader. It only goes from false to true, so a destroyed loader cannot be used again.
    std::shared_ptr<std::atomic<bool>> m_Destroyed = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace

void RegisterNativeAdSdk(SimJavaRuntime& runtime) {
    const RuntimeRef rt = runtime.weak_from_this();
    runtime.RegisterClass(kHeytapNativeAd, [rt](const JavaArgs& args) -> JavaResult {
        // An empty slot id is accepted here and answered by LoadAd with onAdFailed, while a wrong
        // type or a null activity or listener fails the construction.
        if (args.size() != 3 || !std::holds_alternative<std::string>(args[1])) {
            return sim::IllegalArgument("NativeAd is made with (activity, slot id, listener)");
        }
        if (!sim::Object(args, 0)) return sim::NullPointer("NativeAd needs an activity");
        JavaObjectPtr listener = sim::Object(args, 2);
        if (!listener) return sim::NullPointer("NativeAd needs a listener");
        return {JavaObjectPtr(std::make_shared<SimNativeAd>(sim::Text(args, 1), listener, rt)), {}};
    });
}

}  // namespace oto::simsdk
