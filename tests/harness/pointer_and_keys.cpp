// SPDX-License-Identifier: MIT
#include "pointer_and_keys.h"

#include "run_command.h"

namespace quillow::harness {

void click(const PrivateDisplay& display, QPoint where)
{
    // A single point goes through clickAll, so one click is one xdotool run, the same as a batch
    // of clicks.
    clickAll(display, {where});
}

void clickAll(const PrivateDisplay& display, const std::vector<QPoint>& places)
{
    QStringList arguments;
    for (const QPoint& place : places) {
        // Each place adds a move followed by a press of button 1, and xdotool runs them in order:
        // two places give mousemove x1 y1 click 1 mousemove x2 y2 click 1.
        arguments << "mousemove" << QString::number(place.x()) << QString::number(place.y()) << "click" << "1";
    }
    runCommand("xdotool", arguments, display.environment());
}

void pressKeys(const PrivateDisplay& display, const QStringList& keys)
{
    runCommand("xdotool", QStringList{"key", "--clearmodifiers"} + keys, display.environment());
}

void pressKeysIn(const PrivateDisplay& display, const QString& window, const QStringList& keys)
{
    // --sync makes xdotool wait until the window holds the focus before the key command runs, so
    // the keys do not reach whatever held the focus before.
    runCommand("xdotool", QStringList{"windowfocus", "--sync", window, "key"} + keys, display.environment());
}

}  // namespace quillow::harness
