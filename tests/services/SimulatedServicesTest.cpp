// The simulated advertising platform and review service: timing on the game clock, outcomes by
// pattern or seeded chance, reports only on the main thread's dispatch (also when posted from
// another thread), silence after destroy, and the review operations' errors.
#include <gtest/gtest.h>

#include <thread>

#include "platform/services/SimulatedAdPlatform.h"
#include "platform/services/SimulatedReviewService.h"
#include "support/TestWorld.h"

namespace casita::test {
namespace {

// Simulated loads need two pushes before a test sees their outcome: the game clock must pass the
// configured delay, then DispatchEvents must run the waiting reports. Outcomes does both for a row
// of ads and returns the results as a string that tests compare directly.
class SimulatedAdPlatformTest : public TestWorld {
 protected:
  // The outcome of `n` interstitial loads in turn: 'S' or 'F'.
  std::string Outcomes(SimulatedAdPlatform& p, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      auto ad = p.CreateInterstitial("unit");
      // Both handlers are set before LoadAd and write to the local string by reference, so each
      // report has to be dispatched before the function returns.
      ad->events.onAdLoaded = [&] { out += 'S'; };
      ad->events.onAdFailedToLoad = [&](const AdError&) { out += 'F'; };
      ad->LoadAd({});
      // The extra 0.1 s carries the clock clearly past the delay, so rounding in the float steps
      // cannot leave a load pending.
      StepSeconds(p.config().loadDelaySeconds + 0.1f);
      p.DispatchEvents();
    }
    return out;
  }
};

TEST_F(SimulatedAdPlatformTest, InitialisationCompletesAfterItsDelayOnTheGameClock) {
  SimulatedAdPlatform p({.initDelaySeconds = 2});
  bool done = false;
  p.Initialize([&] { done = true; });
  // At 1.9 s of 2 even a dispatch reports nothing. The next step reaches 2.1 s, yet the callback
  // still waits for the dispatch after it.
  StepSeconds(1.9f);
  p.DispatchEvents();
  EXPECT_FALSE(done);
  StepSeconds(0.2f);
  EXPECT_FALSE(done) << "reports wait for the dispatch";
  p.DispatchEvents();
  EXPECT_TRUE(done);
}

TEST_F(SimulatedAdPlatformTest, LoadOutcomesFollowThePatternOrTheSeededChance) {
  // The pattern starts over when used up: seven loads read SFF, SFF, S.
  SimulatedAdPlatform pattern({.loadDelaySeconds = 0.5f, .interstitialPattern = "SFF"});
  EXPECT_EQ(Outcomes(pattern, 7), "SFFSFFS");

  // A new platform for each call starts the random sequence from its seed again, which makes two
  // runs with equal arguments comparable.
  const auto chance = [&](float p, std::uint32_t seed) {
    SimulatedAdPlatform platform({.loadDelaySeconds = 0.1f, .failureProbability = p, .seed = seed});
    return Outcomes(platform, 40);
  };
  EXPECT_EQ(chance(0, 1), std::string(40, 'S'));
  EXPECT_EQ(chance(1, 1), std::string(40, 'F'));
  const std::string half = chance(0.5f, 7);
  EXPECT_EQ(half, chance(0.5f, 7)) << "the same seed gives the same run";
  // Finding both letters rules out a constant outcome, which would pass the equal-seed check too.
  EXPECT_NE(half.find('S'), std::string::npos);
  EXPECT_NE(half.find('F'), std::string::npos);
}

TEST_F(SimulatedAdPlatformTest, ADestroyedAdHearsNothingUnlessTheRaceIsPlayed) {
  for (bool race : {false, true}) {
    SCOPED_TRACE(race);
    // With reportsAfterDestroy set, the report still arrives although the ad was destroyed and the
    // test's pointer released before the delay ran out. The counter is declared ahead of the
    // banner and outlives the dispatch, so the late handler writes to a live variable.
    SimulatedAdPlatform p({.loadDelaySeconds = 1, .reportsAfterDestroy = race});
    int reports = 0;
    auto banner = p.CreateBanner("unit", {320, 50}, AdPosition::Top);
    banner->events.onAdLoaded = [&] { ++reports; };
    banner->LoadAd({});
    banner->Destroy();
    banner.reset();
    StepSeconds(1.5f);
    p.DispatchEvents();
    EXPECT_EQ(reports, race ? 1 : 0);
  }
}

TEST_F(SimulatedAdPlatformTest, ReportsPostedFromAnotherThreadRunOnTheDispatchingThread) {
  SimulatedAdPlatform p;
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) p.Post([&] { ranOn.push_back(std::this_thread::get_id()); });
  });
  // Joining first means all 100 posts are made before the list is read. It must still be empty
  // then: Post queues the calls and does not run them on the worker.
  worker.join();
  EXPECT_TRUE(ranOn.empty());
  p.DispatchEvents();
  ASSERT_EQ(ranOn.size(), 100u);
  for (const auto& id : ranOn) EXPECT_EQ(id, main);
}

TEST_F(SimulatedAdPlatformTest, ItRecordsEveryLoadWithTheConfigurationInForce) {
  SimulatedAdPlatform p;
  // Each load record keeps the configuration of its moment, so the later change to False must not
  // alter the first entry. The ads are temporaries gone at the end of their statements, while
  // their records stay with the platform.
  p.SetRequestConfiguration({ChildDirectedTag::True, {"SIMULATOR"}});
  AdRequest request;
  request.AddExtra("npa", "1");
  p.CreateInterstitial("inter-unit")->LoadAd(request);
  p.SetRequestConfiguration({ChildDirectedTag::False, {}});
  p.CreateBanner("banner-unit", p.AnchoredAdaptiveBannerSizeFullWidth(), AdPosition::Bottom)->LoadAd({});
  // This is an assertion because the lines below index both entries.
  ASSERT_EQ(p.loads().size(), 2u);
  EXPECT_EQ(p.loads()[0].kind, "interstitial");
  EXPECT_EQ(p.loads()[0].unitId, "inter-unit");
  EXPECT_EQ(*p.loads()[0].request.Extra("npa"), "1");
  EXPECT_EQ(p.loads()[0].configuration.tagForChildDirectedTreatment, ChildDirectedTag::True);
  EXPECT_EQ(p.loads()[1].kind, "banner");
  EXPECT_EQ(p.loads()[1].configuration.tagForChildDirectedTreatment, ChildDirectedTag::False);
}

TEST_F(SimulatedAdPlatformTest, AnInterstitialShowsOnceThenMustLoadAgain) {
  SimulatedAdPlatform p({.loadDelaySeconds = 0.5f});
  auto ad = p.CreateInterstitial("unit");
  int opened = 0;
  ad->events.onAdOpening = [&] { ++opened; };
  ad->LoadAd({});
  ad->Show();  // not loaded yet: refused
  StepSeconds(0.6f);
  p.DispatchEvents();
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  // Showing uses the ad up at once, before any dispatch. The Show that follows is therefore
  // refused, and one opening is counted for three calls.
  EXPECT_FALSE(ad->IsLoaded());
  ad->Show();
  p.DispatchEvents();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(p.interstitialsShown(), 1);
}

TEST_F(SimulatedAdPlatformTest, AdsOutlivingTheirPlatformAreHarmless) {
  std::shared_ptr<InterstitialAd> ad;
  {
    SimulatedAdPlatform p;
    ad = p.CreateInterstitial("unit");
    // The platform goes away with this load still pending. Every later call on the ad has to cope
    // without it, and the ad must not claim to be loaded.
    ad->LoadAd({});
  }
  ad->LoadAd({});
  ad->Show();
  ad->Destroy();
  EXPECT_FALSE(ad->IsLoaded());
}

class SimulatedReviewTest : public TestWorld {
 protected:
  // The service's configuration and counters are static, so they are reset on both sides of each
  // test; otherwise errors and counts would carry over into the next one.
  SimulatedReviewTest() { SimulatedReviewService::Reset(); }
  ~SimulatedReviewTest() override { SimulatedReviewService::Reset(); }
};

TEST_F(SimulatedReviewTest, OperationsEndOnTheGameClockWithTheirConfiguredErrors) {
  SimulatedReviewService::config = {.requestSeconds = 1, .launchSeconds = 2,
                                    .launchError = ReviewErrorCode::ErrorLaunchingFlow};
  SimulatedReviewService service;
  auto request = service.RequestReviewFlow();
  // The request takes 1 s, so it is open at 0.9 s and done at 1.1 s. The launch starts its own 2 s
  // from there. Both are polled with isDone, with no dispatch call.
  StepSeconds(0.9f);
  EXPECT_FALSE(request->isDone());
  StepSeconds(0.2f);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
  auto launch = service.LaunchReviewFlow(request->GetResult());
  StepSeconds(2.1f);
  ASSERT_TRUE(launch->isDone());
  EXPECT_EQ(launch->Error(), ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(SimulatedReviewService::requests, 1);
  EXPECT_EQ(SimulatedReviewService::launches, 1);
  EXPECT_STREQ(ReviewErrorCodeName(launch->Error()), "ErrorLaunchingFlow");
}

TEST_F(SimulatedReviewTest, AFailedRequestGivesNoTokenAndAFlowWithoutOneFails) {
  SimulatedReviewService::config.requestError = ReviewErrorCode::PlayStoreNotFound;
  SimulatedReviewService service;
  auto request = service.RequestReviewFlow();
  StepSeconds(1);
  EXPECT_EQ(request->Error(), ReviewErrorCode::PlayStoreNotFound);
  EXPECT_TRUE(request->GetResult().token.empty());
  // No launch error is configured in this test; the flow fails because the failed request left its
  // token empty.
  auto launch = service.LaunchReviewFlow(request->GetResult());
  StepSeconds(2);
  EXPECT_EQ(launch->Error(), ReviewErrorCode::ErrorLaunchingFlow);
}

}  // namespace
}  // namespace casita::test
