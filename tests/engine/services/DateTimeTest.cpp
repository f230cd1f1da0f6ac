// Local date-times as stored text, and the date-time service that --now pins.
#include "engine/app/AppOptions.h"
#include "engine/core/Clock.h"
#include "engine/services/DateTimeService.h"
#include "engine/services/LocalDateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(LocalDateTime, ParsesIsoLocalTextAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        const char* iso;  // as written back; nullptr when it must not parse
    };
    // The accepted rows differ in separator, missing seconds, missing time and fraction. Writing
    // back yields one form with whole seconds, so 15.75 returns as 15. Several refused rows are
    // just one past a limit, such as month 13, hour 24 or minute 60.
    const Case cases[] = {
        {"2026-12-24T08:30:15", "2026-12-24T08:30:15"},
        {"2026-12-24 08:30:15", "2026-12-24T08:30:15"},
        {"2026-12-24T08:30", "2026-12-24T08:30:00"},
        {"2026-12-24", "2026-12-24T00:00:00"},
        {"2026-12-24T08:30:15.75", "2026-12-24T08:30:15"},
        {"2028-02-29T12:00:00", "2028-02-29T12:00:00"},  // a leap day
        {"1969-07-20T20:17:40", "1969-07-20T20:17:40"},  // before 1970
        {"2026-02-29T12:00:00", nullptr},                 // not a leap year
        {"2026-13-01T00:00:00", nullptr},
        {"2026-12-32T00:00:00", nullptr},
        {"2026-12-24T24:00:00", nullptr},
        {"2026-12-24T08:60:00", nullptr},
        {"2026-12-24T08:30:15Z", nullptr},               // a zone is not a local time
        {"2026-12-24T08:30:15+01:00", nullptr},
        {"12/24/2026 08:30:15", nullptr},                // the old general format
        {"", nullptr},
        {"2026-1-5", nullptr},
        {"2026-12-24T08:30:15.", nullptr},
    };
    for (const Case& c : cases) {
        auto parsed = LocalDateTime::Parse(c.text);
        if (!c.iso) {
            EXPECT_FALSE(parsed) << c.text;
            // There is no value to write back after a refusal, so the checks below would read an
            // empty result.
            continue;
        }
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ToIso(), c.iso);
    }
    // Far longer than any accepted form, this has to be refused like other bad text.
    EXPECT_FALSE(LocalDateTime::Parse(std::string(100, '2')));
}

TEST(LocalDateTime, DifferencesAndFieldsFollowTheCalendar) {
    auto a = *LocalDateTime::Parse("2026-12-31T23:59:30");
    // 23:59:30 plus 45 seconds carries through minute, hour, day, month and year at once.
    auto b = a.AddSeconds(45);
    EXPECT_EQ(b.ToIso(), "2027-01-01T00:00:15");
    EXPECT_DOUBLE_EQ(b - a, 45);
    EXPECT_EQ(b.Year(), 2027);
    EXPECT_EQ(b.Month(), 1);
    EXPECT_EQ(b.Day(), 1);
    // From 31 December, 31 days lead to 31 January and 28 more to 28 February, as 2027 is no leap
    // year. The 60th day is therefore 1 March.
    EXPECT_EQ(a.AddDays(60).ToIso(), "2027-03-01T23:59:30");
    EXPECT_DOUBLE_EQ(*LocalDateTime::Parse("2026-12-25T08:00:00") - *LocalDateTime::Parse("2026-12-24T08:00:00"),
                     86400);
    // The half second counts in a difference, although ToIso leaves it out.
    EXPECT_DOUBLE_EQ(*LocalDateTime::Parse("2026-12-24T00:00:00.5") - *LocalDateTime::Parse("2026-12-24"), 0.5);
}

TEST(DateTimeService, APinnedClockStartsThereAndAdvancesWithTheFrames) {
    Clock clock;
    DateTimeService service(clock);
    EXPECT_FALSE(service.IsPinned());
    // The two clocks are read one after the other, so they may differ slightly; the 5 seconds
    // below allow for a slow machine.
    double drift = service.Now() - DateTimeService::SystemNow();
    EXPECT_LT(std::abs(drift), 5) << "the wall clock when not pinned";
    // Half a second of frames passes before the pin, and none of it may show in the pinned time.
    for (int i = 0; i < 30; ++i) clock.Advance();
    service.PinTo(*LocalDateTime::Parse("2026-12-24T23:59:59"));
    EXPECT_EQ(service.Now().ToIso(), "2026-12-24T23:59:59");
    clock.timeScale = 0;  // a paused game still lives through the day
    // Sixty frames make one second, which crosses midnight. Since ToIso drops fractions, a sum
    // just short of a second would still print 23:59:59.
    for (int i = 0; i < 60; ++i) clock.Advance();
    EXPECT_EQ(service.Now().ToIso(), "2026-12-25T00:00:00");
    EXPECT_EQ(service.Now().Day(), 25);
}

TEST(CommandLineNow, TakesAnIsoLocalDateTimeAndRefusesAnythingElse) {
    auto parse = [](std::vector<std::string> args, AppOptions& o) {
        std::vector<char*> argv;
        // The pointers lead into args, a copy that lives only as long as this call.
        for (auto& a : args) argv.push_back(a.data());
        return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o);
    };
    AppOptions good;
    // The parser answers -1 for a command line it accepts and 2 for one it refuses.
    EXPECT_EQ(parse({"skipjack", "--now", "2026-12-24T08:00:00", "--data-dir", "/tmp/x"}, good), -1);
    EXPECT_EQ(good.now, "2026-12-24T08:00:00");
    AppOptions bad;
    // Capturing has to begin before the parser prints. GetCapturedStderr ends it and returns the
    // text, which must name the faulty option.
    testing::internal::CaptureStderr();
    EXPECT_EQ(parse({"skipjack", "--now", "tomorrow", "--data-dir", "/tmp/x"}, bad), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--now"), std::string::npos);
}

}  // namespace
}  // namespace engine
