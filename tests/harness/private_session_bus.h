// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace quillow::harness {

// A session bus of its own, as a desktop session gives every program.
// Without one, libdbus has dbus-launch (from dbus-x11) start a daemon that
// outlives the program, and a tracer following the program's children waits
// for that daemon too. Ending the bus ends what it started on request, such
// as the accessibility bus launcher.
class PrivateSessionBus {
public:
    // Services the bus starts on request get this environment.
    explicit PrivateSessionBus(const QProcessEnvironment& environment);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool started() const { return !address_.isEmpty(); }
    // DBUS_SESSION_BUS_ADDRESS for the programs that should use it.
    const QString& address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

}  // namespace quillow::harness
