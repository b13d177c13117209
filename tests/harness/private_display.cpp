// SPDX-License-Identifier: MIT
#include "private_display.h"

#include "run_command.h"

namespace quillow::harness {

PrivateDisplay::PrivateDisplay()
{
    // Xvfb writes the number of the display it found free on the given
    // descriptor once it accepts connections. Without -noreset it would
    // reset whenever its last client leaves, and turn away whoever
    // connects meanwhile.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
    if (!server_.waitForStarted(10000)) return;
    const QByteArray number = firstLine(server_);
    if (!number.isEmpty()) name_ = ":" + QString::fromLatin1(number);
}

PrivateDisplay::~PrivateDisplay()
{
    endProcess(server_);
}

QProcessEnvironment PrivateDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name_);
    return environment;
}

}  // namespace quillow::harness
