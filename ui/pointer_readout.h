// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QLineEdit;

namespace quillow {

// A coordinate as the readout shows it: at most 7 significant digits, no
// decimal point for a whole number, no padding, a leading minus sign.
QString coordinateText(float value);

// Writes a pointer position into the two readout boxes, emptied first.
void showPointer(QLineEdit& xBox, QLineEdit& yBox, float x, float y);

}  // namespace quillow
