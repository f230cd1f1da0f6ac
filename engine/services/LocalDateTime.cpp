/*
 * Converts between calendar fields, ISO text and a single count of seconds since 1970-01-01 in
 * local time, with no time zone involved. Parse checks the text and hands the fields to
 * FromFields, which goes through DaysFromCivil; Split reverses this through CivilFromDays. ToIso
 * and the field getters each call Split, so code that needs several fields does the division once
 * per getter.
 */
#include "engine/services/LocalDateTime.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date, and back (the usual era-based civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end. January 1970 thus
    // belongs to year 1969.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. For 1970-01-01, era 4 gives 584388 and the day within
    // it is 135080; together they make 719468, so the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    // Division truncates towards zero, so negative days are shifted first to round down.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February move back to the next calendar year, undoing the shift in
    // DaysFromCivil.
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // So 2000 and 2024 are leap years and 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t width, int& value) {
    if (pos + width > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < width; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // The position moves on only after full success.
    pos += width;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

LocalDateTime LocalDateTime::FromFields(int year, int month, int day, int hour, int minute, double second) {
    double days = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
    // The parts simply add up, so hour 24 would land on the next midnight; Parse therefore checks
    // the ranges before it calls this.
    return FromSeconds(days * 86400.0 + hour * 3600.0 + minute * 60.0 + second);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    if (text.size() > 64) return std::nullopt;
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    double fraction = 0;
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day))
        return std::nullopt;
    // A date alone means midnight, and the seconds may be left out. Any other ending, such as a
    // "Z", is refused.
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
        ++pos;
        if (!Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute)) return std::nullopt;
        if (pos < text.size()) {
            if (!Expect(text, pos, ':') || !Digits(text, pos, 2, second)) return std::nullopt;
            if (pos < text.size()) {
                if (!Expect(text, pos, '.') || pos >= text.size()) return std::nullopt;
                double scale = 0.1;
                for (; pos < text.size(); ++pos, scale /= 10) {
                    char c = text[pos];
                    if (c < '0' || c > '9') return std::nullopt;
                    // For ".25" this adds 2 * 0.1 and 5 * 0.01.
                    fraction += (c - '0') * scale;
                }
            }
        }
    }
    // The month is checked first because DaysInMonth uses it as an array index.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    return FromFields(year, month, day, hour, minute, second + fraction);
}

LocalDateTime::Fields LocalDateTime::Split() const {
    // Rounding down matters before 1970: -0.5 belongs to second -1, where a plain cast would give
    // 0.
    double whole = std::floor(seconds);
    auto total = static_cast<int64_t>(whole);
    // Days round down as well: -1 second gives day -1 with 86399 seconds left, which is 23:59:59
    // on 1969-12-31.
    int64_t days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    auto rest = static_cast<int>(total - days * 86400);
    Fields f{};
    CivilFromDays(days, f.year, f.month, f.day);
    f.hour = rest / 3600;
    // With 30600 seconds left, the hour is 8 and the minute is 510 % 60, or 30.
    f.minute = rest / 60 % 60;
    f.second = rest % 60;
    return f;
}

std::string LocalDateTime::ToIso() const {
    // The fraction of a second is dropped, so parsing the text again can give a slightly earlier
    // time.
    Fields f = Split();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

int LocalDateTime::Year() const { return Split().year; }
int LocalDateTime::Month() const { return Split().month; }
int LocalDateTime::Day() const { return Split().day; }
int LocalDateTime::Hour() const { return Split().hour; }
int LocalDateTime::Minute() const { return Split().minute; }
int LocalDateTime::Second() const { return Split().second; }

}  // namespace engine
