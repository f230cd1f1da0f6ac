/*
 * Checks how the analytics and deep-link services start together with the scene components that
 * use them. Every test gets a runtime with both services in its context, then loads a scene whose
 * single object carries AnalyticsInit and DynamicLinkHandler. Frames are stepped until the outcome
 * shows in the component's fields, in the captured log or in the JSON-lines file. The services
 * have to be in the context before Load, and a simulated dependency status or a listening socket
 * is also set up ahead of it.
 */
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DeepLinkService.h"
#include "game/RegisterGame.h"
#include "game/ads/Analytics.h"
#include "game/ads/AnalyticsInit.h"
#include "game/ads/DynamicLinkHandler.h"

#include <gtest/gtest.h>
#include "tests/Succeeded.h"
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using engine::LogCapture;

namespace {

class ServiceStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder; the removal below clears leftovers of an earlier process with the same id.
        dir = fs::path("/tmp") / ("sj-services-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Replaces the folder's mode with owner-only access, since the socket and the analytics
        // file are created in here.
        fs::permissions(dir, fs::perms::owner_all);
        game::RegisterGame(rt);
        rt.dateTime.PinTo(*engine::LocalDateTime::Parse("2026-12-24T08:00:00"));
        // The service gets the clock as a callback, so its time comes from the pinned date-time of
        // `rt` and not from the machine.
        analytics = &rt.Ctx().Emplace<engine::AnalyticsService>((dir / "analytics.jsonl").string(),
                                                                [this] { return rt.dateTime.Now(); });
        links = &rt.Ctx().Emplace<engine::DeepLinkService>();
    }
    void TearDown() override { fs::remove_all(dir); }

    void Load() {
        ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(nlohmann::json::parse(R"({"objects": [{"name": "Services",
            "components": [{"type": "AnalyticsInit"}, {"type": "DynamicLinkHandler"}]}]})"),
                                                       "services.json", "Splash")));
        init = rt.ActiveScene().FindObjectOfType<game::AnalyticsInit>();
    }
    // Frames until `done`, or a few seconds.
    template <class F> bool StepUntil(F done) {
        // At most 500 rounds of 5 ms, so a condition that never holds gives up after about 2.5
        // seconds plus the frames. The sleep leaves time for work on other threads.
        for (int i = 0; i < 500 && !done(); ++i) {
            rt.Step(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more so that a condition met by the very last frame counts; `done` must
        // therefore bear being called again after it was true.
        return done();
    }

    fs::path dir;
    engine::Runtime rt;
    engine::AnalyticsService* analytics = nullptr;
    engine::DeepLinkService* links = nullptr;
    game::AnalyticsInit* init = nullptr;
};

TEST_F(ServiceStartTest, AnalyticsStartsAndTheGamesEventsReachTheFile) {
    LogCapture log;
    game::Analytics::LogEvent(rt, "Player_Die");  // before start-up: nowhere
    Load();
    ASSERT_TRUE(StepUntil([&] { return init->serviceReady; }));
    EXPECT_TRUE(log.Contains("Enabling data collection."));
    EXPECT_TRUE(log.Contains("Set user properties."));
    game::Analytics::LogEvent(rt, game::Analytics::EventLevelUp, {{game::Analytics::ParameterLevel, 3}});
    // Read while the service is still alive, so the line must have reached the file by the time
    // LogEvent returns.
    std::ifstream in(dir / "analytics.jsonl");
    std::string line, extra;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_FALSE(std::getline(in, extra)) << "the event before start-up was not written";
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["event"], "level_up");
    EXPECT_EQ(j["parameters"]["level"], 3);
    EXPECT_EQ(j["user_properties"]["sign_up_method"], game::AnalyticsInit::ProviderName);
    EXPECT_EQ(j["user_id"], game::AnalyticsInit::UserId);
}

TEST_F(ServiceStartTest, AFailedDependencyCheckLogsOneErrorAndLeavesAnalyticsOff) {
    analytics->SimulateDependencyStatus(engine::DependencyStatus::UnavailableOther);
    LogCapture log;
    Load();
    // The simulated status is UnavailableOther itself, so that value alone cannot show that the
    // check is over; the log line can.
    ASSERT_TRUE(StepUntil([&] { return init->dependencyStatus != engine::DependencyStatus::UnavailableOther ||
                                       log.Contains("analytics"); }));
    EXPECT_EQ(log.Count("Could not resolve all analytics dependencies: UnavailableOther"), 1u);
    EXPECT_FALSE(init->serviceReady);
    game::Analytics::LogEvent(rt, "Player_Die");
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
}

TEST_F(ServiceStartTest, ALinkSentWhileRunningIsLogged) {
    // Listen and Send return an error text, which is empty on success.
    ASSERT_EQ(links->Listen((dir / "skipjack.sock").string()), "");
    LogCapture log;
    Load();
    rt.Step(false);
    ASSERT_EQ(engine::DeepLinkService::Send((dir / "skipjack.sock").string(), {"skipjack://level/1-2?from=mail"}), "");
    EXPECT_TRUE(StepUntil([&] { return log.Contains("Received dynamic link skipjack://level/1-2?from=mail"); }));
}

TEST_F(ServiceStartTest, HostileLinksAreLoggedEscapedAndCut) {
    LogCapture log;
    Load();
    rt.Step(false);
    links->Deliver("skipjack://x\x1b[31m\nerror: fake\r" + std::string(5000, 'a'));
    links->Deliver("javascript:alert(1)");
    links->Deliver("SKIPJACK://Upper");
    rt.Step(false);
    // Two of the three count as received: the javascript link is refused, while the upper-case
    // scheme passes because the scheme is compared without regard to case.
    ASSERT_EQ(log.Count("Received dynamic link "), 2u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find_first_of("\x1b\n\r"), std::string::npos) << "no control character reaches the log";
        EXPECT_LT(line.size(), 400u);
    }
    // Each control character turns into four visible ones, for example the escape byte into a
    // backslash followed by x1b.
    EXPECT_TRUE(log.Contains("Received dynamic link skipjack://x\\x1b[31m\\x0aerror: fake\\x0d"));
    EXPECT_TRUE(log.Contains("Ignored a link that is not skipjack://: javascript:alert(1)"));
    EXPECT_TRUE(log.Contains("Received dynamic link SKIPJACK://Upper"));
}

}  // namespace
