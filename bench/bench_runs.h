// SPDX-License-Identifier: MIT
#pragma once

// Each benchmark the driver runs, against one build, under private services;
// the figures gathered for the table, and what the table does not show.

#include "bench_report.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <utility>
#include <vector>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace quillow::harness {
class PrivateDisplay;
}

namespace quillow::bench {

// What ends the run: said once, after the services it started are gone.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the run is doing, on standard error; the figures go to standard output.
void say(const QString& text);

// How many times each benchmark runs.
struct Counts {
    int startRuns, nextRounds, hitPresses, idleSeconds, idleSlices, generateRuns;
};

// What this build holds, where CMake put it.
struct Build {
    QString folder, assets;
    QString game, generator, photosCheck;
    QString floorWindow, firstPaint, nextBench, hitBench, wavePlayerBench;

    QString photos() const { return folder + QStringLiteral("/photos"); }
    QString music() const { return photos() + QStringLiteral("/BGM.mp3"); }
};

class Bench {
public:
    // `work` is a folder the run may fill and that goes with it.
    Bench(const Build& build, const Counts& counts, const harness::PrivateDisplay& display,
          const QProcessEnvironment& environment, const QString& work);

    void startUp();
    void next();
    void hit();
    void idle();
    void soak(int minutes);
    void generate();
    void rateDifficulty();
    void wavePlayer();

    const Figures& figures() const { return figures_; }
    // What the table does not show, for a reader; then the same for bench.json.
    void printNotes() const;
    QJsonObject json() const;

private:
    QByteArray runToEnd(const QString& program, const QStringList& arguments,
                        QProcess::ProcessChannelMode channels = QProcess::SeparateChannels);
    void record(const QString& figure, const std::vector<double>& values) { figures_[figure] = summarise(values); }
    void recordPrinted(const QByteArray& output);
    void waitForWindow(const QString& title) const;

    const Build& build_;
    const Counts counts_;
    const harness::PrivateDisplay& display_;
    const QProcessEnvironment environment_;
    const QString work_;
    Figures figures_;
    QString nextPlatform_, chimeSeconds_;
    QJsonObject idle_, soak_;
    QStringList idleNotes_, soakNotes_;
    QByteArray wavePlayerOutput_;
    // The game's start-up marks, in the order it wrote them.
    std::vector<std::pair<QString, Summary>> startMarks_;
};

}  // namespace quillow::bench
