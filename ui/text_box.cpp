// SPDX-License-Identifier: MIT
#include "text_box.h"

#include "window_design.h"

#include <QPainter>
#include <qdrawutil.h>

namespace quillow {

namespace {

const QColor EdgeShadow(160, 160, 160);
const QColor EdgeLight(240, 240, 240);

}  // namespace

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    setFrame(false);
    // Inside the edge, a pixel of padding either side of the text.
    setTextMargins(design::SunkenBorder + 1, design::SunkenBorder, design::SunkenBorder + 1, design::SunkenBorder);
}

void TextBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    QPalette edge = palette();
    edge.setColor(QPalette::Dark, EdgeShadow);
    edge.setColor(QPalette::Light, EdgeLight);
    qDrawShadePanel(&painter, rect(), edge, true, design::SunkenBorder);
}

}  // namespace quillow
