// SPDX-License-Identifier: MIT
#include "sound_fixtures.h"

#include <pulse/simple.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quillow::testing {

namespace {

bool accepts(const std::filesystem::path& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

PrivateSoundServer::PrivateSoundServer()
{
    std::string folder = (std::filesystem::temp_directory_path() / "quillow-pulse-XXXXXX").string();
    if (!::mkdtemp(folder.data())) throw std::runtime_error("cannot make a folder for the sound server");
    folder_ = folder;
    std::filesystem::create_directory(folder_ / "runtime");

    const std::string socketArgument = "module-native-protocol-unix auth-anonymous=1 socket=" + (folder_ / "native").string();
    const std::string log = (folder_ / "log").string();
    pid_ = ::fork();
    if (pid_ == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::setenv("HOME", folder_.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (folder_ / "runtime").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::unsetenv("DISPLAY");
        ::execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                 "--load=module-null-sink sink_name=quillow_null", ("--load=" + socketArgument).c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    for (int attempt = 0; attempt < 200 && !started_; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        started_ = accepts(folder_ / "native");
    }
}

PrivateSoundServer::~PrivateSoundServer()
{
    kill();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void PrivateSoundServer::kill()
{
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

KeepSinkAwake::KeepSinkAwake(const std::string& server)
{
    thread_ = std::thread([this, server] {
        const pa_sample_spec format{PA_SAMPLE_S16NE, 44100, 2};
        pa_buffer_attr buffering{static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(pa_usec_to_bytes(10000, &format)),
                                 static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1),
                                 static_cast<std::uint32_t>(-1)};
        int error = 0;
        pa_simple* stream = pa_simple_new(server.c_str(), "quillow-tests", PA_STREAM_PLAYBACK, nullptr, "keep awake",
                                          &format, nullptr, &buffering, &error);
        if (!stream) return;
        const std::vector<char> silence(pa_usec_to_bytes(5000, &format), 0);
        while (!stop_ && pa_simple_write(stream, silence.data(), silence.size(), &error) == 0) {
        }
        pa_simple_free(stream);
    });
    // Give the sink time to switch to the short latency.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

KeepSinkAwake::~KeepSinkAwake()
{
    stop_ = true;
    thread_.join();
}

void writeTone(const std::filesystem::path& file, double seconds, int format, int channels, int rate)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    const auto frames = static_cast<sf_count_t>(seconds * rate);
    const double fade = 0.01 * rate;
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        const double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - i) / fade});
        const auto value = static_cast<float>(0.2 * envelope * std::sin(2 * M_PI * 660.0 * i / rate));
        for (int c = 0; c < channels; ++c) samples[static_cast<std::size_t>(i * channels + c)] = value;
    }
    sf_writef_float(out, samples.data(), frames);
    sf_close(out);
}

}  // namespace quillow::testing
