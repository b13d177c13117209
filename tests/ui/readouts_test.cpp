// SPDX-License-Identifier: MIT
#include "clock_line.h"
#include "pointer_readout.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace quillow {
namespace {

// The date and time parts are fixed Chinese text with unpadded numbers, as in 5 分 9 秒 and 0 点;
// only the weekday follows the locale, written in full. The cases cover midnight, the last second
// of a day and a leap day.
TEST(ClockLine, BuildsTheLineWithSingleBlanksAndTheLocalesFullWeekday)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);  // a week that begins on Monday
    const struct {
        QDateTime when;
        QLocale locale;
        const char* line;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)), chinese, "现在是 2026 年 12 月 12 日 星期六 14 点 5 分 9 秒"},
        {QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)), english, "现在是 2026 年 12 月 12 日 Saturday 14 点 5 分 9 秒"},
        {QDateTime(QDate(2027, 1, 3), QTime(0, 0, 0)), chinese, "现在是 2027 年 1 月 3 日 星期日 0 点 0 分 0 秒"},
        {QDateTime(QDate(2027, 1, 3), QTime(0, 0, 0)), english, "现在是 2027 年 1 月 3 日 Sunday 0 点 0 分 0 秒"},
        {QDateTime(QDate(2027, 1, 4), QTime(23, 59, 59)), german, "现在是 2027 年 1 月 4 日 Montag 23 点 59 分 59 秒"},
        {QDateTime(QDate(2024, 2, 29), QTime(9, 10, 1)), chinese, "现在是 2024 年 2 月 29 日 星期四 9 点 10 分 1 秒"},
    };
    // The expected line is printed on failure, since the cases carry no other label.
    for (const auto& c : cases) {
        EXPECT_EQ(clockLine(c.when, c.locale), QString::fromUtf8(c.line)) << c.line;
    }
}

TEST(PointerReadout, CoordinatesShowAtMostSevenSignificantDigitsWithoutPadding)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1500.0f, "1500"},  {0.0f, "0"},         {-0.0f, "0"},          {-15.0f, "-15"},
        {7.5f, "7.5"},      {0.1f, "0.1"},       {-0.25f, "-0.25"},     {1234567.0f, "1234567"},
        {6959.999f, "6959.999"}, {123.456789f, "123.4568"}, {6900.0f, "6900"}, {13935.0f, "13935"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coordinateText(c.value), QString::fromLatin1(c.text)) << c.text;
    }
}

// textChanged fires only when the text actually changes, so the recorded writes show the order:
// both boxes are cleared first, then X and after it Y are written with their labels.
TEST(PointerReadout, EmptiesBothBoxesThenWritesXThenY)
{
    QLineEdit x(QStringLiteral("X=1")), y(QStringLiteral("Y=2"));
    std::vector<QString> writes;
    QObject::connect(&x, &QLineEdit::textChanged, [&](const QString& text) { writes.push_back("x:" + text); });
    QObject::connect(&y, &QLineEdit::textChanged, [&](const QString& text) { writes.push_back("y:" + text); });

    showPointer(x, y, 1500.0f, -15.0f);

    EXPECT_EQ(writes, (std::vector<QString>{"x:", "y:", "x:X=1500", "y:Y=-15"}));
}

}  // namespace
}  // namespace quillow
