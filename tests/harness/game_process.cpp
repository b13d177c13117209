// SPDX-License-Identifier: MIT
#include "game_process.h"

#include "proc_reader.h"
#include "run_command.h"
#include "top_level_windows.h"
#include "wait_until.h"
#include "window_design.h"

#include <QFile>

#include <csignal>

namespace quillow::harness {

GameProcess::GameProcess(const PrivateDisplay& display, const std::filesystem::path& program, Options options)
    : display_(display), program_(program), options_(std::move(options))
{
}

GameProcess::~GameProcess()
{
    stop();
}

bool GameProcess::running()
{
    // A zero wait lets QProcess notice a child that has already ended even when no event loop
    // runs, so the state read next is current.
    process_.waitForFinished(0);
    return process_.state() == QProcess::Running;
}

qint64 GameProcess::pid() const
{
    // Under strace the started process is the tracer, and the program is taken as its first child;
    // with no tracer, or before a start, the started id is returned as it is.
    const qint64 started = process_.processId();
    if (options_.straceArguments.isEmpty() || started <= 0) return started;
    return firstChild(static_cast<pid_t>(started)).value_or(0);
}

void GameProcess::stop()
{
    // A program never started or already ended needs no stopping.
    if (process_.state() == QProcess::NotRunning) return;
    // A tracer sent SIGTERM detaches and leaves the program running; the
    // program itself is ended, and the tracer follows it.
    if (!options_.straceArguments.isEmpty()) {
        if (const qint64 program = pid(); program > 0) ::kill(static_cast<pid_t>(program), SIGTERM);
        // If the tracer has not gone within 10 seconds, it is ended like an untraced program
        // below.
        if (process_.waitForFinished(10000)) return;
    }
    endProcess(process_, 10s);
}

bool GameProcess::start()
{
    QProcessEnvironment environment = display_.environment();
    // A name set in extra replaces the display's value for it.
    for (const QString& name : options_.extra.keys()) environment.insert(name, options_.extra.value(name));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Standard error is merged into standard output, so both land in the one log file.
    process_.setStandardOutputFile(QString::fromStdString(outputFile().string()));
    // The program's folder is its working directory.
    process_.setWorkingDirectory(QString::fromStdString(program_.parent_path().string()));
    const QString program = QString::fromStdString(program_.string());
    // A tracer follows the program it starts, not a launcher's children.
    if (!options_.launcher.isEmpty() && !options_.straceArguments.isEmpty()) return false;
    if (!options_.launcher.isEmpty()) {
        // The launcher's first word is the command, its other words come next and the program's
        // path goes last: {"wine"} runs wine /path/quillow.exe.
        process_.start(options_.launcher.front(), options_.launcher.sliced(1) << program);
    } else if (options_.straceArguments.isEmpty()) {
        process_.start(program, {});
    } else {
        // The given strace arguments come first, then -o and the trace file, then -- so the
        // program's path is never read as an option.
        process_.start("strace", options_.straceArguments
                                     + QStringList{"-o", QString::fromStdString(options_.traceFile.string()), "--",
                                                   program});
    }
    if (!process_.waitForStarted(10000)) return false;
    // Polls for up to 60 seconds for a window with the game's title, and stops early if the
    // program ends first; the first window found is kept as the main one.
    const bool shown = waitUntil(
        [&] {
            const QStringList found = windowsTitled(display_, design::Title);
            if (!found.isEmpty()) window_ = found.front();
            return !found.isEmpty() || !running();
        },
        60s);
    // Succeeds only if a window was seen and the program still runs.
    return shown && running() && !window_.isEmpty();
}

QByteArray GameProcess::output() const
{
    QFile log(QString::fromStdString(outputFile().string()));
    // An unopenable log, as before any start, gives empty bytes.
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

QStringList GameProcess::messageBoxes() const
{
    QStringList found = windowsTitled(display_, design::Title);
    // Every other window with the game's title counts as a message box.
    found.removeAll(window_);
    return found;
}

bool GameProcess::close()
{
    // One request, as one click on the close box: a player never has to ask twice.
    if (!askToClose(display_, window_)) return false;
    // A crash, a signal or a nonzero status within the 20 seconds counts as failure, as does not
    // ending at all.
    return process_.waitForFinished(20000) && process_.exitStatus() == QProcess::NormalExit
           && process_.exitCode() == 0;
}

}  // namespace quillow::harness
