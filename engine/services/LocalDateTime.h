#pragma once
// A local date and time of day (the wall clock where the player is, no time zone), kept as seconds since
// 1970-01-01T00:00:00 on the same naive calendar, so that differences are plain subtraction. The stored
// form is ISO 8601 local text, "2026-12-24T08:30:00".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LocalDateTime {
public:
    LocalDateTime() = default;

    /// From calendar fields; nothing is checked here (Parse checks what comes from outside).
    static LocalDateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
    /// "YYYY-MM-DDTHH:MM[:SS[.fff]]" (a space may stand for the T) or a bare date "YYYY-MM-DD". Every field
    /// must lie in its range (31 February does not parse); no zone suffix. Empty when the text is not one.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    /// "YYYY-MM-DDTHH:MM:SS", whole seconds (fractions are dropped).
    std::string ToIso() const;

    int Year() const;
    int Month() const;  ///< 1..12
    int Day() const;    ///< day of the month, 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;

    double SecondsSinceEpoch() const { return seconds; }
    LocalDateTime AddSeconds(double s) const { return FromSeconds(seconds + s); }
    LocalDateTime AddDays(int days) const { return FromSeconds(seconds + days * 86400.0); }
    /// (a − b) in seconds, fractions kept.
    friend double operator-(const LocalDateTime& a, const LocalDateTime& b) { return a.seconds - b.seconds; }
    friend bool operator==(const LocalDateTime& a, const LocalDateTime& b) { return a.seconds == b.seconds; }

    static LocalDateTime FromSeconds(double s) {
        LocalDateTime t;
        t.seconds = s;
        return t;
    }

private:
    struct Fields {
        int year, month, day, hour, minute, second;
    };
    Fields Split() const;
    double seconds = 0;
};

}  // namespace engine
