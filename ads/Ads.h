// The ad manager: configures the advertising platform (audience tag, test devices) and
// initialises it, keeps one interstitial loaded on a 40-second rhythm with a cap on failed loads
// and a cooldown after it, shows the interstitial on warps when a minute has passed since the
// last one, and runs an optional banner with a cap of its own. Every step writes a log line.
// Published in `Instance`; a second Ads removes itself.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/services/AdPlatform.h"

namespace casita {

enum class AdChildDirectedTreatment { Unspecified = 0, No = 1, Yes = 2 };
enum class AdPos { Top = 0, Bottom = 1 };

class Ads : public Behaviour {
  CASITA_COMPONENT(Ads)

 public:
  // The advertising platform's published test ids.
  static constexpr const char* testAndroidInterstitialID = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* testAndroidBannerID = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* testAndroidAppID = "ca-app-pub-3940256099942544~3347511713";

  struct Utilities {
    static ChildDirectedTag Convert(AdChildDirectedTreatment childTreatment);
    // The device's unique identifier in upper case.
    static std::string GetTestDeviceId();
    // `id` without the white space around it.
    static std::string AutoTrimId(const std::string& id);
  };

  static inline Ref<Ads> Instance;

  // ---- settings ----
  bool testMode = true;
  bool productionMode = false;
  bool logVerbose = true;
  AdChildDirectedTreatment adChildDirectedTreatment = AdChildDirectedTreatment::Unspecified;
  AdPos bannerPosition = AdPos::Top;
  float timeBetweenInterAdShow = 60;
  bool canCollectDataGDPR = false;
  bool useBanner = false;
  bool useInterstitial = false;
  int maxBannerFailedRequests = 2;
  float timerForResetBannerFailedRequestTimer = 60;
  int maxInterFailedRequests = 2;
  float timerForResetInterFailedRequestTimer = 60;
  float timeBetweenInterAdLoad = 40;
  // The app has no units of its own yet; until it does, the real ids are the test ones.
  std::string androidInterstitialID = testAndroidInterstitialID;
  std::string androidBannerID = testAndroidBannerID;
  // Asks for the first banner once the platform is ready (the ads switch of the command line
  // turns it on with the banner itself).
  bool requestBannerOnInit = false;

  // ---- state ----
  bool systemInitialized = false;
  std::string activeInterstitialID;
  std::string activeBannerID;
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitialAd;
  int currentBannerFailedRequests = 0;
  float lastTimeBannerFailedRequestCapReached = 0;
  bool isBannerPetitionOnCourse = false;
  int currentInterFailedRequests = 0;
  float lastTimeInterFailedRequestCapReached = 0;
  float lastTimeInterAdLoaded = 0;
  float lastTimeInterAdShown = 0;
  bool petitionInProgressFlag = false;
  float timeToDebugInter = 5;
  float timeToDebugIntialized = 5;
  float lastTimeDebugedInter = 0;
  float lastTimeDebugedInitialized = 0;

  // ---- interface ----
  void ShowInterstitialAd();
  void ShowBanner();
  void EnableBanner(bool enable);
  void DestroyBanner();
  void RequestBanner();
  void RequestInterstitial();
  AdRequest RequestBuilder() const;
  bool IsInterstitialAdLoaded() const;
  void DestroyInterstitialAd();

  // ---- platform event handlers ----
  void BannerHandleOnAdLoaded();
  void BannerHandleOnAdFailedToLoad(const AdError& error);
  void BannerHandleOnAdOpened();
  void BannerHandleOnAdClosed();
  void InterstitialHandleOnAdLoaded();
  void InterstitialHandleOnAdFailedToLoad(const AdError& error);
  void InterstitialHandleOnAdOpened();
  void InterstitialHandleOnAdClosed();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(Reflector& r) override;

 private:
  bool InterstitialCapped() const;
  void ScheduleInterstitial();
  void LogWaitingForInterstitial();
  void Cooldowns();
  void AttachBannerHandlers(BannerView& banner);
  void AttachInterstitialHandlers(InterstitialAd& ad);
  AdPlatform& Platform() const;

  bool duplicate_ = false;
};

}  // namespace casita
