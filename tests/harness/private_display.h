// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace quillow::harness {

// An Xvfb of its own, on the first free display: the pointer, the keyboard
// focus and the clipboard belong to whoever started it, so tests may run
// side by side.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool started() const { return !name_.isEmpty(); }
    // DISPLAY for the programs that should use it, e.g. ":3".
    const QString& name() const { return name_; }
    // The calling process's environment with DISPLAY naming this server.
    QProcessEnvironment environment() const;

private:
    QProcess server_;
    QString name_;
};

}  // namespace quillow::harness
