// SPDX-License-Identifier: MIT
#pragma once

// What the end-to-end suites share: an X server of their own, the real
// program started from a folder of its own, and the few screen probes that
// tell what the window shows.

#include "level_table.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillow::e2e {

using namespace std::chrono_literals;

// Where the window's controls are on the screen: the window opens with its
// client area at (71, 97) when no window manager moves it.
namespace at {
inline constexpr QPoint client(71, 97);
inline constexpr QPoint leftPane = client + QPoint(2, 2);  // the drawing area, inside the 2-px border
inline constexpr QPoint rightPane = client + QPoint(464 + 2, 2);
inline constexpr QPoint nameBox = client + QPoint(344 + 96, 464 + 16);
inline constexpr QPoint nextButton = client + QPoint(560 + 68, 464 + 16);
inline constexpr QPoint hintButton = client + QPoint(560 + 68, 504 + 16);
inline constexpr QPoint restartButton = client + QPoint(560 + 68, 544 + 16);
inline constexpr QRect nameBoxArea(client.x() + 344, client.y() + 464, 193, 33);
inline constexpr QRect nextButtonArea(client.x() + 560, client.y() + 464, 137, 33);
}  // namespace at

// Polls until the condition holds. The deadline only guards against a hang;
// on a loaded machine a slow pass is still a pass.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 20s);

// Runs a command to its end and returns its standard output; nullopt when it
// failed to start, timed out or exited with an error.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& environment, std::chrono::milliseconds deadline = 20s);

// An Xvfb of the suite's own: the pointer, the keyboard focus and the
// clipboard belong to this test alone, so tests may run side by side.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool started() const { return !name_.isEmpty(); }
    // The calling process's environment with DISPLAY naming this server.
    QProcessEnvironment environment() const;

    void click(QPoint where) const;
    // One xdotool run, so the presses reach the server back to back.
    void clickAll(const std::vector<QPoint>& places) const;
    void keys(const QStringList& keys) const;
    QImage screen() const;
    // Visible top-level windows whose title matches the pattern exactly.
    QStringList windows(const QString& titlePattern) const;

    // Asks a window to close as a window manager's close button does.
    bool closeWindow(const QString& id) const;

    // Owns the clipboard with these bytes until the next call or the end of
    // the display; served by xclip, which Qt reads as UTF-8 text.
    bool setClipboard(const QByteArray& bytes);

private:
    QProcess server_;
    QString name_;
    std::unique_ptr<QProcess> clipboardOwner_;
    std::unique_ptr<QTemporaryDir> clipboardFolder_;
};

// A session bus of the test's own, as a desktop session gives every program.
// Without one, libdbus has dbus-launch (from dbus-x11) start a daemon that
// outlives the program, and a tracer following the program's children waits
// for that daemon too. Ending the bus ends what it started on request, such
// as the accessibility bus launcher.
class PrivateSessionBus {
public:
    // Services the bus starts on request get this environment.
    explicit PrivateSessionBus(const QProcessEnvironment& environment);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool started() const { return !address_.isEmpty(); }
    // DBUS_SESSION_BUS_ADDRESS for the programs that should use it.
    const QString& address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

// A folder of the test's own holding a copy of the program and, beside it,
// the picture folder the case needs. The copy is a real file: the program
// finds its pictures beside /proc/self/exe, which a symlink would resolve
// back to the build.
class PlayFolder {
public:
    explicit PlayFolder(const std::filesystem::path& program);

    bool ready() const { return ready_; }
    const std::filesystem::path& program() const { return program_; }
    std::filesystem::path photos() const { return program_.parent_path() / "photos"; }
    std::filesystem::path file(std::string_view utf8Name) const;

    // Hard links to every file of the given folder (copies across devices).
    void fillFrom(const std::filesystem::path& goodPhotos) const;
    void remove(std::string_view utf8Name) const;
    // Replaces a file: the old one is unlinked first, so a hard-linked
    // original in the build is never written through.
    void write(std::string_view utf8Name, const QByteArray& bytes) const;

private:
    QTemporaryDir directory_;
    std::filesystem::path program_;
    bool ready_ = false;
};

// The real program, started on a display with the given sound server, and
// what a test can see of it from outside.
class GameProcess {
public:
    struct Options {
        QString soundServer{};  // PULSE_SERVER; empty leaves the environment's
        QString sessionBus{};   // DBUS_SESSION_BUS_ADDRESS; empty leaves the environment's
        // When set, the program runs under strace with these arguments put
        // before it, writing the trace to traceFile.
        QStringList straceArguments{};
        std::filesystem::path traceFile{};
        // Extra variables, e.g. a fresh HOME.
        QProcessEnvironment extra{};
    };

    GameProcess(const PrivateDisplay& display, const std::filesystem::path& program, Options options);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the program and waits until its window is on the screen.
    bool start();
    // Asks the system, not a cached state: the suite runs no event loop
    // that would tell QProcess of the program's end.
    bool running();
    // Ends the program as a session ending would, and waits for it (and a
    // tracer around it) to go.
    void stop();
    // Asks the window to close once, as a player's click on the close box
    // does, and waits for the program to end; true when it ended by itself
    // with status 0.
    bool close();
    // The program's own process, also when a tracer started it.
    qint64 pid() const;
    // Whatever the program wrote to its standard output and error so far.
    // They go to this file beside the program, never to a pipe that nobody
    // drains while the suite polls the screen: a full pipe would stop the
    // program on its next warning.
    std::filesystem::path outputFile() const { return program_.parent_path() / "output.log"; }
    QByteArray output() const;

    // Visible windows titled as the game's other than its main window: the
    // message boxes it shows.
    QStringList messageBoxes() const;

    // The CPU time the program used, in clock ticks, all threads together.
    std::optional<long long> cpuTicks() const;

private:
    const PrivateDisplay& display_;
    std::filesystem::path program_;
    Options options_;
    QProcess process_;
    QString window_;
};

// Whether the pane whose drawing area starts at `pane` shows the picture,
// judged inside the frame the pane paints over it.
bool shows(const QImage& screenshot, QPoint pane, const QImage& picture);
// The Next button's caption is drawn dark when it is enabled and greyed when not.
bool nextEnabled(const QImage& screenshot);

// A point in the right pane inside the level's target square (the visible
// part of it), and one well away from it.
QPoint hitPoint(const Level& level);
QPoint missPoint(const Level& level);

}  // namespace quillow::e2e
