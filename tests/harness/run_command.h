// SPDX-License-Identifier: MIT
#pragma once

#include "wait_until.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace quillow::harness {

// Runs a command to its end and returns its standard output; nullopt when it
// failed to start, timed out or exited with an error.
std::optional<QByteArray> runCommand(const QString& program, const QStringList& arguments,
                                     const QProcessEnvironment& environment, std::chrono::milliseconds deadline = 20s);

// The first line a program just started prints on its standard output, as
// servers tell where they can be reached once they accept connections;
// empty when the program ended or the deadline passed first.
QByteArray firstLine(QProcess& process, std::chrono::milliseconds deadline = 20s);

// Asks a started process to end, and kills it when it has not ended within
// the grace time; returns once it is gone.
void endProcess(QProcess& process, std::chrono::milliseconds grace = 5s);

}  // namespace quillow::harness
