// SPDX-License-Identifier: MIT
#include "run_command.h"

namespace quillow::harness {

std::optional<QByteArray> runCommand(const QString& program, const QStringList& arguments,
                                     const QProcessEnvironment& environment, std::chrono::milliseconds deadline)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    // The deadline applies once to starting and again to finishing, so a run may take up to twice
    // the deadline.
    if (!process.waitForStarted(static_cast<int>(deadline.count()))) return std::nullopt;
    if (!process.waitForFinished(static_cast<int>(deadline.count()))) {
        // A command past its deadline is killed and reaped, allowing up to 5 s more, before
        // nullopt is returned.
        process.kill();
        process.waitForFinished(5000);
        return std::nullopt;
    }
    // A crash and a nonzero exit code both give nullopt. Standard error is never returned.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
    return process.readAllStandardOutput();
}

QByteArray firstLine(QProcess& process, std::chrono::milliseconds deadline)
{
    QByteArray line;
    // Each round waits up to 100 ms for output and appends it. The round ends the wait on a
    // newline or once the process no longer runs.
    waitUntil(
        [&] {
            process.waitForReadyRead(100);
            line += process.readAllStandardOutput();
            return line.contains('\n') || process.state() != QProcess::Running;
        },
        deadline);
    // A line counts only while the process still runs, so a server that printed and then exited
    // gives empty. For example, "3\n" gives "3".
    if (!line.contains('\n') || process.state() != QProcess::Running) return {};
    return line.left(line.indexOf('\n')).trimmed();
}

void endProcess(QProcess& process, std::chrono::milliseconds grace)
{
    if (process.state() == QProcess::NotRunning) return;
    // terminate asks politely first, so the process may shut down its own way within the grace
    // time. kill follows only when that time runs out.
    process.terminate();
    if (!process.waitForFinished(static_cast<int>(grace.count()))) {
        process.kill();
        process.waitForFinished(5000);
    }
}

}  // namespace quillow::harness
