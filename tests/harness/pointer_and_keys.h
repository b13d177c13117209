// SPDX-License-Identifier: MIT
#pragma once

#include "private_display.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

namespace quillow::harness {

// What a player does with the mouse and the keyboard, sent through xdotool.
void click(const PrivateDisplay& display, QPoint where);
// One xdotool run, so the presses reach the server back to back.
void clickAll(const PrivateDisplay& display, const std::vector<QPoint>& places);
void pressKeys(const PrivateDisplay& display, const QStringList& keys);
// Gives the window the keyboard focus, then presses the keys.
void pressKeysIn(const PrivateDisplay& display, const QString& window, const QStringList& keys);

}  // namespace quillow::harness
