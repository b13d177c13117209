// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QString>

namespace quillow {

// A picture box that shows one line of text from its top-left corner, cut
// at the right edge. Empty until it is first given a line.
class ClockStrip : public QFrame {
    Q_OBJECT
public:
    explicit ClockStrip(QWidget* parent = nullptr);

    void showLine(const QString& line);
    const QString& line() const { return line_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString line_;
};

}  // namespace quillow
