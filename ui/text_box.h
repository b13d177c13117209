// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace quillow {

// A single-line text box under the classic 2-px sunken edge: grey above and
// to the left, near-white below and to the right. Painted here rather than
// by a style sheet, which would put the whole window under Qt's slower
// style-sheet style, at start-up and at every repaint.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillow
