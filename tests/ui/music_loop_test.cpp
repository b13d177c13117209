// SPDX-License-Identifier: MIT
#include "encoding.h"
#include "music_loop.h"
#include "player_strip.h"
#include "private_sound_server.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace quillow {
namespace {

// The music plays through a sound server of the test's own with a null sink.
class MusicLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Set before any fixture is built, so every QAudioOutput the tests create afterwards is
        // pointed at this server; a server that fails to start halts the suite's setup here.
        server = std::make_unique<harness::PrivateSoundServer>();
        ASSERT_TRUE(server->started());
        qputenv("PULSE_SERVER", server->address().c_str());
    }
    // The static server outlives every fixture and is released only after the last test of the
    // suite.
    static void TearDownTestSuite() { server.reset(); }

    // Members are built in declaration order, so loop receives a player that already exists; the
    // counters are wired here so they also see state changes caused by the strip's buttons.
    MusicLoopTest()
    {
        player.setAudioOutput(&output);
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
            // Counts each arrival at the end of the media; a file that loops adds one per pass
            // through it.
            if (status == QMediaPlayer::EndOfMedia) ++endings;
        });
        QObject::connect(&player, &QMediaPlayer::playbackStateChanged, [this] { ++stateChanges; });
        connectPlayerStrip(strip, player, loop);
    }

    // A 440 Hz sine at amplitude 0.2 sampled at 44100 Hz; 0.6 s gives 26460 samples, the count
    // truncated from seconds times rate. The same samples fill both sample arguments of mp3File.
    QUrl writeTone(const char* name, double seconds)
    {
        const int rate = 44100;
        std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(2 * M_PI * 440.0 * i / rate);
        return write(name, photos::sound::mp3File(samples, samples, rate, 128));
    }
    // Opening WriteOnly truncates, so writing again to a name replaces what was there; the give-up
    // test relies on this to swap bad bytes for a tone under the same path.
    QUrl write(const char* name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    }
    // True once the player is in PlayingState and past the given position, false after 15 s;
    // playingFor(0) thus asks only that playback runs and has moved.
    bool playingFor(int milliseconds)
    {
        return QTest::qWaitFor([&] { return player.playbackState() == QMediaPlayer::PlayingState && player.position() > milliseconds; }, 15000);
    }

    static std::unique_ptr<harness::PrivateSoundServer> server;
    QTemporaryDir folder;
    QMediaPlayer player;
    QAudioOutput output;
    // Declared after player, so it is constructed with a live player and destroyed before it.
    MusicLoop loop{player};
    PlayerStrip strip;
    int endings = 0;
    int stateChanges = 0;
};

std::unique_ptr<harness::PrivateSoundServer> MusicLoopTest::server;

TEST_F(MusicLoopTest, TheMusicStartsByItselfAndLoopsFromTheBeginning)
{
    // At 0.6 s the file ends often enough that four endings come within a few seconds if it is
    // restarted each time.
    loop.start(writeTone("short.mp3", 0.6));
    ASSERT_TRUE(playingFor(100));
    // Generous deadlines: they guard against a hang, on a machine that may be busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return endings >= 4; }, 30000))
        << "ended " << endings << " times; state " << player.playbackState() << ", media " << player.mediaStatus()
        << ", at " << player.position() << " of " << player.duration() << " ms";
    // After the fourth ending the file must have been started again, not left at its end.
    EXPECT_TRUE(playingFor(0));
    EXPECT_FALSE(loop.gaveUp());
}

TEST_F(MusicLoopTest, AStopDoesNotLastButAPauseDoes)
{
    loop.start(writeTone("long.mp3", 5.0));
    ASSERT_TRUE(playingFor(300));

    // The stop is undone: within 2 s the state must be back to playing.
    player.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.playbackState() == QMediaPlayer::PlayingState; }, 2000));

    ASSERT_TRUE(playingFor(300));
    // A pause is left alone: 1.5 s later the state is still paused and the position has moved less
    // than 100 ms from where it was read.
    player.pause();
    const qint64 pausedAt = player.position();
    QTest::qWait(1500);
    EXPECT_EQ(player.playbackState(), QMediaPlayer::PausedState);
    EXPECT_LT(std::abs(player.position() - pausedAt), 100);
}

// Quick presses each stop the music before it has moved on; taken for a
// file with nothing to play, they once silenced the music for good.
TEST_F(MusicLoopTest, QuickStopPressesNeitherSilenceTheMusicNorEndItsLoop)
{
    loop.start(writeTone("short.mp3", 1.0));
    ASSERT_TRUE(playingFor(100));

    // Six clicks 150 ms apart, so each stop comes before a 1 s file could end by itself.
    for (int press = 0; press < 6; ++press) {
        strip.stopButton()->click();
        QTest::qWait(150);
    }
    EXPECT_FALSE(loop.gaveUp());
    ASSERT_TRUE(playingFor(100)) << "state " << player.playbackState() << ", media " << player.mediaStatus();
    // Counted from here, two more endings show the loop still runs after the presses.
    const int endedBefore = endings;
    ASSERT_TRUE(QTest::qWaitFor([&] { return endings >= endedBefore + 2; }, 30000))
        << "ended " << endings - endedBefore << " times since; state " << player.playbackState();
    EXPECT_TRUE(playingFor(0));
    EXPECT_FALSE(loop.gaveUp());
}

TEST_F(MusicLoopTest, PlayBringsBackMusicGivenUpOnOnceItsFileIsPutRight)
{
    // 5200 bytes of repeated text: a file that exists and is not empty, yet cannot be decoded.
    const QUrl file = write("music.mp3", QByteArray("not yet music", 13).repeated(400));
    loop.start(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loop.gaveUp(); }, 10000));
    // The player goes on telling about the failure for a moment after it.
    QTest::qWait(500);

    // Rewrites the same path with a playable tone; only the Play click below should try it again.
    writeTone("music.mp3", 0.6);
    strip.playPauseButton()->click();
    ASSERT_TRUE(playingFor(100)) << "state " << player.playbackState() << ", media " << player.mediaStatus();
    EXPECT_FALSE(loop.gaveUp());
    const int endedBefore = endings;
    ASSERT_TRUE(QTest::qWaitFor([&] { return endings >= endedBefore + 2; }, 30000))
        << "ended " << endings - endedBefore << " times since; state " << player.playbackState();
    EXPECT_TRUE(playingFor(0));
    EXPECT_FALSE(loop.gaveUp());
}

TEST_F(MusicLoopTest, AFileThatCannotBePlayedStaysSilentUntilPlayTriesItOnceMore)
{
    // Each case gets its own player, loop and strip, so the counters start at zero and one case's
    // failures cannot carry into the next.
    const struct {
        const char* description;
        QUrl file;
    } cases[] = {
        {"missing", QUrl::fromLocalFile(folder.filePath("missing.mp3"))},
        {"empty", write("empty.mp3", QByteArray())},
        {"not music", write("text.mp3", QByteArray("these are not the sounds you are looking for", 44).repeated(200))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        QMediaPlayer silent;
        QAudioOutput speakers;
        silent.setAudioOutput(&speakers);
        int changes = 0;
        int attempts = 0;
        // changes counts every state change; attempts counts only entries into PlayingState, one
        // per try of the file.
        QObject::connect(&silent, &QMediaPlayer::playbackStateChanged, [&](QMediaPlayer::PlaybackState state) {
            ++changes;
            if (state == QMediaPlayer::PlayingState) ++attempts;
        });
        MusicLoop idle(silent);
        PlayerStrip controls;
        connectPlayerStrip(controls, silent, idle);
        idle.start(c.file);
        QTest::qWait(2000);
        EXPECT_EQ(silent.playbackState(), QMediaPlayer::StoppedState);
        EXPECT_TRUE(idle.gaveUp());
        // A retry storm would change state again and again.
        EXPECT_LE(changes, 4);
        // Exactly one try: the file is started once and, after it fails, not restarted.
        EXPECT_EQ(attempts, 1);

        // Stop on a player that stands still changes nothing; Play tries
        // the file once more, and once only.
        for (int press = 0; press < 4; ++press) {
            controls.stopButton()->click();
            QTest::qWait(150);
        }
        // Stop presses on a stopped player must not count as new tries.
        EXPECT_EQ(attempts, 1);
        controls.playPauseButton()->click();
        // The second try has failed once attempts reaches 2, the loop has given up again and the
        // player is stopped.
        const auto failedAgain = [&] {
            return attempts == 2 && idle.gaveUp() && silent.playbackState() == QMediaPlayer::StoppedState;
        };
        ASSERT_TRUE(QTest::qWaitFor(failedAgain, 10000))
            << attempts << " attempts; state " << silent.playbackState() << ", media " << silent.mediaStatus();
        // Waits 1.5 s more to catch any retry that comes after the second failure.
        QTest::qWait(1500);
        EXPECT_EQ(attempts, 2);
        EXPECT_EQ(silent.playbackState(), QMediaPlayer::StoppedState);
    }
}

}  // namespace
}  // namespace quillow
