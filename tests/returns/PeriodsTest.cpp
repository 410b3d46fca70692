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

// What a period carries to comes from the period before it, of its own kind and year.
TEST(PeriodsTest, ThePeriodBeforeIsOfTheSameKindAndYear) {
    const std::pair<const char*, const char*> cases[] = {
        {"2T", "1T"}, {"4T", "3T"}, {"02", "01"}, {"10", "09"}, {"12", "11"}, {"2", "1"}, {"4", "3"},
    };
    for (const auto& [code, before] : cases)
        EXPECT_EQ(periods::anterior(QLatin1String(code)), QLatin1String(before)) << code;
    for (const char* none : {"1T", "01", "1", "00", "0", "0A", "13", "5T", "5", ""})
        EXPECT_FALSE(periods::anterior(QLatin1String(none))) << none;
}

TEST(PeriodsTest, NoneChosenIsAllZeros) {
    for (const char* none : {"00", "0"})
        EXPECT_TRUE(periods::ninguno(QLatin1String(none))) << none;
    for (const char* some : {"0A", "01", "1T", ""})
        EXPECT_FALSE(periods::ninguno(QLatin1String(some))) << some;
}
