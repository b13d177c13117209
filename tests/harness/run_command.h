// SPDX-License-Identifier: MIT
#pragma once

#include "wait_until.h"

#include <QByteArray>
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

}  // namespace quillow::harness
