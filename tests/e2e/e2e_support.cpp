// SPDX-License-Identifier: MIT
#include "e2e_support.h"

#include "picture_folder.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quillow::e2e {

// The condition is tried before the clock is checked, so one already true passes even with a zero
// deadline, and one more try always follows the sleep that crosses the deadline; polling is every
// 50 ms.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        QThread::msleep(50);
    }
}

// The same deadline is granted to starting and again to finishing, so a hung command can take
// about twice the deadline plus 5 s before nullopt.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& environment, std::chrono::milliseconds deadline)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(static_cast<int>(deadline.count()))) return std::nullopt;
    // On timeout the child is killed and waited for, so no process is left behind when the
    // QProcess goes out of scope.
    if (!process.waitForFinished(static_cast<int>(deadline.count()))) {
        process.kill();
        process.waitForFinished(5000);
        return std::nullopt;
    }
    // A crash or a nonzero exit gives nullopt, while a clean run with no output gives an empty
    // array, so callers can tell them apart.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
    return process.readAllStandardOutput();
}

// ---------------------------------------------------------------------------

PrivateDisplay::PrivateDisplay()
{
    // Xvfb writes the number of the display it found free on the given
    // descriptor once it accepts connections.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    // Only standard output is read; -displayfd 1 makes Xvfb write the display number there, and
    // -noreset keeps the server from resetting when its last client disconnects.
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
    // When Xvfb never starts, name_ stays empty and started() reports false.
    if (!server_.waitForStarted(10000)) return;
    QByteArray number;
    // Reads until a whole line has come or the server has exited, for at most waitUntil's default
    // 20 s.
    waitUntil([&] {
        server_.waitForReadyRead(100);
        number += server_.readAllStandardOutput();
        return number.contains('\n') || server_.state() != QProcess::Running;
    });
    number = number.trimmed();
    // Output "99\n" trims to "99" and gives ":99"; a server that died meanwhile leaves the name
    // empty even when a number came.
    if (!number.isEmpty() && server_.state() == QProcess::Running) name_ = ":" + QString::fromLatin1(number);
}

PrivateDisplay::~PrivateDisplay()
{
    // The clipboard's xclip, a client of this server, is ended before the server itself.
    if (clipboardOwner_) {
        clipboardOwner_->kill();
        clipboardOwner_->waitForFinished(5000);
    }
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

// Built afresh on each call from the current process environment.
QProcessEnvironment PrivateDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name_);
    return environment;
}

void PrivateDisplay::click(QPoint where) const
{
    clickAll({where});
}

// Each place adds "mousemove x y click 1", so two places make a single chained xdotool command;
// its result is not checked.
void PrivateDisplay::clickAll(const std::vector<QPoint>& places) const
{
    QStringList arguments;
    for (const QPoint& place : places) {
        arguments << "mousemove" << QString::number(place.x()) << QString::number(place.y()) << "click" << "1";
    }
    run("xdotool", arguments, environment());
}

void PrivateDisplay::keys(const QStringList& keys) const
{
    // --clearmodifiers keeps modifiers held elsewhere from changing the keys sent.
    run("xdotool", QStringList{"key", "--clearmodifiers"} + keys, environment());
}

QImage PrivateDisplay::screen() const
{
    // Uncompressed: a screenshot is taken many times a second while polling.
    const auto bytes = run("import", {"-silent", "-window", "root", "ppm:-"}, environment());
    // A failed capture gives a null image; the conversion puts every screenshot in RGB32 for the
    // pixel comparisons.
    if (!bytes) return {};
    return QImage::fromData(*bytes, "PPM").convertToFormat(QImage::Format_RGB32);
}

// run() would turn that exit code 1 into nullopt, so the output is read here whatever the exit
// status, one window id per line.
QStringList PrivateDisplay::windows(const QString& titlePattern) const
{
    // xdotool exits with 1 when nothing matches.
    QProcess search;
    search.setProcessEnvironment(environment());
    search.start("xdotool", {"search", "--onlyvisible", "--name", titlePattern});
    search.waitForFinished(20000);
    return QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

bool PrivateDisplay::closeWindow(const QString& id) const
{
    // An xcb connection that failed must still be disconnected to free it.
    xcb_connection_t* connection = xcb_connect(name_.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    // Interns with only_if_exists 0, so the atom is created if absent; no reply gives
    // XCB_ATOM_NONE.
    const auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    // xdotool prints ids in decimal; a string that does not parse gives window 0.
    message.window = id.toUInt();
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    // With an empty event mask and no propagation, the X server delivers the event to the client
    // that created the window.
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Sent only once the server has answered for it: a connection that hangs
    // up straight after a request may be closed before the server reads it,
    // and under load up to one request in two was lost that way.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char*>(&message)));
    const bool sent = error == nullptr;
    std::free(error);
    xcb_disconnect(connection);
    return sent;
}

// The previous xclip is ended first, so at most one of them owns the clipboard.
bool PrivateDisplay::setClipboard(const QByteArray& bytes)
{
    if (clipboardOwner_) {
        clipboardOwner_->kill();
        clipboardOwner_->waitForFinished(5000);
    }
    // xclip reads the text from a file; in the foreground (-quiet) it stays
    // this object's child and serves the clipboard until it is killed.
    clipboardFolder_ = std::make_unique<QTemporaryDir>();
    const QString file = clipboardFolder_->filePath("clipboard");
    QFile out(file);
    // At this point the old owner is already gone, so a failed write leaves the clipboard unowned.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return false;
    out.close();
    clipboardOwner_ = std::make_unique<QProcess>();
    clipboardOwner_->setProcessEnvironment(environment());
    clipboardOwner_->setStandardOutputFile(QProcess::nullDevice());
    clipboardOwner_->setStandardErrorFile(QProcess::nullDevice());
    clipboardOwner_->start("xclip", {"-quiet", "-selection", "clipboard", "-target", "UTF8_STRING", "-in", file});
    if (!clipboardOwner_->waitForStarted(10000)) return false;
    // Owned once another client can read it back.
    return waitUntil([&] {
        const auto text = run("xclip", {"-out", "-selection", "clipboard", "-target", "UTF8_STRING"}, environment());
        return text && *text == bytes;
    });
}

// ---------------------------------------------------------------------------

PrivateSessionBus::PrivateSessionBus(const QProcessEnvironment& environment)
{
    // The daemon and the services it starts must not see an outer session bus address.
    QProcessEnvironment own = environment;
    own.remove("DBUS_SESSION_BUS_ADDRESS");
    daemon_.setProcessEnvironment(own);
    daemon_.setProcessChannelMode(QProcess::SeparateChannels);
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    // The daemon prints its address once it accepts connections.
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    if (!daemon_.waitForStarted(10000)) return;
    QByteArray line;
    waitUntil([&] {
        daemon_.waitForReadyRead(100);
        line += daemon_.readAllStandardOutput();
        return line.contains('\n') || daemon_.state() != QProcess::Running;
    });
    // The address is kept only when a full line came and the daemon still runs.
    if (line.contains('\n') && daemon_.state() == QProcess::Running) address_ = QString::fromUtf8(line.trimmed());
}

PrivateSessionBus::~PrivateSessionBus()
{
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

// ---------------------------------------------------------------------------

PlayFolder::PlayFolder(const std::filesystem::path& program)
{
    // An invalid temporary folder leaves program_ empty and ready() false.
    if (!directory_.isValid()) return;
    program_ = std::filesystem::path(directory_.path().toStdString()) / program.filename();
    std::error_code error;
    // The folder is new, so copy_file finds no existing target; any failure is kept in ready_.
    std::filesystem::copy_file(program, program_, error);
    ready_ = !error;
}

std::filesystem::path PlayFolder::file(std::string_view utf8Name) const
{
    return photos() / PathFromUtf8(utf8Name);
}

void PlayFolder::fillFrom(const std::filesystem::path& goodPhotos) const
{
    std::filesystem::create_directories(photos());
    // Only regular files at the top level are taken; subfolders are skipped.
    for (const auto& entry : std::filesystem::directory_iterator(goodPhotos)) {
        if (!entry.is_regular_file()) continue;
        const auto target = photos() / entry.path().filename();
        std::error_code error;
        // A hard link fails across file systems; the copy then used throws on its own failure.
        std::filesystem::create_hard_link(entry.path(), target, error);
        if (error) std::filesystem::copy_file(entry.path(), target);
    }
}

void PlayFolder::remove(std::string_view utf8Name) const
{
    // A file that does not exist is no error here.
    std::filesystem::remove(file(utf8Name));
}

void PlayFolder::write(std::string_view utf8Name, const QByteArray& bytes) const
{
    std::filesystem::create_directories(photos());
    remove(utf8Name);
    std::ofstream out(file(utf8Name), std::ios::binary);
    out.write(bytes.constData(), bytes.size());
}


// ---------------------------------------------------------------------------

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
    // A zero wait lets QProcess collect an exit that happened, returning at once.
    process_.waitForFinished(0);
    return process_.state() == QProcess::Running;
}

qint64 GameProcess::pid() const
{
    // Under strace this id is the tracer's, so the program is the first pid listed in the tracer's
    // children file; e.g. strace 1200 with "1201 " there gives 1201.
    const qint64 started = process_.processId();
    if (options_.straceArguments.isEmpty() || started <= 0) return started;
    std::ifstream children("/proc/" + std::to_string(started) + "/task/" + std::to_string(started) + "/children");
    qint64 child = 0;
    // An unreadable or empty children file, as before strace has forked, gives 0.
    return children >> child ? child : 0;
}

void GameProcess::stop()
{
    if (process_.state() == QProcess::NotRunning) return;
    // A tracer sent SIGTERM detaches and leaves the program running; the
    // program itself is ended, and the tracer follows it.
    if (!options_.straceArguments.isEmpty()) {
        // The id is checked to be positive because kill() with 0 would signal the whole process
        // group.
        if (const qint64 program = pid(); program > 0) ::kill(static_cast<pid_t>(program), SIGTERM);
        // If the tracer has not gone within 10 s, it is terminated like an untraced program.
        if (process_.waitForFinished(10000)) return;
    }
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool GameProcess::start()
{
    // Later inserts win: display first, then sound server and bus, and options_.extra overrides
    // them all.
    QProcessEnvironment environment = display_.environment();
    if (!options_.soundServer.isEmpty()) environment.insert("PULSE_SERVER", options_.soundServer);
    if (!options_.sessionBus.isEmpty()) environment.insert("DBUS_SESSION_BUS_ADDRESS", options_.sessionBus);
    for (const QString& name : options_.extra.keys()) environment.insert(name, options_.extra.value(name));
    process_.setProcessEnvironment(environment);
    // Both channels go to output.log, which each start truncates.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(QString::fromStdString(outputFile().string()));
    process_.setWorkingDirectory(QString::fromStdString(program_.parent_path().string()));
    const QString program = QString::fromStdString(program_.string());
    if (options_.straceArguments.isEmpty()) {
        process_.start(program, {});
    } else {
        // The trace goes to traceFile, and "--" stops strace from reading the program path as one
        // of its options.
        process_.start("strace", options_.straceArguments
                                     + QStringList{"-o", QString::fromStdString(options_.traceFile.string()), "--",
                                                   program});
    }
    if (!process_.waitForStarted(10000)) return false;
    // The first window titled exactly "Quillow 2.1" is taken as the main one; polling stops early
    // if the program ends, within 60 s.
    const bool shown = waitUntil(
        [&] {
            const QStringList found = display_.windows("^Quillow 2\\.1$");
            if (!found.isEmpty()) window_ = found.front();
            return !found.isEmpty() || !running();
        },
        60s);
    // A program that showed its window but then exited still fails.
    return shown && running() && !window_.isEmpty();
}

QByteArray GameProcess::output() const
{
    QFile log(QString::fromStdString(outputFile().string()));
    // A missing log gives an empty array.
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

QStringList GameProcess::messageBoxes() const
{
    // Windows with the same title as the main window, apart from it, are counted as message boxes.
    QStringList found = display_.windows("^Quillow 2\\.1$");
    found.removeAll(window_);
    return found;
}

bool GameProcess::close()
{
    // One request, as one click on the close box: a player never has to ask twice.
    if (!display_.closeWindow(window_)) return false;
    // Any failure leaves the process to stop(), which the destructor calls.
    return process_.waitForFinished(20000) && process_.exitStatus() == QProcess::NormalExit
           && process_.exitCode() == 0;
}

std::optional<long long> GameProcess::cpuTicks() const
{
    // A pid of 0 names a missing /proc file, so text stays empty and no ')' is found.
    std::ifstream in("/proc/" + std::to_string(pid()) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name is in parentheses and may hold blanks; the fields
    // after it start with the state, the third field of the line.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // Skipping ") " puts field 3, the state, first.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long user = 0;
    long long system = 0;
    // Fields 14 and 15 are utime and stime in clock ticks; counting stops after 15 or when the
    // line runs out.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) user = std::stoll(field);
        if (number == 15) system = std::stoll(field);
    }
    return user + system;
}

// ---------------------------------------------------------------------------

bool shows(const QImage& screenshot, QPoint pane, const QImage& picture)
{
    // The 16-px band the pane's frame paints is left out, so 428 by 428 px from (16, 16) are
    // compared.
    const QRect inside(16, 16, 428, 428);
    if (picture.isNull() || screenshot.isNull()) return false;
    // The screen area is moved to the pane's origin; the picture is converted so both sides are
    // RGB32 before the exact pixel comparison.
    return screenshot.copy(inside.translated(pane)) == picture.convertToFormat(QImage::Format_RGB32).copy(inside);
}

bool nextEnabled(const QImage& screenshot)
{
    // Inside the button's bevel only the caption can be dark: near black
    // when enabled, a dark grey when greyed.
    const QRect caption = at::nextButtonArea.adjusted(4, 4, -4, -4);
    // A screenshot too small to hold the caption counts as disabled.
    if (!screenshot.rect().contains(caption)) return false;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            // One pixel darker than gray 48 is taken as an enabled caption.
            if (qGray(screenshot.pixel(x, y)) < 48) return true;
        }
    }
    return false;
}

namespace {

// The visible part of a square reaches from 20 to 440 px: a square may stick
// out of the pane, and the frame covers its edge.
int middle(int twips)
{
    // Adds half a side to reach the square's middle, divides by 15 twips per pixel truncating, and
    // clamps, so a middle at 460 px becomes 440.
    return std::clamp((twips + TargetSquare::Side / 2) / 15, 20, 440);
}

}  // namespace

QPoint hitPoint(const Level& level)
{
    return at::rightPane + QPoint(middle(level.RightSquare.Left), middle(level.RightSquare.Top));
}

QPoint missPoint(const Level& level)
{
    // The far side of the pane from the square's middle.
    const int x = middle(level.RightSquare.Left) < 230 ? 420 : 40;
    const int y = middle(level.RightSquare.Top) < 230 ? 420 : 40;
    return at::rightPane + QPoint(x, y);
}

}  // namespace quillow::e2e
