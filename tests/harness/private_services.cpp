// SPDX-License-Identifier: MIT
#include "private_services.h"

#include <QFile>

namespace quillow::harness {

PrivateServices::PrivateServices(Which which)
{
    // Only its owner may use a runtime folder; programs refuse others.
    QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // SoundOnly leaves display_ and bus_ empty. display() must not be called then, and problem()
    // and environment() skip both.
    if (which == Which::SoundOnly) return;
    display_.emplace();
    // The bus gets the display's environment plus the sound server and runtime folder, so services
    // it starts on request find all three. This is why the bus is built after the display.
    QProcessEnvironment forTheBus = display_->environment();
    forTheBus.insert("PULSE_SERVER", QString::fromStdString(sound_.address()));
    forTheBus.insert("XDG_RUNTIME_DIR", runtimeFolder());
    bus_.emplace(forTheBus);
}

QString PrivateServices::problem() const
{
    // The checks follow the order the services start in, so the message names the first one that
    // failed.
    if (!runtime_.isValid()) return "cannot make a runtime folder";
    if (display_ && !display_->started()) return "Xvfb did not start";
    if (!sound_.started()) return "the private sound server did not start";
    if (bus_ && !bus_->started()) return "the private session bus did not start";
    return {};
}

QProcessEnvironment PrivateServices::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder());
    environment.insert("PULSE_SERVER", QString::fromStdString(sound_.address()));
    // DISPLAY and DBUS_SESSION_BUS_ADDRESS are set only when those services exist. With SoundOnly,
    // the caller's own values pass through unchanged.
    if (display_) environment.insert("DISPLAY", display_->name());
    if (bus_) environment.insert("DBUS_SESSION_BUS_ADDRESS", bus_->address());
    return environment;
}

}  // namespace quillow::harness
