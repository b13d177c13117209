// SPDX-License-Identifier: MIT
#include "private_session_bus.h"

#include "run_command.h"

namespace quillow::harness {

PrivateSessionBus::PrivateSessionBus(const QProcessEnvironment& environment)
{
    QProcessEnvironment own = environment;
    // The caller's bus address is dropped so that nothing the daemon inherits points at the
    // caller's own bus.
    own.remove("DBUS_SESSION_BUS_ADDRESS");
    daemon_.setProcessEnvironment(own);
    daemon_.setProcessChannelMode(QProcess::SeparateChannels);
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    // The daemon prints its address once it accepts connections.
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    if (!daemon_.waitForStarted(10000)) return;
    // started() stays false if the daemon failed to start, ended early or printed no address line
    // in time, since address_ is then empty.
    address_ = QString::fromUtf8(firstLine(daemon_));
}

PrivateSessionBus::~PrivateSessionBus()
{
    endProcess(daemon_);
}

}  // namespace quillow::harness
