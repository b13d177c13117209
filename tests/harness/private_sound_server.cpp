// SPDX-License-Identifier: MIT
#include "private_sound_server.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quillow::harness {

namespace {

// A successful connect shows that the daemon is listening on the socket. The descriptor is closed
// at once either way.
bool accepts(const std::filesystem::path& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    // copy writes no terminator. The zero-initialised address supplies it, and the size limit
    // keeps the last byte of sun_path for it.
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

PrivateSoundServer::PrivateSoundServer()
{
    std::string folder = (std::filesystem::temp_directory_path() / "quillow-pulse-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why folder is a modifiable string. Failing
    // here throws out of the constructor.
    if (!::mkdtemp(folder.data())) throw std::runtime_error("cannot make a folder for the sound server");
    folder_ = folder;
    std::filesystem::create_directory(folder_ / "runtime");

    const std::string sinkArgument = std::string("--load=module-null-sink sink_name=") + SinkName;
    const std::string socketArgument =
        "--load=module-native-protocol-unix auth-anonymous=1 socket=" + (folder_ / "native").string();
    const std::string log = (folder_ / "log").string();
    // The child only redirects its output to the log, adjusts its environment and execs. If
    // pulseaudio cannot be run, it leaves with _exit(127), running none of the copied objects'
    // destructors.
    pid_ = ::fork();
    if (pid_ == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::setenv("HOME", folder_.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (folder_ / "runtime").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        // Neither the session bus nor the X server of whoever started it:
        // the daemon would register there and outlive its folder.
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::unsetenv("DISPLAY");
        ::execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                 sinkArgument.c_str(), socketArgument.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Polls every 50 ms, up to 200 times (about 10 seconds), and stops at the first accepted
    // connection. started_ stays false if the daemon never listens.
    for (int attempt = 0; attempt < 200 && !started_; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        started_ = accepts(folder_ / "native");
    }
}

PrivateSoundServer::~PrivateSoundServer()
{
    kill();
    std::error_code ignored;
    // Errors are swallowed so that the destructor never throws, even when the folder is partly
    // gone.
    std::filesystem::remove_all(folder_, ignored);
}

void PrivateSoundServer::kill()
{
    // pid_ is -1 before the fork, after a failed fork and after an earlier kill, so kill() may be
    // called again. The waitpid reaps the child so no zombie remains.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace quillow::harness
