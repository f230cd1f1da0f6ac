/*
 * Checks the analytics log, a file with one JSON object per line, by logging events and reading
 * the file back. The fixture gives each test a fresh folder and hands the service a clock that
 * returns the member now, so tests move time by assigning to it. Sessions, the switch for
 * collection, the size limit and the dependency check are covered on that base.
 */
#include "engine/services/AnalyticsService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::AnalyticsService;
using engine::LocalDateTime;

namespace {

class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests that run side by side apart, and the folder is
        // cleared first in case an aborted run left one behind.
        dir = fs::temp_directory_path() / ("skipjack-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "analytics.jsonl").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<AnalyticsService> Service(uintmax_t maxBytes = AnalyticsService::DefaultMaxFileBytes) {
        // The clock reads now through the fixture at each call, so the service must not outlive
        // the fixture.
        auto s = std::make_unique<AnalyticsService>(path, [this] { return now; }, maxBytes);
        // Without this LogEvent writes nothing, as a test below shows.
        s->SetAnalyticsCollectionEnabled(true);
        s->SetSessionTimeoutDuration(30 * 60);
        return s;
    }
    std::vector<nlohmann::json> Lines(const std::string& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        // The parser throws on malformed text, so a cut or merged line fails the test by itself.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    fs::path dir;
    std::string path;
    LocalDateTime now = *LocalDateTime::Parse("2026-12-24T08:00:00");
};

TEST_F(AnalyticsServiceTest, EachEventIsOneLineWithUserAndSession) {
    auto s = Service();
    s->SetUserProperty("sign_up_method", "Skipjack");
    s->SetUserId("player-1");
    s->LogEvent("level_up", {{"level", 2}, {"character", "Player"}});
    // The service is still open here, so an event has to be readable in the file as soon as
    // LogEvent returns.
    auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_up");
    EXPECT_EQ(lines[0]["parameters"]["level"], 2);
    EXPECT_EQ(lines[0]["parameters"]["character"], "Player");
    EXPECT_EQ(lines[0]["user_properties"]["sign_up_method"], "Skipjack");
    EXPECT_EQ(lines[0]["user_id"], "player-1");
    EXPECT_EQ(lines[0]["session"], 1);
    EXPECT_EQ(lines[0]["time"], "2026-12-24T08:00:00");
}

TEST_F(AnalyticsServiceTest, ThirtyMinutesOfInactivityStartANewSessionAndANewRunGoesOnCounting) {
    struct Step {
        double minutesLater;
        int session;
    };
    auto s = Service();
    // Each number counts from the event before. The first three events span 58.9 minutes and still
    // share session 1, because no single gap reaches 30 minutes; the gap of 30.5 opens session 2.
    for (const Step& step : {Step{0, 1}, Step{29, 1}, Step{29.9, 1}, Step{30.5, 2}, Step{1, 2}}) {
        now = now.AddSeconds(step.minutesLater * 60);
        s->LogEvent("Player_Die", nlohmann::json::object());
        EXPECT_EQ(s->Session(), step.session) << step.minutesLater << " minutes later";
    }
    // Ends the first run before the second one opens the same file.
    s.reset();
    auto next = Service();  // the next run of the game
    next->LogEvent("Player_Die", nlohmann::json::object());
    // The clock has not moved since the last event, so it is the new run that opens the session.
    // The count goes on from 2, so it must outlast the service object.
    EXPECT_EQ(next->Session(), 3);
}

TEST_F(AnalyticsServiceTest, NothingIsWrittenUntilCollectionIsOn) {
    // Built directly because the helper Service would switch collection on.
    AnalyticsService s(path, [this] { return now; });
    s.LogEvent("level_up", {{"level", 1}});
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(AnalyticsServiceTest, TheFileRollsOverPastItsLimitAndLongTextIsCut) {
    auto s = Service(4096);
    std::string longText(5000, 'x');
    for (int i = 0; i < 60; ++i) s->LogEvent(longText + "\n", {{"name", longText}, {"n", i}});
    EXPECT_LE(fs::file_size(path), 4096u);
    ASSERT_TRUE(fs::exists(s->RolledFilePath()));
    // Both files keep to the limit, so the roll has to happen before a line would cross it.
    EXPECT_LE(fs::file_size(s->RolledFilePath()), 4096u);
    auto lines = Lines(path);  // every line still parses
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"].get<std::string>().size(), AnalyticsService::MaxNameLength);
    EXPECT_EQ(lines.back()["parameters"]["name"].get<std::string>().size(), AnalyticsService::MaxTextLength);
    // The newest event is in the current file, not in the one rolled away.
    EXPECT_EQ(lines.back()["parameters"]["n"], 59);
}

TEST_F(AnalyticsServiceTest, TheDependencyCheckAnswersOnAnotherThread) {
    auto s = Service();
    s->SimulateDependencyStatus(engine::DependencyStatus::UnavailableMissing);
    // Blocks the test until the callback has run, which also keeps the captured locals alive for
    // it. A callback run inline would satisfy the promise as well, hence the comparison of thread
    // ids.
    std::promise<std::pair<engine::DependencyStatus, std::thread::id>> answer;
    s->CheckAndFixDependenciesAsync([&](engine::DependencyStatus status) {
        answer.set_value({status, std::this_thread::get_id()});
    });
    auto [status, thread] = answer.get_future().get();
    EXPECT_EQ(status, engine::DependencyStatus::UnavailableMissing);
    EXPECT_NE(thread, std::this_thread::get_id());
}

}  // namespace
