#pragma once

#include <memory>

#include "engine/core/SingleInstance.h"
#include "engine/platform/AdNetwork.h"

namespace game {

// The ad service, once for the whole run: the only code that talks to the ad network. It
// starts the network once the player has answered the consent screen, passes the answer on,
// keeps one rewarded video loaded (asking again, after a growing pause, when a load fails),
// shows it when an offer asks, and hands an earned reward to the offers in the loaded scene. The
// network's events reach its handlers on the main loop.
class AdsScript : public engine::SingleInstance<AdsScript> {
  public:
    static void Register();

    std::shared_ptr<engine::RewardedAd> rewardedAd;
    int primeraVezConsent = 0;

    void InicializarAds();
    engine::AdRequest CreateAdRequest() const;
    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo();
    bool RewardedVideoCargado() const;

    void HandleRewardedAdLoaded(const engine::AdEvent& event);
    void HandleRewardedAdFailedToLoad(const engine::AdEvent& event);
    void HandleRewardedAdOpening(const engine::AdEvent& event);
    void HandleRewardedAdFailedToShow(const engine::AdEvent& event);
    void HandleRewardedAdClosed(const engine::AdEvent& event);
    void HandleUserEarnedReward(const engine::AdEvent& event);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The pause before the next request after a failed load: it doubles with every failure in
    // a row, up to kPausaReintentoMaxima, and starts again after a load that fills.
    static constexpr double kPausaReintentoInicial = 10.0;
    static constexpr double kPausaReintentoMaxima = 300.0;
    double PausaReintento() const { return pausaReintento_; }

  private:
    int Consent() const;
    engine::Sequence Reintentar(double pausa);

    engine::AdNetwork* network_ = nullptr;
    double pausaReintento_ = kPausaReintentoInicial;
    engine::SequenceHandle reintento_;
};

}  // namespace game
