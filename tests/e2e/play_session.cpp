// SPDX-License-Identifier: MIT
#include "play_session.h"

#include "picture_folder.h"
#include "pointer_and_keys.h"
#include "proc_reader.h"
#include "screen_probes.h"
#include "screenshot.h"
#include "sink_inputs.h"
#include "wait_until.h"

#include <QThread>

#include <cstdio>

namespace quillow::e2e {

using harness::waitUntil;

// An unreadable file gives a null image, which stays null after the conversion.
QImage load(const std::filesystem::path& file)
{
    return QImage(QString::fromStdString(Utf8FromPath(file))).convertToFormat(QImage::Format_RGB32);
}

// clipboard_ uses services_ here, which works only when services_ is constructed before it, that
// is, declared earlier.
PlaySession::PlaySession(const std::filesystem::path& program)
    : goodPhotos_(program.parent_path() / "photos"), folder_(program), clipboard_(services_.display())
{
}

::testing::AssertionResult PlaySession::prepared() const
{
    // A problem in the services is reported before the folder.
    if (const QString problem = services_.problem(); !problem.isEmpty()) {
        return ::testing::AssertionFailure() << problem.toStdString();
    }
    if (!folder_.ready()) return ::testing::AssertionFailure() << "cannot copy the program to a folder of its own";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlaySession::start(harness::GameProcess::Options options, const std::filesystem::path& program)
{
    // The session's services, under whatever the case sets itself.
    const QProcessEnvironment services = services_.environment();
    // Only names the case left unset are taken, so the case's own values win.
    for (const QString& name : services.keys()) {
        if (!options.extra.contains(name)) options.extra.insert(name, services.value(name));
    }
    // An empty path runs the play folder's copy of the program.
    game_ = std::make_unique<harness::GameProcess>(display(), program.empty() ? folder_.program() : program,
                                                   std::move(options));
    // The failure carries whatever the program wrote, to show why no window came.
    if (!game_->start()) return ::testing::AssertionFailure() << "no window; output:\n" << game_->output().toStdString();
    return ::testing::AssertionSuccess();
}

void PlaySession::press(QPoint where)
{
    harness::click(display(), where);
}

::testing::AssertionResult PlaySession::shows(QPoint pane, const QImage& picture, const std::string& what)
{
    // A null expected picture fails at once rather than after the whole wait.
    if (picture.isNull()) return ::testing::AssertionFailure() << "cannot read the expected " << what;
    if (waitUntil([&] { return harness::shows(harness::screenshot(display()), pane, picture); })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << (pane == at::leftPane ? "the left" : "the right") << " pane never showed "
                                         << what;
}

::testing::AssertionResult PlaySession::shows(QPoint pane, std::string_view file)
{
    // The expected picture comes from the build's photos, not the play folder, so a case that
    // rewrites a play-folder file still compares against the original.
    return shows(pane, load(goodPhotos_ / PathFromUtf8(file)), std::string(file));
}

::testing::AssertionResult PlaySession::showsPair(std::string_view left, std::string_view right)
{
    // The left pane is checked first, and its failure is returned without looking at the right.
    if (auto shown = shows(at::leftPane, left); !shown) return shown;
    return shows(at::rightPane, right);
}

::testing::AssertionResult PlaySession::showsLevel(const Level& level)
{
    return showsPair(LeftPicture(level.Name), RightPicture(level.Name));
}

::testing::AssertionResult PlaySession::nextIs(bool enabled)
{
    if (waitUntil([&] {
            const QImage screen = harness::screenshot(display());
            // A failed screenshot counts as not yet, not as a mismatch.
            return !screen.isNull() && harness::nextEnabled(screen) == enabled;
        })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "Next never became " << (enabled ? "enabled" : "disabled");
}

::testing::AssertionResult PlaySession::reportsOnce()
{
    QStringList boxes;
    // The lambda keeps the last list it saw; polling also ends when the program exits.
    if (!waitUntil([&] { return !(boxes = game_->messageBoxes()).isEmpty() || !game_->running(); })) {
        return ::testing::AssertionFailure() << "no message box appeared";
    }
    if (!game_->running()) return ::testing::AssertionFailure() << "the program ended instead of reporting";
    if (boxes.size() != 1) return ::testing::AssertionFailure() << boxes.size() << " message boxes at once";
    // Return answers the single box, then the box must vanish.
    harness::pressKeysIn(display(), boxes.front(), {"Return"});
    if (!waitUntil([&] { return game_->messageBoxes().isEmpty(); })) {
        return ::testing::AssertionFailure() << "the message box did not go away";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlaySession::noMessage()
{
    // Checked once at this moment, without waiting.
    const QStringList boxes = game_->messageBoxes();
    if (boxes.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "an unexpected message box is open";
}

QImage PlaySession::nameBox() const
{
    const QImage screen = harness::screenshot(services_.display());
    return screen.isNull() ? QImage() : screen.copy(at::nameBoxArea);
}

// A failed screenshot makes both this and nameBoxChangedFrom false.
bool PlaySession::nameBoxShows(const QImage& reference) const
{
    const QImage now = nameBox();
    return !now.isNull() && now == reference;
}

bool PlaySession::nameBoxChangedFrom(const QImage& reference) const
{
    const QImage now = nameBox();
    return !now.isNull() && now != reference;
}

::testing::AssertionResult PlaySession::typeName(const QByteArray& text)
{
    // The name goes in by pasting: Ctrl+A selects the box's text so Ctrl+V replaces it; success
    // does not check what arrived.
    if (!clipboard_.own(text)) return ::testing::AssertionFailure() << "xclip could not own the clipboard";
    press(at::nameBox);
    harness::pressKeys(display(), {"ctrl+a", "ctrl+v"});
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlaySession::answers(const Level& level)
{
    if (!game_->running()) return ::testing::AssertionFailure() << "the program ended";
    // A miss must leave Next disabled before a hit enables it.
    miss(level);
    if (auto disabled = nextIs(false); !disabled) return disabled << " after a miss";
    hit(level);
    if (auto enabled = nextIs(true); !enabled) return enabled << " after a hit on " << level.Name;
    if (!game_->running()) return ::testing::AssertionFailure() << "the program ended";
    return noMessage();
}

::testing::AssertionResult PlaySession::goesOnAt(const Level& level)
{
    if (auto shown = showsLevel(level); !shown) return shown;
    return answers(level);
}

std::optional<double> PlaySession::cpuShare(std::chrono::milliseconds interval)
{
    const auto pid = static_cast<pid_t>(game_->pid());
    const auto before = harness::cpuSeconds(pid);
    const auto started = std::chrono::steady_clock::now();
    QThread::msleep(static_cast<unsigned long>(interval.count()));
    const auto after = harness::cpuSeconds(pid);
    // The share uses the measured time, not the requested interval: 0.15 s of CPU over 3.0 s gives
    // 0.05.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    // Either reading failing, as after the program has exited, gives nullopt.
    if (!before || !after) return std::nullopt;
    return (*after - *before) / elapsed.count();
}

::testing::AssertionResult PlaySession::idles()
{
    // Let start-up work and a first failure settle before measuring.
    QThread::msleep(1000);
    // The share must stay below this line, so exactly 0.05 already fails.
    constexpr double idleLine = 0.05;  // of a core
    auto share = cpuShare(3s);
    // On a slow, busy machine start-up can still be finishing in the
    // first window; a retry storm lasts, so a second window tells them apart.
    if (share && *share >= idleLine) share = cpuShare(3s);
    if (!share) return ::testing::AssertionFailure() << "cannot read /proc/" << game_->pid() << "/stat";
    std::printf("CPU while idle: %.1f %% of a core\n", *share * 100);
    if (*share < idleLine) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the program used " << *share * 100 << " % of a core while idle";
}

std::set<int> PlaySession::chimes() const
{
    return harness::playingStreams(soundServer(), "success sound");
}

}  // namespace quillow::e2e
