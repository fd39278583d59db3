/*
 * Converts between DateTime and date text with a UTC offset. Parsing passes one position through
 * small readers that advance it on success and report a missing part as -1 or an invalid flag;
 * ParseIsoDateTime then judges the results together. Both directions use LocalUtcOffset where the
 * device's zone is needed.
 */
#include "online/VantorUtils.h"

#include <fmt/format.h>

#include <cctype>
#include <ctime>

namespace {

using namespace std::chrono;

// Reads exactly `count` digits at `pos`, advancing it; -1 when they are not there.
int ReadDigits(std::string_view text, std::size_t& pos, int count) {
    // Checking the length first keeps the loop inside the text; on failure `pos` stays where it
    // was.
    if (pos + count > text.size()) {
        return -1;
    }
    int value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Fraction digits after the seconds, kept to the millisecond.
int ReadMilliseconds(std::string_view text, std::size_t& pos) {
    if (!Expect(text, pos, '.')) {
        return 0;
    }
    int millis = 0;
    int digits = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        // Digits past the third are consumed but dropped, not rounded: ".1239" gives 123.
        if (digits < 3) {
            millis = millis * 10 + (text[pos] - '0');
        }
        ++digits;
        ++pos;
    }
    // A dot with no digit after it is an error, unlike a missing fraction, which counts as 0.
    if (digits == 0) {
        return -1;
    }
    // Pads short fractions, so ".5" becomes 500 and ".05" becomes 50.
    for (; digits < 3; ++digits) {
        millis *= 10;
    }
    return millis;
}

// Offset text at the end: "Z", "+hh:mm" or "+hhmm"; nothing read means local time.
struct ParsedOffset {
    bool valid = true;
    bool present = false;
    bool zulu = false;
    minutes offset{0};
};

ParsedOffset ReadOffset(std::string_view text, std::size_t& pos) {
    ParsedOffset result;
    if (pos == text.size()) {
        return result;
    }
    result.present = true;
    if (Expect(text, pos, 'Z')) {
        result.zulu = true;
        return result;
    }
    // Text that opens with neither "Z" nor a sign gets sign 0, which forces hours to -1 and marks
    // the offset invalid.
    int sign = Expect(text, pos, '+') ? 1 : (Expect(text, pos, '-') ? -1 : 0);
    int hours = sign == 0 ? -1 : ReadDigits(text, pos, 2);
    Expect(text, pos, ':');
    int mins = hours < 0 ? -1 : ReadDigits(text, pos, 2);
    if (mins < 0 || hours > 23 || mins > 59) {
        result.valid = false;
        return result;
    }
    // The sign covers hours and minutes alike: "-0530" gives -(5 * 60 + 30) = -330 minutes.
    result.offset = minutes(sign * (hours * 60 + mins));
    return result;
}

}  // namespace

// The offset depends on the moment asked about, since daylight saving can change it; tm_gmtoff is
// in seconds and is cut to whole minutes.
std::chrono::minutes VantorUtils::LocalUtcOffset(std::chrono::sys_seconds at) {
    std::time_t seconds = at.time_since_epoch().count();
    std::tm local{};
    localtime_r(&seconds, &local);
    return duration_cast<minutes>(std::chrono::seconds(local.tm_gmtoff));
}

std::string VantorUtils::ToMongoDBDateFormat(const zel::DateTime& dateTime) {
    // Any kind other than Local keeps offset 0 and is written with "+0000".
    minutes offset{0};
    if (dateTime.kind == zel::DateTime::Kind::Local) {
        offset = LocalUtcOffset(floor<seconds>(dateTime.instant));
    }
    auto wall = dateTime.instant + offset;
    // Rounding down, not toward zero, keeps the time of day non-negative for moments before 1970.
    auto day = floor<days>(wall);
    year_month_day date{day};
    hh_mm_ss time{wall - day};
    long offsetMinutes = offset.count();
    // The sign is taken off before dividing, so -330 prints as "-", "05", "30" rather than with
    // negative parts.
    char sign = offsetMinutes < 0 ? '-' : '+';
    offsetMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}{:02}{:02}",
                       static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), time.subseconds().count(),
                       sign, offsetMinutes / 60, offsetMinutes % 60);
}

std::optional<zel::DateTime> VantorUtils::ParseIsoDateTime(std::string_view text) {
    std::size_t pos = 0;
    int y = ReadDigits(text, pos, 4);
    // A missing separator makes its field -1; later reads may go on from the wrong place, but the
    // check below rejects the whole text.
    int mo = Expect(text, pos, '-') ? ReadDigits(text, pos, 2) : -1;
    int d = Expect(text, pos, '-') ? ReadDigits(text, pos, 2) : -1;
    int h = (Expect(text, pos, 'T') || Expect(text, pos, ' ')) ? ReadDigits(text, pos, 2) : -1;
    int mi = Expect(text, pos, ':') ? ReadDigits(text, pos, 2) : -1;
    int s = Expect(text, pos, ':') ? ReadDigits(text, pos, 2) : -1;
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0 || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    int millis = ReadMilliseconds(text, pos);
    ParsedOffset offset = ReadOffset(text, pos);
    // The date must be checked before sys_days uses it, as February 30 can be built but is not
    // ok(). Leftover text fails as well.
    if (!date.ok() || millis < 0 || !offset.valid || pos != text.size()) {
        return std::nullopt;
    }
    auto wall = sys_days(date) + hours(h) + minutes(mi) + seconds(s) + milliseconds(millis);
    if (offset.zulu) {
        return zel::DateTime::Utc(wall);
    }
    if (offset.present) {
        // Local time is ahead of UTC by the offset, so it is subtracted: 08:00 with +0800 is 00:00
        // UTC. "+00:00" also comes here, not to the Utc branch.
        return zel::DateTime::Local(wall - offset.offset);
    }
    return zel::DateTime::Local(wall - LocalUtcOffset(floor<seconds>(wall)));
}
