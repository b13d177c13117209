// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QImage>

namespace quillow {

// A picture box with a sunken 2-px border: its picture is drawn unscaled
// from the drawing area's corner, with the dark-green frame painted over it.
// The frame is paint, not a widget, so presses on it belong to the pane.
// Positions are reported in twips from the drawing area's corner; the
// border is no part of the pane's surface. A picture box shows no focus
// mark: the frame and the picture are what the player looks at.
class PicturePane : public QFrame {
    Q_OBJECT
public:
    explicit PicturePane(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

signals:
    void pressed(float x, float y);
    void pointerMoved(float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool inDrawingArea(const QPointF& position) const;
    QPointF twips(const QPointF& position) const;

    QImage picture_;
};

}  // namespace quillow
