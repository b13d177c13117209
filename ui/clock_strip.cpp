// SPDX-License-Identifier: MIT
#include "clock_strip.h"

#include "window_design.h"

#include <QPainter>

namespace quillow {

ClockStrip::ClockStrip(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(design::SunkenBorder);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, design::DarkGreen);
    colours.setColor(QPalette::WindowText, design::LightGreen);
    setPalette(colours);
    setAccessibleName(tr("Clock"));
}

void ClockStrip::showLine(const QString& line)
{
    // The clock is told the time more often than its line changes; painting
    // the same line again would only cost the idle game its CPU.
    if (line == line_) return;
    line_ = line;
    setAccessibleDescription(line);
    update();
}

void ClockStrip::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(design::LightGreen);
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line_);
}

}  // namespace quillow
