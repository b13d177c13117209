// SPDX-License-Identifier: MIT
#pragma once

#include "private_display.h"
#include "private_session_bus.h"
#include "private_sound_server.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace quillow::harness {

// What a desktop gives the program, each of its own: an X server, a sound
// server with a null sink, a session bus and a runtime folder. They stop,
// in the reverse order, when this object goes.
class PrivateServices {
public:
    enum class Which { All, SoundOnly };

    explicit PrivateServices(Which which = Which::All);
    PrivateServices(const PrivateServices&) = delete;
    PrivateServices& operator=(const PrivateServices&) = delete;

    // What did not start, for a message; empty when everything did.
    QString problem() const;

    // Only those asked for exist.
    PrivateDisplay& display() { return *display_; }
    const PrivateDisplay& display() const { return *display_; }
    PrivateSoundServer& sound() { return sound_; }
    const PrivateSoundServer& sound() const { return sound_; }
    // XDG_RUNTIME_DIR for the programs that should use it.
    QString runtimeFolder() const { return runtime_.path(); }

    // The calling process's environment with DISPLAY, PULSE_SERVER,
    // DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR naming these services.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir runtime_;
    std::optional<PrivateDisplay> display_;
    PrivateSoundServer sound_;
    std::optional<PrivateSessionBus> bus_;  // after the display: it hands the display to what it starts
};

}  // namespace quillow::harness
