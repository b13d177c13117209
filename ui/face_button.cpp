// SPDX-License-Identifier: MIT
#include "face_button.h"

#include "window_design.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace quillow {

namespace {

// The classic three-dimensional edge, the same on every face colour.
const QColor EdgeHighlight(255, 255, 255);
const QColor EdgeLight(227, 227, 227);
const QColor EdgeShade(160, 160, 160);
const QColor EdgeShadow(64, 64, 64);

constexpr int EdgeWidth = 2;

}  // namespace

FaceButton::FaceButton(const QString& caption, const QColor& face, QWidget* parent) : QPushButton(caption, parent)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Button, face);
    colours.setColor(QPalette::Light, EdgeHighlight);
    colours.setColor(QPalette::Midlight, EdgeLight);
    colours.setColor(QPalette::Dark, EdgeShade);
    colours.setColor(QPalette::Shadow, EdgeShadow);
    // The highlight drawn below a greyed caption embosses it.
    colours.setColor(QPalette::Disabled, QPalette::ButtonText, design::GreyedCaption);
    setPalette(colours);
}

void FaceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool sunken = isDown();
    const QBrush face = palette().brush(QPalette::Button);
    qDrawWinButton(&painter, rect(), palette(), sunken, &face);

    // A pressed caption moves with the face, as it does on a real key.
    const QRect caption = rect().adjusted(EdgeWidth, EdgeWidth, -EdgeWidth, -EdgeWidth).translated(sunken, sunken);
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!isEnabled()) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(caption.translated(1, 1), flags, text());
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(caption, flags, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = caption.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace quillow
