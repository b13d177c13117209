// SPDX-License-Identifier: MIT
#include "pointer_readout.h"

#include <QLineEdit>

namespace quillow {

QString coordinateText(float value)
{
    // Single precision carries about 7 digits; more would show the binary
    // rounding (0.1f as 0.100000001).
    // A negative zero would show its sign.
    return QString::number(value == 0.0f ? 0.0 : static_cast<double>(value), 'g', 7);
}

void showPointer(QLineEdit& xBox, QLineEdit& yBox, float x, float y)
{
    xBox.setText(QString());
    yBox.setText(QString());
    xBox.setText(QStringLiteral("X=") + coordinateText(x));
    yBox.setText(QStringLiteral("Y=") + coordinateText(y));
}

}  // namespace quillow
