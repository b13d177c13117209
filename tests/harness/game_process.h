// SPDX-License-Identifier: MIT
#pragma once

#include "private_display.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

namespace quillow::harness {

// The real program, started on a display, found there by its window's
// title, and what a test can see of it from outside.
class GameProcess {
public:
    struct Options {
        // When set, the program runs under strace with these arguments put
        // before it, writing the trace to traceFile.
        QStringList straceArguments{};
        std::filesystem::path traceFile{};
        // Variables over the display's environment: the other services, a
        // fresh HOME.
        QProcessEnvironment extra{};
        // The command that runs the program, its path put last: wine for a
        // program built for Windows. It becomes the program's process. Not
        // with strace.
        QStringList launcher{};
    };

    GameProcess(const PrivateDisplay& display, const std::filesystem::path& program, Options options);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the program and waits until its window is on the screen.
    bool start();
    // Asks the system, not a cached state: a test may run no event loop
    // that would tell QProcess of the program's end.
    bool running();
    // Ends the program as a session ending would, and waits for it (and a
    // tracer around it) to go.
    void stop();
    // Asks the window to close once, as a player's click on the close box
    // does, and waits for the program to end; true when it ended by itself
    // with status 0.
    bool close();
    // The program's own process, also when a tracer started it; 0 when
    // there is none.
    qint64 pid() const;
    // The main window's X id, once start() found it.
    const QString& window() const { return window_; }
    // Whatever the program wrote to its standard output and error so far.
    // They go to this file beside the program, never to a pipe that nobody
    // drains while a test polls the screen: a full pipe would stop the
    // program on its next warning.
    std::filesystem::path outputFile() const { return program_.parent_path() / "output.log"; }
    QByteArray output() const;

    // Visible windows titled as the game's other than its main window: the
    // message boxes it shows.
    QStringList messageBoxes() const;

private:
    const PrivateDisplay& display_;
    std::filesystem::path program_;
    Options options_;
    QProcess process_;
    QString window_;
};

}  // namespace quillow::harness
