// SPDX-License-Identifier: MIT
#pragma once

// The benchmark table as a reader sees it, and the same figures as JSON.

#include "bench_statistics.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace quillow::bench {

// A figure is absent when its benchmark did not run (the soak without
// --soak), and present but missing when it ran and measured nothing.
using Figures = std::map<QString, Summary>;

struct Row {
    QString figure;
    QString floor;  // the figure measured beside it in the same run; empty for none
    QString unit;
    QString label;   // indented labels read as details of the row above
    QString target;  // what the design asks of it, or why it is shown
    QString whenAbsent{};  // said in place of an absent figure; empty leaves the row out
};

// The "FIGURE name median min max count" lines an in-process benchmark printed.
Figures parseFigures(const QByteArray& output);

QString tableText(const std::vector<Row>& rows, const Figures& figures);

// The rows present in `figures`, each with its floor and their ratio.
QJsonArray figuresJson(const std::vector<Row>& rows, const Figures& figures);

// A number as the table shows it, to the thousandth; null when there is none.
QJsonValue jsonNumber(std::optional<double> value);

}  // namespace quillow::bench
