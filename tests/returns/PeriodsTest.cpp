#include "returns/Periods.h"

#include <gtest/gtest.h>

// Quarters, months and the year turn into their first and last days, February of 2018
// included.
TEST(PeriodsTest, QuartersAndMonthsGiveTheirDates) {
    struct Case {
        const char* code;
        QDate first;
        QDate last;
    };
    const Case cases[] = {
        {"1T", {2018, 1, 1}, {2018, 3, 31}},  {"2T", {2018, 4, 1}, {2018, 6, 30}},
        {"3T", {2018, 7, 1}, {2018, 9, 30}},  {"4T", {2018, 10, 1}, {2018, 12, 31}},
        {"01", {2018, 1, 1}, {2018, 1, 31}},  {"02", {2018, 2, 1}, {2018, 2, 28}},
        {"09", {2018, 9, 1}, {2018, 9, 30}},  {"12", {2018, 12, 1}, {2018, 12, 31}},
        {"0A", {2018, 1, 1}, {2018, 12, 31}}, // the whole year
    };
    for (const Case& c : cases) {
        const auto dates = periods::dates(QLatin1String(c.code), 2018);
        ASSERT_TRUE(dates) << c.code;
        EXPECT_EQ(dates->first, c.first) << c.code;
        EXPECT_EQ(dates->second, c.last) << c.code;
    }
    for (const char* none : {"00", "13", "5T", "0T", "T1", "1", "", "1A"})
        EXPECT_FALSE(periods::dates(QLatin1String(none), 2018)) << none;
}

// What a period carries to comes from the period before it, of its own kind; the first of a
// year takes the last of the year before.
TEST(PeriodsTest, ThePeriodBeforeIsOfTheSameKindAndCrossesTheYear) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"2T", 2026, "1T"}, {"4T", 2026, "3T"}, {"02", 2026, "01"}, {"10", 2026, "09"},
        {"12", 2026, "11"}, {"2", 2026, "1"},   {"4", 2026, "3"},   {"1T", 2025, "4T"},
        {"01", 2025, "12"}, {"1", 2025, "4"},
    };
    for (const auto& [code, year, before] : cases)
        EXPECT_EQ(periods::anterior(2026, QLatin1String(code)),
                  (periods::DelEjercicio{year, QLatin1String(before)}))
            << code;
    for (const char* none : {"00", "0", "0A", "13", "5T", "5", ""})
        EXPECT_FALSE(periods::anterior(2026, QLatin1String(none))) << none;
}

TEST(PeriodsTest, NoneChosenIsAllZeros) {
    for (const char* none : {"00", "0"})
        EXPECT_TRUE(periods::ninguno(QLatin1String(none))) << none;
    for (const char* some : {"0A", "01", "1T", ""})
        EXPECT_FALSE(periods::ninguno(QLatin1String(some))) << some;
}
