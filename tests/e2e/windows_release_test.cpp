// SPDX-License-Identifier: MIT
// The Windows release as a player gets it: the zip unpacked into a folder of
// its own and quillow.exe started there under wine, on an X server, a sound
// server and a session bus of the case's own. The zip and the wine prefix
// come from ./dev test --windows, in QUILLOW_WINDOWS_RELEASE and WINEPREFIX.

#include "play_session.h"
#include "run_command.h"
#include "sink_inputs.h"
#include "sink_monitor.h"
#include "wait_until.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace quillow::e2e {
namespace {

using harness::waitUntil;

const Level& level1 = LevelTable[0];
const Level& level2 = LevelTable[1];

// The DLLs a folder holds, by their paths inside it, in lower case as
// Windows compares them.
std::set<QString> dllsIn(const std::filesystem::path& folder)
{
    std::set<QString> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".dll") {
            found.insert(QString::fromStdString(entry.path().lexically_relative(folder).generic_string()).toLower());
        }
    }
    return found;
}

// The program's own DLLs that wine's loader reported loading (its loaddll
// channel), by their Unix paths: wine's own DLLs are "builtin" and left out.
std::set<std::filesystem::path> nativeDllsLoaded(const QByteArray& output)
{
    static const QRegularExpression loaded(R"re(Loaded L"Z:((?:[^"\\]|\\.)*)" at [0-9A-Fa-f]+: native)re");
    std::set<std::filesystem::path> found;
    for (auto match = loaded.globalMatch(QString::fromUtf8(output)); match.hasNext();) {
        QString path = match.next().captured(1);
        path.replace(QStringLiteral("\\\\"), QStringLiteral("/"));
        if (path.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive)) found.insert(path.toStdString());
    }
    return found;
}

class WindowsRelease : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* zip = std::getenv("QUILLOW_WINDOWS_RELEASE");
        const char* prefix = std::getenv("WINEPREFIX");
        ASSERT_TRUE(zip != nullptr && prefix != nullptr)
            << "QUILLOW_WINDOWS_RELEASE and WINEPREFIX are unset: ./dev test --windows packs the release, "
               "prepares a wine prefix and runs these cases";
        ASSERT_TRUE(unpacked_.isValid());
        const auto unzipped =
            harness::runCommand(QUILLOW_CMAKE, {"-E", "chdir", unpacked_.path(), QUILLOW_CMAKE, "-E", "tar", "xf", zip},
                                QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(unzipped) << "cannot unpack " << zip;
        // The zip holds one folder, quillow-VERSION-win64.
        const std::filesystem::directory_iterator top(unpacked_.path().toStdString());
        ASSERT_NE(top, std::filesystem::directory_iterator()) << zip << " is empty";
        folder_ = top->path();
        ASSERT_TRUE(std::filesystem::is_regular_file(program())) << "no quillow.exe at the top of " << zip;
        session_ = std::make_unique<PlaySession>(program());
        ASSERT_TRUE(session_->prepared());
    }

    void TearDown() override
    {
        // The prefix's processes, explorer.exe among them, go with the case's
        // X server: the next case starts wine afresh on its own.
        session_.reset();
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        harness::runCommand("wineserver", {"--kill"}, environment);
        harness::runCommand("wineserver", {"--wait"}, environment);
    }

    std::filesystem::path program() const { return folder_ / "quillow.exe"; }

    ::testing::AssertionResult start(QProcessEnvironment extra = {})
    {
        return session_->start({.extra = extra, .launcher = {"wine"}}, program());
    }

    // The streams on the case's sound server that the game's process opened.
    std::set<int> gamesStreams() const
    {
        return harness::streamsWith(session_->soundServer(), "application.process.id",
                                    QString::number(session_->game().pid()));
    }

    QTemporaryDir unpacked_;
    std::filesystem::path folder_;
    std::unique_ptr<PlaySession> session_;
};

TEST_F(WindowsRelease, ShowsLevelOnePlaysTheChimeOnAHitAndMovesOnToLevelTwo)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(session_->showsLevel(level1));
    // Wine 8's Media Foundation plays no MP3: the music is given up on as an
    // unplayable file is, without a retry storm and without a message.
    EXPECT_TRUE(session_->idles());
    EXPECT_TRUE(session_->noMessage());

    // The music, if it plays, started with the window; a stream the game
    // opens on the press is the success sound, which winmm plays.
    const std::set<int> before = gamesStreams();
    harness::SinkMonitor monitor(session_->soundServer().c_str(), 500);
    ASSERT_TRUE(monitor.listening());
    const auto pressed = harness::SinkMonitor::Clock::now();
    session_->hit(level1);
    EXPECT_TRUE(waitUntil([&] {
        const std::set<int> now = gamesStreams();
        return std::any_of(now.begin(), now.end(), [&](int stream) { return !before.contains(stream); });
    })) << "the game opened no stream on the sound server for the success sound";
    EXPECT_TRUE(waitUntil([&] { return monitor.lastSound() > pressed; }))
        << "nothing was heard on the sink after the hit";
    ASSERT_TRUE(session_->nextIs(true));

    session_->press(at::nextButton);
    EXPECT_TRUE(session_->goesOnAt(level2));
}

TEST_F(WindowsRelease, ClosingTheWindowEndsTheProgram)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(session_->showsLevel(level1));
    EXPECT_TRUE(session_->game().close()) << "the program did not end with status 0 on one request to close";
}

// The folder holds what the game loads and no more: each DLL in it is
// loaded by the time the game has shown a level, played its chime and moved
// on, and every DLL of the program's own comes from its folder.
TEST_F(WindowsRelease, LoadsEveryDllItShipsAndNoneFromElsewhere)
{
    QProcessEnvironment loaderTrace;
    loaderTrace.insert("WINEDEBUG", "-all,+loaddll");
    ASSERT_TRUE(start(loaderTrace));
    ASSERT_TRUE(session_->showsLevel(level1));
    session_->hit(level1);
    ASSERT_TRUE(session_->nextIs(true));
    session_->press(at::nextButton);
    ASSERT_TRUE(session_->showsLevel(level2));
    ASSERT_TRUE(session_->game().close());

    std::set<QString> loaded;
    for (const std::filesystem::path& dll : nativeDllsLoaded(session_->game().output())) {
        const std::filesystem::path inside = dll.lexically_relative(folder_);
        EXPECT_FALSE(inside.empty() || *inside.begin() == "..")
            << dll << " was loaded from outside the release's folder";
        loaded.insert(QString::fromStdString(inside.generic_string()).toLower());
    }
    for (const QString& shipped : dllsIn(folder_)) {
        EXPECT_TRUE(loaded.contains(shipped)) << shipped.toStdString() << " is shipped but never loaded";
    }
}

}  // namespace
}  // namespace quillow::e2e
