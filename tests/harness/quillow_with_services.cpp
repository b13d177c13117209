// SPDX-License-Identifier: MIT
// Runs one command among services of its own, as a desktop would give them:
// an X server, a sound server with a null sink, a session bus and a runtime
// folder, named to the command by DISPLAY, PULSE_SERVER,
// DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR. The services stop when the
// command ends, or when this program is interrupted or terminated, and the
// command's exit status is this program's.
//
// usage: quillow-with-services [--sound-only] [--keep-sink-awake] -- COMMAND [ARGUMENTS...]
//   --sound-only       start only the sound server (and the runtime folder)
//   --keep-sink-awake  play a low-latency stream of silence throughout, as the
//                      game's music would, so that the null sink keeps its
//                      real pace instead of rendering in 2-second blocks

#include "keep_sink_awake.h"
#include "private_services.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace quillow::harness;

namespace {

volatile sig_atomic_t command = 0;
volatile sig_atomic_t stopSignal = 0;
volatile sig_atomic_t signalsSeen = 0;

// Passes the signal on to the command, which ends in its own way; a second
// one ends it at once.
void onStopSignal(int signal)
{
    stopSignal = signal;
    signalsSeen = signalsSeen + 1;
    if (command > 0) ::kill(static_cast<pid_t>(command), signalsSeen > 1 ? SIGKILL : signal);
}

int usage()
{
    std::fprintf(stderr, "usage: quillow-with-services [--sound-only] [--keep-sink-awake] -- COMMAND [ARGUMENTS...]\n");
    return 2;
}

// The environment as posix_spawn takes it.
struct Environment {
    explicit Environment(const QProcessEnvironment& environment)
    {
        for (const QString& entry : environment.toStringList()) entries.push_back(entry.toStdString());
        for (std::string& entry : entries) pointers.push_back(entry.data());
        pointers.push_back(nullptr);
    }
    std::vector<std::string> entries;
    std::vector<char*> pointers;
};

int statusOf(int waitStatus)
{
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    PrivateServices::Which which = PrivateServices::Which::All;
    bool keepSinkAwake = false;
    int commandAt = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            commandAt = i + 1;
            break;
        }
        if (option == "--sound-only") which = PrivateServices::Which::SoundOnly;
        else if (option == "--keep-sink-awake") keepSinkAwake = true;
        else return usage();
    }
    if (commandAt == 0 || commandAt >= argc) return usage();

    // Before anything starts, so that no interruption leaves a service behind.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);

    QCoreApplication application(argc, argv);  // for the services' QProcess
    PrivateServices services(which);
    if (const QString problem = services.problem(); !problem.isEmpty()) {
        std::fprintf(stderr, "quillow-with-services: %s\n", qPrintable(problem));
        return 125;
    }
    std::optional<KeepSinkAwake> awake;
    if (keepSinkAwake) {
        awake.emplace(services.sound().address());
        if (!awake->playing()) {
            std::fprintf(stderr, "quillow-with-services: the sound server took no stream to keep its sink awake\n");
            return 125;
        }
    }
    if (stopSignal != 0) return 128 + stopSignal;

    Environment environment(services.environment());
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[commandAt], nullptr, nullptr, argv + commandAt, environment.pointers.data());
    if (error != 0) {
        std::fprintf(stderr, "quillow-with-services: cannot run %s: %s\n", argv[commandAt], std::strerror(error));
        return error == ENOENT ? 127 : 126;
    }
    command = pid;
    // A signal that came while the command was being started found no
    // command to pass it on to.
    if (stopSignal != 0) ::kill(pid, stopSignal);
    int waitStatus = 0;
    while (::waitpid(pid, &waitStatus, 0) < 0) {
        if (errno != EINTR) return 1;
    }
    command = 0;
    return statusOf(waitStatus);
}
