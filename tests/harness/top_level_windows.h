// SPDX-License-Identifier: MIT
#pragma once

#include "private_display.h"

#include <QString>
#include <QStringList>

namespace quillow::harness {

// The visible top-level windows with exactly this title, by their X ids.
QStringList windowsTitled(const PrivateDisplay& display, const QString& title);

// Asks a window to close as a window manager's close button does; true once
// the server has taken the request.
bool askToClose(const PrivateDisplay& display, const QString& window);

}  // namespace quillow::harness
