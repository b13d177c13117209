// SPDX-License-Identifier: MIT
#include "clock_line.h"

namespace quillow {

namespace {

// No padding: 5 becomes " 5 ", and 12 becomes " 12 ".
QString number(int value)
{
    return QLatin1Char(' ') + QString::number(value) + QLatin1Char(' ');
}

}  // namespace

QString clockLine(const QDateTime& localTime, const QLocale& locale)
{
    // One reading serves every item, the weekday included.
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    // dayOfWeek's 1 to 7, Monday first, is the numbering dayName takes. The weekday's blanks come
    // from 日 before it and the next number after it.
    return QStringLiteral("现在是") + number(date.year()) + QStringLiteral("年") + number(date.month())
        + QStringLiteral("月") + number(date.day()) + QStringLiteral("日 ")
        + locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + number(time.hour()) + QStringLiteral("点")
        + number(time.minute()) + QStringLiteral("分") + number(time.second()) + QStringLiteral("秒");
}

}  // namespace quillow
