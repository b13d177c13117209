// SPDX-License-Identifier: MIT
#pragma once

// The game's window as app/main.cpp puts it together, for the in-process
// benchmarks: a real Form1 over a picture folder, with the background music
// playing through the sound server and the wave player the benchmark gives.
// A failure the window reports ends the benchmark. The caller makes the
// QApplication and installs the window's fonts first, as main does.

#include "background_music.h"
#include "form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMediaPlayer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quillow::bench {

// Without an X server the benchmarks still run, on Qt's offscreen platform.
inline void chooseOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

struct Arguments {
    PictureFolder folder;
    int count;
};

// "PROGRAM_DIR [COUNT]", where PROGRAM_DIR holds photos/; any other
// arguments end the program with its usage line.
inline Arguments folderAndCount(int argc, char** argv, const char* usage, int defaultCount)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s\n", usage);
        std::exit(2);
    }
    return {PictureFolder(std::filesystem::path(argv[1])), argc == 3 ? std::max(1, std::atoi(argv[2])) : defaultCount};
}

// Lets the event loop run for a while, as an idle program would.
inline void runEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class GameWindow {
public:
    GameWindow(const PictureFolder& folder, WavePlayerFactory makeWavePlayer)
        : window_({
              .folder = folder,
              .makeWavePlayer = std::move(makeWavePlayer),
              .makerPage = QUrl(),
              .openUrl = [](const QUrl&) { return false; },
              .reportFailure = [](QWidget*, const QString& message) {
                  std::fprintf(stderr, "the window reported: %s\n", qPrintable(message));
                  std::exit(1);
              },
          })
    {
        window_.show();
        window_.startMusic(music_.player(), music_.loop());
    }

    Form1& window() { return window_; }
    // A control by the design's name for it ("Command2" is Next), as tests
    // and accessibility tools find it.
    template <class Control>
    Control& control(const char* designName)
    {
        auto* found = window_.findChild<Control*>(QString::fromLatin1(designName), Qt::FindDirectChildrenOnly);
        if (!found) {
            std::fprintf(stderr, "the window has no control named %s\n", designName);
            std::exit(1);
        }
        return *found;
    }
    QMediaPlayer& music() { return music_.player(); }

private:
    BackgroundMusic music_;
    Form1 window_;
};

}  // namespace quillow::bench
