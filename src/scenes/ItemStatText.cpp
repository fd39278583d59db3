#include "scenes/ItemStatText.h"

#include <array>

#include "host/i18n/Culture.h"

namespace {

// One item's stat as written at levels 1 to 4, with the decimals it is written with.
struct Stat {
    std::array<double, 4> values;
    int leastDecimals;
    int mostDecimals;
    const char* unit;
};

// In the order of ItemStatText::Item. The shield's radius shows a decimal only where it has one;
// the star rate always shows one.
constexpr Stat kStats[] = {
    {{15.0, 13.5, 12.0, 10.5}, 0, 1, "cm"},
    {{5, 6, 7, 8}, 0, 0, "s"},
    {{4, 6, 8, 10}, 0, 0, ""},
    {{1.0, 0.8, 0.6, 0.4}, 1, 1, "/s"},
    {{3, 4, 5, 6}, 0, 0, "s"},
    {{60, 70, 80, 100}, 0, 0, "%"},
    {{5, 10, 20, 30}, 0, 0, "%"},
};

// The colour of levels 2, 3 and 4; level 1 is shown in the text's own colour.
constexpr const char* kLevelColours[] = {"#FFF799", "#B9B2F2", "#F26D7D"};

bool IsLevel(int level) {
    return level >= ItemStatText::kFirstLevel && level <= ItemStatText::kLastLevel;
}

}  // namespace

std::string ItemStatText::Value(Item item, int level) {
    if (!IsLevel(level))
        return {};
    const Stat& stat = kStats[static_cast<int>(item)];
    return host::Culture::Current().FormatDecimal(stat.values[level - 1], stat.leastDecimals,
                                                  stat.mostDecimals) +
           stat.unit;
}

std::string ItemStatText::Shown(Item item, int level) {
    if (!IsLevel(level))
        return {};
    if (level == kFirstLevel)
        return Value(item, level);
    const std::string mark = level == kLastLevel ? " (MAX)" : "";
    return std::string("<color=") + kLevelColours[level - 2] + ">" + Value(item, level) + mark +
           "</color>";
}
