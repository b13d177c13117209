// SPDX-License-Identifier: MIT
#include "picture_pane.h"

#include "window_design.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillow {

PicturePane::PicturePane(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(design::SunkenBorder);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, design::LightGreen);
    setPalette(colours);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PicturePane::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void PicturePane::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    painter.drawImage(area.topLeft(), picture_);

    // A 16-px border centred on a 445-px square 8 px in from the corner:
    // 16 px at the top and left, 15 at the right and bottom.
    const QRect& outer = area;
    const int near = design::FrameInset + design::FrameBorder / 2;
    const int far = design::FrameInset + design::FrameSide - design::FrameBorder / 2;
    const QColor green = design::DarkGreen;
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), near), green);
    painter.fillRect(QRect(outer.left(), outer.top(), near, outer.height()), green);
    painter.fillRect(QRect(outer.left(), outer.top() + far, outer.width(), outer.height() - far), green);
    painter.fillRect(QRect(outer.left() + far, outer.top(), outer.width() - far, outer.height()), green);
}

bool PicturePane::inDrawingArea(const QPointF& position) const
{
    // Whole pixels: a press lands on a pixel, and the border's pixels are
    // the frame's, not the picture's.
    return contentsRect().contains(position.toPoint());
}

QPointF PicturePane::twips(const QPointF& position) const
{
    return (position - contentsRect().topLeft()) * design::TwipsPerPixel;
}

void PicturePane::mousePressEvent(QMouseEvent* event)
{
    // Any button counts; the press also takes the focus, as a picture box does.
    QFrame::mousePressEvent(event);
    if (!inDrawingArea(event->position())) return;
    const QPointF at = twips(event->position());
    emit pressed(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PicturePane::mouseMoveEvent(QMouseEvent* event)
{
    // Over the border, and beyond the pane in a drag that began on it, the
    // readout keeps what it last showed.
    if (!inDrawingArea(event->position())) return;
    const QPointF at = twips(event->position());
    emit pointerMoved(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

}  // namespace quillow
