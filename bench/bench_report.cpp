// SPDX-License-Identifier: MIT
#include "bench_report.h"

#include <QJsonObject>

#include <array>
#include <cmath>

namespace quillow::bench {

namespace {

// An empty key gives null, so a row with no floor gets empty floor cells; a figure that did not
// run gives null too.
const Summary* find(const Figures& figures, const QString& key)
{
    if (key.isEmpty()) return nullptr;
    const auto found = figures.find(key);
    return found == figures.end() ? nullptr : &found->second;
}

// Example: -0.003 would print "-0.00"; anything within 0.005 of zero prints "0.00".
QString number(double value)
{
    // A least-squares line through flat samples comes out a hair below zero.
    return QString::asprintf("%.2f", std::abs(value) < 0.005 ? 0.0 : value);
}

// label, unit, median, min, max, n | the floor's median, min, max | ratio | target
using Cells = std::array<QString, 11>;

// A negative width left-justifies to its size, a positive one right-justifies, and 0 adds no
// padding. " | " before cells 6, 9 and 10 fences off the floor, the ratio and the target.
// leftJustified does not cut, so a label over 41 characters pushes the rest of its row right.
QString line(const Cells& cells)
{
    static constexpr int Widths[] = {-41, 6, 9, 9, 9, 3, 9, 9, 9, 6, 0};
    QString text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += i == 6 || i == 9 || i == 10 ? QStringLiteral(" | ") : QStringLiteral(" ");
        text += Widths[i] < 0 ? cells[i].leftJustified(-Widths[i]) : cells[i].rightJustified(Widths[i]);
    }
    while (text.endsWith(u' ')) text.chop(1);  // a row without a target
    return text + u'\n';
}

// A figure that ran but measured nothing gets nulls for median, min and max but keeps its count
// under "runs".
QJsonObject summaryJson(const Summary& s)
{
    const auto value = [&s](double v) { return jsonNumber(s.missing() ? std::nullopt : std::optional(v)); };
    return {{QStringLiteral("median"), value(s.median)},
            {QStringLiteral("min"), value(s.min)},
            {QStringLiteral("max"), value(s.max)},
            {QStringLiteral("runs"), s.count}};
}

}  // namespace

// Lines that are not six words starting with FIGURE are skipped, so other output can sit between
// them. "FIGURE x 3.210 2.900 4.100 11" gives 3.21, 2.9, 4.1 and 11 runs. A count of zero or less
// turns the figure into a default Summary, one that is present but missing. A name printed twice
// keeps its last line.
Figures parseFigures(const QByteArray& output)
{
    Figures figures;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() != 6 || words[0] != "FIGURE") continue;
        Summary s{words[2].toDouble(), words[3].toDouble(), words[4].toDouble(), words[5].toInt()};
        if (s.count <= 0) s = {};
        figures[QString::fromUtf8(words[1])] = s;
    }
    return figures;
}

// A header, then a 140-dash rule, then one row per present figure.
QString tableText(const std::vector<Row>& rows, const Figures& figures)
{
    QString text = line({QStringLiteral("figure"), QStringLiteral("unit"), QStringLiteral("median"), QStringLiteral("min"),
                         QStringLiteral("max"), QStringLiteral("n"), QStringLiteral("floor med"), QStringLiteral("min"),
                         QStringLiteral("max"), QStringLiteral("ratio"), QStringLiteral("target")});
    text += QString(140, QLatin1Char('-')) + QLatin1Char('\n');
    for (const Row& row : rows) {
        const Summary* figure = find(figures, row.figure);
        if (!figure) {
            // An absent figure gets a short line of label, unit and the absent text when the row
            // has one; otherwise the row is left out.
            if (!row.whenAbsent.isEmpty()) {
                text += row.label.leftJustified(41) + u' ' + row.unit.rightJustified(6) + u' ' + row.whenAbsent + u'\n';
            }
            continue;
        }
        // The pointer to member picks which field to show. A null summary gives an empty cell and
        // a missing one gives "-".
        const auto shown = [](const Summary* s, double Summary::*field) {
            return !s ? QString() : s->missing() ? QStringLiteral("-") : number(s->*field);
        };
        const Summary* floor = find(figures, row.floor);
        const std::optional<double> r = floor ? ratio(*figure, *floor) : std::nullopt;
        text += line({row.label, row.unit, shown(figure, &Summary::median), shown(figure, &Summary::min),
                      shown(figure, &Summary::max), QString::number(figure->count), shown(floor, &Summary::median),
                      shown(floor, &Summary::min), shown(floor, &Summary::max), r ? number(*r) : QStringLiteral("-"),
                      row.target});
    }
    return text;
}

// Rows whose figure is absent are skipped. The label is trimmed because its indent only means
// something in the table.
QJsonArray figuresJson(const std::vector<Row>& rows, const Figures& figures)
{
    QJsonArray out;
    for (const Row& row : rows) {
        const Summary* figure = find(figures, row.figure);
        if (!figure) continue;
        QJsonObject entry = summaryJson(*figure);
        entry.insert(QStringLiteral("figure"), row.figure);
        entry.insert(QStringLiteral("label"), row.label.trimmed());
        entry.insert(QStringLiteral("unit"), row.unit);
        entry.insert(QStringLiteral("target"), row.target);
        if (const Summary* floor = find(figures, row.floor)) {
            QJsonObject floorEntry = summaryJson(*floor);
            floorEntry.insert(QStringLiteral("figure"), row.floor);
            entry.insert(QStringLiteral("floor"), floorEntry);
            entry.insert(QStringLiteral("ratio"), jsonNumber(ratio(*figure, *floor)));
        }
        out.append(entry);
    }
    return out;
}

// JSON cannot hold NaN or infinity, so those become null, as does an empty value. Others are
// rounded to the thousandth: 12.34567 becomes 12.346.
QJsonValue jsonNumber(std::optional<double> value)
{
    if (!value || !std::isfinite(*value)) return QJsonValue::Null;
    return std::round(*value * 1000) / 1000;
}

}  // namespace quillow::bench
