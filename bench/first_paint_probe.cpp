// SPDX-License-Identifier: MIT
// Starts a program under the X server named by DISPLAY and watches the
// screen from outside, as a player would: when its window (found by title)
// is mapped, and when its pixels are on the screen. Then, after a settle
// time, reads its peak and resident memory from /proc and ends it.
//
// "Painted" means that most of the window's rectangle no longer shows what
// the screen showed there before the program started; both the game and
// its floor paint their whole window in one flush, so the first capture
// that differs is the painted window. Captures are taken from the root
// window every few milliseconds, far finer than ImageMagick's import could
// (about 100 ms a capture here), and cheap next to a program's start-up.
//
// With --marks FILE the program is told to write its start-up marks there,
// timed from the moment it was started (QUILLOW_STARTUP_EPOCH_NS). The
// sound server's events are followed meanwhile: music_ms is when the first
// stream of sound appeared on it (the program's music), -1 if none did
// before the program was ended.
//
// Prints one line: mapped_ms painted_ms hwm_kb rss_kb captures cpu_ms
// music_ms, cpu_ms being the CPU time the program had used when it was
// seen painted.

#include "proc_reader.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Rect {
    int x, y, width, height;
};

class Screen {
public:
    Screen()
    {
        // An X server whose last client has just left resets itself, and
        // turns away whoever knocks meanwhile; knock again.
        connection_ = xcb_connect(nullptr, nullptr);
        for (int attempt = 0; attempt < 50 && xcb_connection_has_error(connection_); ++attempt) {
            xcb_disconnect(connection_);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            connection_ = xcb_connect(nullptr, nullptr);
        }
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "cannot reach the X server named by DISPLAY\n");
            std::exit(1);
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        width_ = screen->width_in_pixels;
        height_ = screen->height_in_pixels;
        utf8String_ = atom("UTF8_STRING");
        netWmName_ = atom("_NET_WM_NAME");
    }
    ~Screen() { xcb_disconnect(connection_); }

    int width() const { return width_; }
    int height() const { return height_; }

    // The pixels of a rectangle of the screen, as the server holds them.
    std::vector<std::uint8_t> capture(const Rect& r)
    {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(r.x),
                          static_cast<std::int16_t>(r.y), static_cast<std::uint16_t>(r.width),
                          static_cast<std::uint16_t>(r.height), ~0u),
            nullptr);
        std::vector<std::uint8_t> pixels;
        if (reply) {
            const std::uint8_t* data = xcb_get_image_data(reply);
            pixels.assign(data, data + xcb_get_image_data_length(reply));
            std::free(reply);
        }
        return pixels;
    }

    // A viewable top-level window with exactly this title, and where it is.
    std::optional<Rect> findWindow(const std::string& title)
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (!tree) return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        std::vector<xcb_get_window_attributes_cookie_t> attributes(count);
        std::vector<xcb_get_property_cookie_t> names(count);
        std::vector<xcb_get_geometry_cookie_t> geometries(count);
        for (int i = 0; i < count; ++i) {
            attributes[i] = xcb_get_window_attributes(connection_, children[i]);
            names[i] = xcb_get_property(connection_, 0, children[i], netWmName_, utf8String_, 0, 1024);
            geometries[i] = xcb_get_geometry(connection_, children[i]);
        }
        std::optional<Rect> found;
        for (int i = 0; i < count; ++i) {
            xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(connection_, attributes[i], nullptr);
            xcb_get_property_reply_t* n = xcb_get_property_reply(connection_, names[i], nullptr);
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection_, geometries[i], nullptr);
            if (a && n && g && !found && a->map_state == XCB_MAP_STATE_VIEWABLE) {
                const std::string name(static_cast<const char*>(xcb_get_property_value(n)),
                                       static_cast<std::size_t>(xcb_get_property_value_length(n)));
                if (name == title) found = Rect{g->x, g->y, g->width, g->height};
            }
            std::free(a);
            std::free(n);
            std::free(g);
        }
        std::free(tree);
        return found;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    int width_, height_;
    xcb_atom_t utf8String_, netWmName_;
};

void savePpm(const std::string& file, const std::vector<std::uint8_t>& bgrx, const Rect& r)
{
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << r.width << ' ' << r.height << "\n255\n";
    for (std::size_t i = 0; i + 3 < bgrx.size(); i += 4) out << bgrx[i + 2] << bgrx[i + 1] << bgrx[i];
}

// Follows the sound server's events with pactl from before the program
// starts: the time the first new stream of sound appears.
class StreamWatch {
public:
    StreamWatch()
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // It says goodbye on stderr when it is ended.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        char* arguments[] = {const_cast<char*>("pactl"), const_cast<char*>("subscribe"), nullptr};
        const bool started = posix_spawnp(&pid_, "pactl", &actions, nullptr, arguments, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (!started) {
            close(fds[0]);
            pid_ = 0;
            return;
        }
        reader_ = std::thread([this, fd = fds[0]] {
            std::FILE* events = fdopen(fd, "r");
            char line[256];
            while (events != nullptr && std::fgets(line, sizeof line, events) != nullptr) {
                if (!seen_ && std::strstr(line, "'new' on sink-input") != nullptr) {
                    firstAt_ = Clock::now();
                    seen_ = true;
                }
            }
            if (events != nullptr) std::fclose(events);
        });
        // pactl has connected once it is waiting for events; a stream made
        // before that would be missed.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    ~StreamWatch()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (reader_.joinable()) reader_.join();
    }
    // Milliseconds from `start` to the first new stream; -1 when none came.
    double firstMsAfter(Clock::time_point start) const
    {
        return seen_ ? std::chrono::duration<double, std::milli>(firstAt_ - start).count() : -1;
    }

private:
    pid_t pid_ = 0;
    std::thread reader_;
    Clock::time_point firstAt_;
    std::atomic<bool> seen_{false};
};

int usage()
{
    std::fprintf(stderr,
                 "usage: quillow_first_paint --title TITLE [--hold SECONDS] [--timeout SECONDS] [--save FILE.ppm]"
                 " [--marks FILE]"
                 " -- PROGRAM [ARGUMENTS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string title, save, marks;
    double hold = 2, timeout = 20;
    int programAt = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            programAt = i + 1;
            break;
        }
        if (i + 1 >= argc) return usage();
        if (option == "--title") title = argv[++i];
        else if (option == "--hold") hold = std::atof(argv[++i]);
        else if (option == "--timeout") timeout = std::atof(argv[++i]);
        else if (option == "--save") save = argv[++i];
        else if (option == "--marks") marks = argv[++i];
        else return usage();
    }
    if (title.empty() || programAt == 0 || programAt >= argc) return usage();

    Screen screen;
    if (screen.findWindow(title)) {
        std::fprintf(stderr, "a window titled \"%s\" is already open\n", title.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> before = screen.capture({0, 0, screen.width(), screen.height()});

    std::vector<std::string> settings;
    for (char** variable = environ; *variable != nullptr; ++variable) settings.emplace_back(*variable);
    if (!marks.empty()) settings.push_back("QUILLOW_STARTUP_MARKS=" + marks);
    const std::size_t epochAt = settings.size();
    settings.emplace_back();

    std::optional<StreamWatch> streams;
    streams.emplace();
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    settings[epochAt] = "QUILLOW_STARTUP_EPOCH_NS=" +
                        std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count());
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);
    if (posix_spawnp(&pid, argv[programAt], nullptr, nullptr, argv + programAt, environment.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[programAt]);
        return 1;
    }

    double mappedMs = -1, paintedMs = -1, paintedCpuMs = -1;
    int captures = 0;
    std::optional<Rect> window;
    int status = 0;
    bool exited = false;
    while (msSince(start) < timeout * 1000) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        if (!window) {
            window = screen.findWindow(title);
            if (window) mappedMs = msSince(start);
        }
        if (window) {
            const Rect r = *window;
            const std::vector<std::uint8_t> now = screen.capture(r);
            const double capturedMs = msSince(start);
            ++captures;
            std::size_t changed = 0;
            const std::size_t stride = static_cast<std::size_t>(screen.width()) * 4;
            for (int y = 0; y < r.height && !now.empty(); ++y) {
                const std::uint8_t* was = before.data() + (r.y + y) * stride + static_cast<std::size_t>(r.x) * 4;
                const std::uint8_t* is = now.data() + static_cast<std::size_t>(y) * r.width * 4;
                for (int x = 0; x < r.width; ++x) changed += std::memcmp(was + 4 * x, is + 4 * x, 3) != 0;
            }
            if (changed >= static_cast<std::size_t>(0.9 * r.width * r.height)) {
                paintedMs = capturedMs;
                paintedCpuMs = quillow::harness::cpuMilliseconds(pid);
                if (!save.empty()) savePpm(save, now, r);
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(window ? 4 : 2));
    }

    long hwm = -1, rss = -1;
    if (!exited && paintedMs >= 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(hold));
        hwm = quillow::harness::statusKb(pid, "VmHWM").value_or(-1);
        rss = quillow::harness::statusKb(pid, "VmRSS").value_or(-1);
    }
    if (!exited) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 300 && waitpid(pid, &status, WNOHANG) != pid; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (i == 299) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        }
    }
    const double musicMs = streams->firstMsAfter(start);
    streams.reset();
    if (paintedMs < 0) {
        std::fprintf(stderr, "%s: no painted window titled \"%s\" within %.0f s%s\n", argv[programAt], title.c_str(),
                     timeout, exited ? " (the program ended)" : "");
        return 1;
    }
    std::printf("%.1f %.1f %ld %ld %d %.1f %.1f\n", mappedMs, paintedMs, hwm, rss, captures, paintedCpuMs, musicMs);
    return 0;
}
