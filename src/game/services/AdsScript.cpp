#include "game/services/AdsScript.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/Preferences.h"
#include "game/services/RecompensaVideo.h"
#include "game/state/PreferenceKeys.h"

namespace game {

namespace {
// The one mediation partner that takes consent metadata.
constexpr const char* kClaveConsent = "gdpr.consent";
}  // namespace

void AdsScript::Register() {
    engine::Registry::Instance()
        .Type<AdsScript>("AdsScript")
        .Field<int>("primeraVezConsent", &AdsScript::primeraVezConsent)
        .Method("InicializarAds", &AdsScript::InicializarAds)
        .Method("ShowRewardBasedVideo", &AdsScript::ShowRewardBasedVideo);
}

void AdsScript::Awake() {
    if (!ClaimInstance()) return;
    network_ = world().services().Get<engine::AdNetwork>();
}

void AdsScript::OnDestroy() {
    ReleaseInstance();
}

void AdsScript::Start() {
    if (Instance() != this) return;  // a copy that is on its way out
    const auto* preferences = world().services().Get<engine::Preferences>();
    // Replaces whatever the scene preset. Without a preference service the answer counts as not
    // given.
    primeraVezConsent = preferences ? GetPreference(*preferences, prefs::kPrimeraVezConsent) : 0;
    // Before the consent screen is answered, nothing is asked of the network.
    if (primeraVezConsent != 0) InicializarAds();
}

int AdsScript::Consent() const {
    // Read from the preferences at each call, so a changed answer takes effect with the next
    // request.
    const auto* preferences = world().services().Get<engine::Preferences>();
    return preferences ? GetPreference(*preferences, prefs::kConsent)
                       : prefs::kConsentPersonalizado;
}

void AdsScript::InicializarAds() {
    engine::DebugLog("INICIALIZA ADS");
    if (!network_) {
        engine::DebugLog("No ad network: no ads");
        return;
    }
    network_->SetAppPauseOnBackground(true);
    network_->Initialize();
    // The answer is passed on before the first ad is requested below. A yes and a refusal are sent
    // as they are; for any other value no metadata is sent.
    const int consent = Consent();
    if (consent == prefs::kConsentPersonalizado) {
        network_->SetMediationConsent(kClaveConsent, true);
    } else if (consent == prefs::kConsentRechazado) {
        network_->SetMediationConsent(kClaveConsent, false);
    } else {
        engine::DebugLog("Consent " + std::to_string(consent) +
                         " is no answer: no consent metadata, non-personalised requests");
    }
    RequestRewardBasedVideo();
}

engine::AdRequest AdsScript::CreateAdRequest() const {
    engine::AdRequest request;
    // Only a plain yes allows personalised ads.
    if (Consent() != prefs::kConsentPersonalizado) request.extras["npa"] = "1";
    return request;
}

void AdsScript::RequestRewardBasedVideo() {
    if (!network_) return;
    // This request replaces any that was waiting after a failure.
    StopSequence(reintento_);
    reintento_ = {};
    const auto* unit = world().services().Get<engine::AdUnitService>();
    rewardedAd = network_->CreateRewardedAd(unit ? unit->adUnitId : "");
    using K = engine::AdEventKind;
    // The ad belongs to this service, so its handlers end with it; events still queued for
    // an ad that has been replaced go nowhere.
    auto bind = [this](void (AdsScript::*handler)(const engine::AdEvent&)) {
        return [this, handler](const engine::AdEvent& e) { (this->*handler)(e); };
    };
    rewardedAd->Subscribe(K::Loaded, bind(&AdsScript::HandleRewardedAdLoaded));
    rewardedAd->Subscribe(K::FailedToLoad, bind(&AdsScript::HandleRewardedAdFailedToLoad));
    rewardedAd->Subscribe(K::Opening, bind(&AdsScript::HandleRewardedAdOpening));
    rewardedAd->Subscribe(K::FailedToShow, bind(&AdsScript::HandleRewardedAdFailedToShow));
    rewardedAd->Subscribe(K::Closed, bind(&AdsScript::HandleRewardedAdClosed));
    rewardedAd->Subscribe(K::EarnedReward, bind(&AdsScript::HandleUserEarnedReward));
    rewardedAd->Load(CreateAdRequest());
}

void AdsScript::ShowRewardBasedVideo() {
    // There is no ad until the first request, hence the null test. A call that comes too early
    // only logs and is not remembered for later.
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
    } else {
        engine::DebugLog("Reward based video ad is not ready yet");
    }
}

bool AdsScript::RewardedVideoCargado() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void AdsScript::HandleRewardedAdLoaded(const engine::AdEvent&) {
    engine::DebugLog("HandleRewardedAdLoaded event received");
    pausaReintento_ = kPausaReintentoInicial;
}

void AdsScript::HandleRewardedAdFailedToLoad(const engine::AdEvent&) {
    engine::DebugLog("HandleRewardedAdFailedToLoad event received");
    // Without a new request the offers would stay dead for the whole launch; a network that
    // keeps failing is asked less and less often.
    const double pausa = pausaReintento_;
    pausaReintento_ = std::min(pausa * 2.0, kPausaReintentoMaxima);
    engine::DebugLog("The next rewarded video is asked for in " +
                     std::to_string(static_cast<int>(pausa)) + " s");
    StopSequence(reintento_);
    reintento_ = StartSequence(Reintentar(pausa));
}

engine::Sequence AdsScript::Reintentar(double pausa) {
    co_await engine::WaitRealtime(pausa);
    reintento_ = {};
    RequestRewardBasedVideo();
}

void AdsScript::HandleRewardedAdOpening(const engine::AdEvent&) {
    engine::DebugLog("HandleRewardedAdOpening event received");
}

void AdsScript::HandleRewardedAdFailedToShow(const engine::AdEvent& event) {
    engine::DebugLog("HandleRewardedAdFailedToShow event received with message: " + event.message);
}

void AdsScript::HandleRewardedAdClosed(const engine::AdEvent&) {
    engine::DebugLog("HandleRewardedAdClosed event received");
    // The next video is requested as soon as this one closes, so that it has time to load before
    // another offer asks.
    RequestRewardBasedVideo();
}

void AdsScript::HandleUserEarnedReward(const engine::AdEvent&) {
    // The reward is not tied to the offer that asked for the video: every kind of offer in
    // the scene gets it once, the new chance first.
    std::vector<RecompensaVideo*> ofertas = world().FindObjectsOfType<RecompensaVideo>();
    // Sorting puts offers of the same kind side by side, which the comparison with the previous
    // one needs. Orders 1, 0, 1 become 0, 1, 1, and the first two are paid. A stable sort keeps
    // the found order within a kind, so the first one found is the one paid.
    std::stable_sort(ofertas.begin(), ofertas.end(), [](RecompensaVideo* a, RecompensaVideo* b) {
        return a->OrdenRecompensa() < b->OrdenRecompensa();
    });
    for (std::size_t i = 0; i < ofertas.size(); ++i) {
        if (i > 0 && ofertas[i]->OrdenRecompensa() == ofertas[i - 1]->OrdenRecompensa()) continue;
        ofertas[i]->RecompensarVideo();
    }
}

}  // namespace game
