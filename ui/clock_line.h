// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace quillow {

// The clock strip's line, e.g. "现在是 2026 年 12 月 12 日 星期六 0 点 5 分 9 秒":
// every number between single blanks, the weekday in the locale's full form.
QString clockLine(const QDateTime& localTime, const QLocale& locale);

}  // namespace quillow
