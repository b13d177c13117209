// SPDX-License-Identifier: MIT
// A hit, in process, the way the game does it: a real Form1 over the real
// picture folder, its real wave player (MCICmd over the platform's media control) and
// its real background music (QMediaPlayer through QAudioOutput, as
// app/main.cpp makes them), against the sound server PULSE_SERVER names.
// A mouse press on the difference in the right pane runs the controller,
// which plays photos/sound.wav to its end before the window gets its event
// loop back. Two figures per press:
//
//  - held: how long the press kept the window, minus the sound's length;
//  - first sample: from the press to the chime's first sample in the sink's
//    monitor (read in 2 ms blocks), less the chime's own silent lead-in.
//
// The music has played for a while before the first press, and it keeps
// playing, so the sink runs at the music stream's pace as it does in the
// game (an idle null sink would hold any short sound about 2 s). To hear
// the chime's start in the monitor, the music stream is muted at the sound
// server: the server still mixes it, as silence, on its usual schedule.
//
// usage: quillow_hit_bench PROGRAM_DIR [PRESSES]   (PROGRAM_DIR holds photos/)

#include "bench_figures.h"
#include "game_window.h"
#include "level_table.h"
#include "mci_cmd.h"
#include "picture_pane.h"
#include "platform_media_control.h"
#include "sink_inputs.h"
#include "sink_monitor.h"
#include "window_design.h"
#include "window_fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

using namespace quillow;
using bench::Clock;
using bench::runEvents;

namespace {

constexpr int LoudEnough = 16;  // of 32767: the null sink's silence is exactly 0

struct Chime {
    double seconds = 0;
    double leadInMs = 0;  // before its first sample the monitor can hear
};

Chime readChime(const std::filesystem::path& file)
{
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        std::exit(1);
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(in, samples.data(), info.frames);
    sf_close(in);
    Chime chime{static_cast<double>(info.frames) / info.samplerate, 0};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::lround(std::fabs(samples[i]) * 32767) >= LoudEnough) {
            chime.leadInMs = 1000.0 * static_cast<double>(i / static_cast<std::size_t>(info.channels)) / info.samplerate;
            break;
        }
    }
    return chime;
}

// Mutes this process's streams at the sound server; returns how many.
int muteOurStreams()
{
    int muted = 0;
    const std::string server = qEnvironmentVariable("PULSE_SERVER").toStdString();
    for (const int stream : quillow::harness::streamsWith(server, "application.process.id", QString::number(getpid()))) {
        const QStringList mute{QStringLiteral("set-sink-input-mute"), QString::number(stream), QStringLiteral("1")};
        if (QProcess::execute(QStringLiteral("pactl"), mute) == 0) ++muted;
    }
    return muted;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    installWindowFonts(application);
    const auto [folder, presses] = bench::folderAndCount(argc, argv, "quillow_hit_bench PROGRAM_DIR [PRESSES]", 11);
    const Chime chime = readChime(folder.PicturePath(SoundFile));
    const char* server = std::getenv("PULSE_SERVER");

    const std::unique_ptr<MediaControl> sound = makeMediaControl();
    bench::GameWindow game(folder, [&sound] { return std::make_unique<WavePlayerOf<MCICmd>>(*sound); });
    Form1& window = game.window();
    PicturePane& rightPane = game.control<PicturePane>("Picture2");
    const QPushButton& nextButton = game.control<QPushButton>("Command2");
    QMediaPlayer& music = game.music();

    // The music has been playing a while before the first hit.
    QElapsedTimer waited;
    waited.start();
    while (music.position() < 2000 && waited.elapsed() < 15000) runEvents(100);
    if (music.playbackState() != QMediaPlayer::PlayingState || music.position() < 2000) {
        std::fprintf(stderr, "the music is not playing (state %d, position %lld ms)\n", music.playbackState(),
                     static_cast<long long>(music.position()));
        return 1;
    }
    if (muteOurStreams() < 1) {
        std::fprintf(stderr, "found no music stream of ours at the sound server to mute\n");
        return 1;
    }

    harness::SinkMonitor listener(server, LoudEnough);
    if (!listener.listening()) {
        std::fprintf(stderr, "cannot listen to the sink monitor\n");
        return 1;
    }
    runEvents(500);

    // The middle of the first level's square in the right pane, in pixels.
    const TargetSquare& square = FirstLevel().RightSquare;
    const QPoint target = rightPane.contentsRect().topLeft()
                        + QPoint((square.Left + TargetSquare::Side / 2) / design::TwipsPerPixel,
                                 (square.Top + TargetSquare::Side / 2) / design::TwipsPerPixel);

    std::vector<double> held, firstSample;
    int unheard = 0;
    for (int i = 0; i < presses; ++i) {
        window.SetNextEnabled(false);
        runEvents(400);
        if (Clock::now() - listener.lastSound() < std::chrono::milliseconds(100)) {
            std::fprintf(stderr, "the monitor is not quiet before a press: is the music muted?\n");
            return 1;
        }
        listener.arm();
        const auto start = Clock::now();
        QTest::mousePress(&rightPane, Qt::LeftButton, {}, target);
        const auto end = Clock::now();
        QTest::mouseRelease(&rightPane, Qt::LeftButton, {}, target);
        if (!nextButton.isEnabled()) {
            std::fprintf(stderr, "the press at (%d, %d) was not a hit\n", target.x(), target.y());
            return 1;
        }
        held.push_back(bench::milliseconds(end - start) - chime.seconds * 1000);
        const Clock::time_point heard = listener.heardAt();
        if (heard == Clock::time_point{}) ++unheard;
        else firstSample.push_back(bench::milliseconds(heard - start) - chime.leadInMs);
    }
    if (unheard) std::fprintf(stderr, "%d of %d chimes were not heard in the monitor\n", unheard, presses);
    std::printf("CHIME %.3f s\n", chime.seconds);
    bench::printFigure("hit_first_sample", firstSample);
    bench::printFigure("hit_held_minus_length", held);
    return 0;
}
