// The ad network's events: raised on other threads, handed to the main loop only when it
// dispatches, in order, to the ad they belong to; the simulated network's own thread; the
// scripted network's answers; and the settings file, which refuses what it cannot use.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/ScriptedAdNetwork.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/support/TempFolder.h"

namespace {

using engine::AdEvent;
using engine::AdEventKind;

// Its Load and Show do nothing, so the events it receives are just those a test posts for it.
class PlainAd : public engine::RewardedAd {
  public:
    PlainAd() : RewardedAd("unit") {}
    void Load(const engine::AdRequest&) override {}
    void Show() override {}
};

// What the handlers saw, and on which thread.
struct Seen {
    // Filled without a lock, which works only while the handlers all run on the thread that reads
    // it. `threads` holds one entry for each entry of `kinds`.
    std::vector<AdEventKind> kinds;
    std::vector<std::thread::id> threads;
    // Subscribes the same recorder to each listed kind, so `kinds` gives the order of arrival
    // across kinds. The handlers keep a pointer to this object, so it must stay in place and alive
    // while events can still be dispatched.
    void Watch(engine::RewardedAd& ad) {
        for (AdEventKind k :
             {AdEventKind::Loaded, AdEventKind::FailedToLoad, AdEventKind::Opening,
              AdEventKind::FailedToShow, AdEventKind::Closed, AdEventKind::EarnedReward}) {
            ad.Subscribe(k, [this](const AdEvent& e) {
                kinds.push_back(e.kind);
                threads.push_back(std::this_thread::get_id());
            });
        }
    }
    // True when nothing was recorded, so callers also check which events came.
    bool AllOn(std::thread::id id) const {
        return std::all_of(threads.begin(), threads.end(), [&](auto t) { return t == id; });
    }
};

TEST(AdEventQueue, EventsRaisedOnAnotherThreadReachTheirHandlersOnlyOnTheMainLoopInOrder) {
    engine::AdEventQueue queue;
    auto ad = std::make_shared<PlainAd>();
    Seen seen;
    seen.Watch(*ad);
    constexpr int kEvents = 2000;
    // Tells the main loop that the network thread is running; otherwise all the dispatches could
    // be over before the first event is posted.
    std::atomic<bool> started = false;
    std::thread network([&] {
        started = true;
        // The two kinds take turns, so a lost event or two swapped neighbours break the pattern
        // checked below.
        for (int i = 0; i < kEvents; ++i)
            queue.Post(ad, {i % 2 ? AdEventKind::Closed : AdEventKind::Opening, "", "", 0.0});
    });
    // The main loop goes on dispatching while the network raises.
    while (!started)
        std::this_thread::yield();
    // These dispatches overlap with the posting and may take any share of the events, even none.
    for (int frame = 0; frame < 200; ++frame)
        queue.Dispatch();
    network.join();
    // After the join nothing more can be posted, so this dispatch collects whatever the loop above
    // left behind.
    queue.Dispatch();
    // Guards the indexing below as well as the count.
    ASSERT_EQ(seen.kinds.size(), static_cast<std::size_t>(kEvents));
    for (int i = 0; i < kEvents; ++i)
        ASSERT_EQ(seen.kinds[i], i % 2 ? AdEventKind::Closed : AdEventKind::Opening) << i;
    EXPECT_TRUE(seen.AllOn(std::this_thread::get_id()));
}

TEST(AdEventQueue, AnAdDroppedBeforeTheDispatchGetsNothingAndTheLoadedFlagFollowsTheEvents) {
    engine::AdEventQueue queue;
    auto kept = std::make_shared<PlainAd>();
    auto dropped = std::make_shared<PlainAd>();
    queue.Post(dropped, {AdEventKind::Loaded, "", "", 0.0});
    queue.Post(kept, {AdEventKind::Loaded, "", "", 0.0});
    // Its event is already queued. The queue must not keep the ad alive, and must pass over its
    // event and still deliver the one behind it.
    dropped.reset();
    EXPECT_FALSE(kept->IsLoaded()) << "nothing reaches an ad before the main loop dispatches";
    queue.Dispatch();
    EXPECT_TRUE(kept->IsLoaded());
    queue.Post(kept, {AdEventKind::Opening, "", "", 0.0});
    queue.Dispatch();
    // Opening alone clears the flag, with no need to wait for Closed.
    EXPECT_FALSE(kept->IsLoaded()) << "a video that has been shown is spent";
    EXPECT_EQ(queue.pending(), 0u);
}

// Shows nothing: ends the video at once, watched or closed early.
class InstantPresenter : public engine::AdVideoPresenter {
  public:
    explicit InstantPresenter(bool watched) : watched_(watched) {}
    // Calls `done` before Present returns, so the network has to cope with a video that ends
    // inside its own call.
    void Present(double, std::function<void(bool)> done) override { done(watched_); }

  private:
    bool watched_;
};

// Dispatches as a main loop would until `done`, on the network's own thread's pace.
bool DispatchUntil(engine::AdNetwork& network, const std::function<bool()>& done) {
    // The limit counts passes, not time: a network that never answers fails the test and does not
    // hang it.
    for (long frame = 0; frame < 50'000'000; ++frame) {
        // Poll comes first, since without a thread it is what raises the events; Dispatch then
        // delivers them in the same pass.
        network.Poll();
        network.events().Dispatch();
        if (done()) return true;
        std::this_thread::yield();
    }
    return false;
}

struct Simulado {
    const char* name;
    // The cases use only 1.0 and 0.0, where every load fills or none does, so the outcome does not
    // hang on the random numbers.
    double fillRate;
    bool watched;
    // The whole sequence, in order; an extra event fails the case too.
    std::vector<AdEventKind> expected;
};
// Lets GoogleTest print the case in words when it fails.
void PrintTo(const Simulado& c, std::ostream* os) {
    *os << c.name << ", fill rate " << c.fillRate << (c.watched ? ", watched" : ", skipped");
}

class SimulatedAdNetworkTest : public testing::TestWithParam<Simulado> {
  protected:
    void PlaysOneVideo(bool ownThread);
};

// The same events whether the network raises them from its own thread or, where there are
// no threads (the browser), from the main loop's Poll.
void SimulatedAdNetworkTest::PlaysOneVideo(bool ownThread) {
    // Declared before the network, so it is destroyed after it and the pointer the network was
    // given stays valid.
    InstantPresenter presenter(GetParam().watched);
    engine::SimulatedAdNetwork network(
        {.loadDelay = 0.0, .fillRate = GetParam().fillRate, .ownThread = ownThread}, &presenter);
    auto ad = network.CreateRewardedAd("unit");
    Seen seen;
    seen.Watch(*ad);
    ad->Load({});
    ASSERT_TRUE(DispatchUntil(network, [&] { return !seen.kinds.empty(); }));
    // Without a fill there is nothing to show, and the sequence must stay at FailedToLoad.
    if (ad->IsLoaded()) {
        ad->Show();
        ASSERT_TRUE(
            DispatchUntil(network, [&] { return seen.kinds.back() == AdEventKind::Closed; }));
    }
    EXPECT_EQ(seen.kinds, GetParam().expected);
    EXPECT_TRUE(seen.AllOn(std::this_thread::get_id()));
}

// With a thread, events are raised away from the main loop, and the thread check shows that the
// handlers still run on it.
TEST_P(SimulatedAdNetworkTest, RaisesItsEventsFromItsOwnThreadAndTheHandlersRunOnTheMainLoop) {
    PlaysOneVideo(/*ownThread=*/true);
}

TEST_P(SimulatedAdNetworkTest, WithoutAThreadItsPollRaisesTheSameEvents) {
    PlaysOneVideo(/*ownThread=*/false);
}

// The first two cases differ only in EarnedReward: closing the video early gives the same events
// without the reward.
INSTANTIATE_TEST_SUITE_P(
    Casos, SimulatedAdNetworkTest,
    testing::Values(Simulado{"watched",
                             1.0,
                             true,
                             {AdEventKind::Loaded, AdEventKind::Opening, AdEventKind::EarnedReward,
                              AdEventKind::Closed}},
                    Simulado{"closedEarly",
                             1.0,
                             false,
                             {AdEventKind::Loaded, AdEventKind::Opening, AdEventKind::Closed}},
                    Simulado{"noFill", 0.0, true, {AdEventKind::FailedToLoad}}),
    [](const testing::TestParamInfo<Simulado>& info) { return std::string(info.param.name); });

// Which of a run's loads fill follows the seed alone: the same seed, the same fills in the
// same order, however the network's thread is timed.
std::vector<AdEventKind> Fills(std::uint64_t seed, int loads) {
    // Each call makes a new network, so the draws start again from the seed. No video is shown, so
    // it needs no presenter.
    engine::SimulatedAdNetwork network({.loadDelay = 0.0, .fillRate = 0.5, .seed = seed}, nullptr);
    std::vector<AdEventKind> answers;
    for (int i = 0; i < loads; ++i) {
        auto ad = network.CreateRewardedAd("unit");
        Seen seen;
        seen.Watch(*ad);
        ad->Load({});
        // Waits for each answer before the next load, so the answers stand in the order of the
        // loads. It is an EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(DispatchUntil(network, [&] { return !seen.kinds.empty(); }));
        // After a timeout the list is empty and front() would be undefined; the answer is left out
        // and the size check in the caller fails.
        if (!seen.kinds.empty()) answers.push_back(seen.kinds.front());
    }
    return answers;
}

TEST(SimulatedAdNetwork, TheSameSeedFillsTheSameLoads) {
    const auto first = Fills(42, 24);
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(Fills(42, 24), first);
    // Both outcomes must occur: with one alone, equal runs would say nothing about the seed.
    EXPECT_NE(std::count(first.begin(), first.end(), AdEventKind::Loaded), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), AdEventKind::FailedToLoad), 0);
    EXPECT_NE(Fills(43, 24), first) << "another seed, other fills";
}

TEST(SimulatedAdNetwork, AWindowRunSeedsItWithTheRunsSeed) {
    testing_support::TempFolder folder;
    const auto file = folder / "ads.json";
    std::ofstream(file) << R"({"adUnitId": "a/b-1", "fillRate": 0.5, "loadDelay": 2})";
    // The second seed needs more than 32 bits, so cutting it down anywhere on the way would show.
    for (const std::uint64_t seed : {1ull, 987654321987ull}) {
        engine::World world;
        // Comes before the install, which is when the network takes its seed from the world.
        world.random().Seed(seed);
        engine::InstallAdNetwork(world, file, /*headless=*/false, std::nullopt, nullptr);
        auto* network =
            dynamic_cast<engine::SimulatedAdNetwork*>(world.services().Get<engine::AdNetwork>());
        ASSERT_NE(network, nullptr);
        EXPECT_EQ(network->options().seed, seed);
    }
}

TEST(ScriptedAdNetwork, AnswersEachScriptAtTheNextDispatchAndKeepsTheRequests) {
    struct Case {
        engine::AdScript script;
        std::vector<AdEventKind> expected;
    };
    const Case cases[] = {
        {engine::AdScript::Reward,
         {AdEventKind::Loaded, AdEventKind::Opening, AdEventKind::EarnedReward,
          AdEventKind::Closed}},
        {engine::AdScript::CloseEarly,
         {AdEventKind::Loaded, AdEventKind::Opening, AdEventKind::Closed}},
        {engine::AdScript::ShowFails, {AdEventKind::Loaded, AdEventKind::FailedToShow}},
        {engine::AdScript::LoadFails, {AdEventKind::FailedToLoad}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::AdScriptName(c.script));
        engine::ScriptedAdNetwork network(c.script);
        auto ad = network.CreateRewardedAd("unit");
        Seen seen;
        seen.Watch(*ad);
        ad->Load({{{"npa", "1"}}});
        // Even a scripted answer waits for the dispatch, so game code meets the same order of
        // things as with the other network.
        EXPECT_TRUE(seen.kinds.empty());
        // One dispatch is enough for each step, with no polling or waiting.
        network.events().Dispatch();
        // For LoadFails the ad is never loaded, so Show is skipped.
        if (ad->IsLoaded()) {
            ad->Show();
            network.events().Dispatch();
        }
        EXPECT_EQ(seen.kinds, c.expected);
        // The request is kept even when the load fails, and its extras can be read afterwards.
        ASSERT_EQ(network.requests.size(), 1u);
        EXPECT_EQ(network.requests[0].extras.at("npa"), "1");
    }
}

struct Ajustes {
    const char* name;
    const char* content;  // nullptr: no file
    // Compared in full with the loader's error, which does not include the file's name.
    const char* problem;  // "" when the settings are good
};
void PrintTo(const Ajustes& c, std::ostream* os) {
    *os << c.name << (c.content ? "" : ", no file");
    if (*c.problem) *os << ", refused: " << c.problem;
}

class AdSettingsTest : public testing::TestWithParam<Ajustes> {};

// Checks the loader by itself, then the install with the same file: refused settings must leave
// the world without an ad network and say why in the log.
TEST_P(AdSettingsTest, AreReadOrRefusedWithTheReasonAndRefusedSettingsMeanNoAds) {
    testing_support::TempFolder folder;
    const auto file = folder / "ads.json";
    if (GetParam().content) std::ofstream(file) << GetParam().content;
    std::string error;
    const auto settings = engine::LoadAdSettings(file, &error);
    EXPECT_EQ(error, GetParam().problem);
    EXPECT_EQ(settings.has_value(), std::string(GetParam().problem).empty());

    engine::World world;
    // Run headless and without a script, where good settings must still give a network.
    engine::InstallAdNetwork(world, file, /*headless=*/true, std::nullopt, nullptr);
    EXPECT_EQ(world.services().Get<engine::AdNetwork>() != nullptr, settings.has_value());
    if (!settings) {
        const auto& lines = engine::Log::Instance().Lines();
        // Looks at the last line only, so the refusal must be the last thing the install logs. It
        // carries the same reason the loader gave.
        EXPECT_EQ(lines.back(), "Ad settings " + file.string() + ": " + error + "; no ads");
    }
}

// Each bad row breaks a single rule, so the message can be tied to it: a fill rate of 2 is above
// 1, a space is not among the characters allowed in a unit, and a script must be one of four
// names.
INSTANTIATE_TEST_SUITE_P(
    Casos, AdSettingsTest,
    testing::Values(
        Ajustes{"good", R"({"adUnitId": "a/b-1", "fillRate": 0.5, "loadDelay": 2})", ""},
        Ajustes{"missing", nullptr, "missing"},
        Ajustes{"damaged", R"({"adUnitId": "a", "fillRate")", "not a JSON object"},
        Ajustes{"fillRateOutOfRange", R"({"adUnitId": "a", "fillRate": 2, "loadDelay": 1})",
                "\"fillRate\" must be from 0 to 1"},
        Ajustes{"unitWithASpace", R"({"adUnitId": "a b", "fillRate": 1, "loadDelay": 1})",
                "\"adUnitId\" must be 1 to 200 letters, digits and - _ / . ~"},
        Ajustes{"unknownScript",
                R"({"adUnitId": "a", "fillRate": 1, "loadDelay": 1, "script": "rm -rf"})",
                "\"script\" must be reward, close-early, load-fails or show-fails"}),
    [](const testing::TestParamInfo<Ajustes>& info) { return std::string(info.param.name); });

}  // namespace
