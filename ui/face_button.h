// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace quillow {

// A push button drawn in its own face colour under a classic raised edge,
// sunken while pressed, caption centred and embossed grey when disabled.
// The toolkit's styles shade a coloured button into a gradient of lighter
// tints, so the colour the window asks for would show nowhere on the face.
class FaceButton : public QPushButton {
    Q_OBJECT
public:
    FaceButton(const QString& caption, const QColor& face, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillow
