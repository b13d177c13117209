// SPDX-License-Identifier: MIT
#include "bench_runs.h"

#include "pointer_and_keys.h"
#include "private_display.h"
#include "proc_reader.h"
#include "run_command.h"
#include "top_level_windows.h"
#include "wait_until.h"
#include "window_design.h"
#include "window_geometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <array>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quillow::bench {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

const QString FloorTitle = QStringLiteral("Quillow floor");

double secondsBetween(SteadyClock::time_point from, SteadyClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The word after `key` at the start of a line the program printed.
QString printed(const QByteArray& output, const char* key)
{
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 2 && words[0] == key) return QString::fromUtf8(words[1]);
    }
    return {};
}

// A program left running beside the benchmark until this object goes; what
// it says goes to a file, never to a pipe nobody drains.
class Background {
public:
    Background(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments,
               const QString& log)
        : log_(log)
    {
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(log);
        process_.start(program, arguments);
        if (!process_.waitForStarted(10000)) throw Failure("cannot start " + program.toStdString());
    }
    ~Background()
    {
        quillow::harness::endProcess(process_, std::chrono::seconds(10));
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    pid_t pid() const { return static_cast<pid_t>(process_.processId()); }
    bool running()
    {
        process_.waitForFinished(0);
        return process_.state() == QProcess::Running;
    }
    QString output() const
    {
        QFile file(log_);
        file.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(file.readAll());
    }

private:
    QProcess process_;
    QString log_;
};

double statusMb(pid_t pid, std::string_view field)
{
    const std::optional<long> kb = harness::statusKb(pid, field);
    if (!kb) throw Failure("cannot read the memory of process " + std::to_string(pid) + ": has it ended?");
    return *kb / 1024.0;
}

double cpuSeconds(pid_t pid)
{
    const std::optional<double> seconds = harness::cpuSeconds(pid);
    if (!seconds) throw Failure("cannot read the CPU time of process " + std::to_string(pid) + ": has it ended?");
    return *seconds;
}

// Resident memory by kind, in MB, in the order of MemoryKind.
using ByKind = std::array<double, 4>;
ByKind residentByKind(pid_t pid)
{
    ByKind mb{};
    for (const harness::ResidentMapping& mapping : harness::residentMappings(pid)) {
        mb[static_cast<std::size_t>(kindOfMapping(mapping.name))] += mapping.residentKb / 1024.0;
    }
    return mb;
}
const char* const KindLabels[] = {"font files (FreeType's mappings)", "anonymous (heap, pictures, stacks)",
                                  "X shared memory (back buffer)", "libraries and program"};
const char* const KindKeys[] = {"font_files", "anonymous", "x_shared", "code"};

QJsonObject kindsJson(const ByKind& mb)
{
    QJsonObject out;
    for (std::size_t i = 0; i < mb.size(); ++i) out[QLatin1String(KindKeys[i])] = jsonNumber(mb[i]);
    return out;
}

// A program run to its end, with the wall and CPU time it took: the rusage
// of that one child, which QProcess does not give.
struct Timed {
    double wallSeconds = 0, cpuSeconds = 0;
};

// Exit statuses up to `worstFine` let the run go on: a checker that found
// problems in a folder still took its time to do so.
Timed runTimed(const QString& program, const QStringList& arguments, const QString& errorFile, int worstFine = 0)
{
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString& argument : arguments) words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray errorPath = errorFile.toLocal8Bit();
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const auto start = SteadyClock::now();
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) throw Failure("cannot start " + program.toStdString());
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = SteadyClock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) > worstFine) {
        QFile error(errorFile);
        error.open(QIODevice::ReadOnly);
        throw Failure(program.toStdString() + " failed: " + error.readAll().toStdString());
    }
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {secondsBetween(start, end), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

std::size_t filesUnder(const QString& folder)
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.toStdString())) {
        n += entry.is_regular_file();
    }
    return n;
}

}  // namespace

void say(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

Bench::Bench(const Build& build, const Counts& counts, const harness::PrivateDisplay& display,
             const QProcessEnvironment& environment, const QString& work)
    : build_(build), counts_(counts), display_(display), environment_(environment), work_(work)
{
}

// A program run to its end under the benchmark's services; its standard
// output. A program that fails ends the run with what it said.
QByteArray Bench::runToEnd(const QString& program, const QStringList& arguments, QProcess::ProcessChannelMode channels)
{
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.setProcessChannelMode(channels);
    process.start(program, arguments);
    // Only a guard against a hang: the longest, the full Next rounds, takes
    // a few minutes on a busy machine.
    const bool finished = process.waitForFinished(std::chrono::milliseconds(30min).count());
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        throw Failure(QStringLiteral("%1 failed: %2\n%3")
                          .arg(QFileInfo(program).fileName(), process.errorString(),
                               QString::fromLocal8Bit(process.readAllStandardError()))
                          .toStdString());
    }
    return process.readAllStandardOutput();
}

void Bench::recordPrinted(const QByteArray& output)
{
    for (const auto& [figure, summary] : parseFigures(output)) figures_[figure] = summary;
}

void Bench::waitForWindow(const QString& title) const
{
    if (!harness::waitUntil([&] { return !harness::windowsTitled(display_, title).isEmpty(); }, 20s)) {
        throw Failure("no window titled \"" + title.toStdString() + "\" within 20 s");
    }
}

// The game and its floor, started turn about: how soon each window is on
// the screen, the CPU it used by then, its peak memory once settled, and
// how soon its music reached the sound server. The floor once more shows
// the pictures and texts the game's window opens with: what drawing that
// content costs a stock Qt window. The game also writes its start-up marks,
// which give the breakdown.
void Bench::startUp()
{
    say(QStringLiteral("start-up: %1 runs each of the game, the floor window, and the floor showing the game's content")
            .arg(counts_.startRuns));
    const QStringList content{QStringLiteral("--content"), build_.assets + QStringLiteral("/background.jpg"),
                              build_.assets + QStringLiteral("/level1-left.jpg"),
                              build_.assets + QStringLiteral("/level1-right.jpg")};
    struct Who {
        QString name, title;
        QStringList command;
        bool marks = false;
        std::vector<double> paintedMs{}, cpuMs{}, peakMb{}, musicMs{}, musicAfterMappedMs{};
    };
    Who runs[] = {
        {QStringLiteral("game"), design::Title, {build_.game}, true},
        {QStringLiteral("floor"), FloorTitle, {build_.floorWindow, build_.music()}},
        {QStringLiteral("content"), FloorTitle, QStringList{build_.floorWindow, build_.music()} + content},
    };
    std::map<QString, std::vector<double>> marks;
    QStringList markOrder;
    for (int i = 0; i < counts_.startRuns; ++i) {
        for (Who& who : runs) {
            const QString marksFile = work_ + QStringLiteral("/start-marks.txt");
            QFile::remove(marksFile);
            QStringList probe{QStringLiteral("--title"), who.title, QStringLiteral("--hold"), QStringLiteral("2")};
            if (who.marks) probe << QStringLiteral("--marks") << marksFile;
            probe << QStringLiteral("--");
            // mapped_ms painted_ms hwm_kb rss_kb captures cpu_ms music_ms
            const QByteArray line = runToEnd(build_.firstPaint, probe + who.command);
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() != 7) throw Failure("the first-paint probe printed: " + line.toStdString());
            who.paintedMs.push_back(words[1].toDouble());
            who.peakMb.push_back(words[2].toDouble() / 1024);
            who.cpuMs.push_back(words[5].toDouble());
            if (const double music = words[6].toDouble(); music >= 0) {
                who.musicMs.push_back(music);
                who.musicAfterMappedMs.push_back(music - words[0].toDouble());
            }
            QFile file(marksFile);
            if (!who.marks || !file.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& mark : file.readAll().split('\n')) {
                const qsizetype space = mark.lastIndexOf(' ');
                if (space <= 0) continue;
                const QString name = QString::fromUtf8(mark.left(space));
                if (!markOrder.contains(name)) markOrder << name;
                marks[name].push_back(mark.mid(space + 1).toDouble());
            }
        }
    }
    for (const Who& who : runs) {
        record(QStringLiteral("start_") + who.name, who.paintedMs);
        record(QStringLiteral("start_cpu_") + who.name, who.cpuMs);
        record(QStringLiteral("peak_") + who.name, who.peakMb);
        record(QStringLiteral("start_music_") + who.name, who.musicMs);
        record(QStringLiteral("music_after_mapped_") + who.name, who.musicAfterMappedMs);
    }
    for (const QString& name : markOrder) startMarks_.push_back({name, summarise(marks[name])});
}

// Next, in the game's own window inside the benchmark program.
void Bench::next()
{
    say(QStringLiteral("Next: %1 rounds over every level").arg(counts_.nextRounds));
    const QByteArray output = runToEnd(build_.nextBench, {build_.folder, QString::number(counts_.nextRounds)});
    recordPrinted(output);
    nextPlatform_ = printed(output, "PLATFORM");
}

void Bench::hit()
{
    say(QStringLiteral("a hit: %1 presses on the difference, the music playing").arg(counts_.hitPresses));
    const QByteArray output = runToEnd(build_.hitBench, {build_.folder, QString::number(counts_.hitPresses)});
    recordPrinted(output);
    chimeSeconds_ = printed(output, "CHIME");
}

// Idle CPU and steady memory: the game and the floor side by side, the
// music playing in both and the game's clock ticking.
void Bench::idle()
{
    say(QStringLiteral("idle: %1 s of music and clock, the game and the floor side by side").arg(counts_.idleSeconds));
    struct Watched {
        QString name;
        Background process;
        std::vector<double> cpuPercent{}, residentMb{};
        double firstCpu = 0, lastCpu = 0;
    };
    Watched watched[] = {
        {QStringLiteral("game"), {environment_, build_.game, {}, work_ + QStringLiteral("/idle.game.log")}},
        {QStringLiteral("floor"),
         {environment_, build_.floorWindow, {build_.music()}, work_ + QStringLiteral("/idle.floor.log")}},
    };
    waitForWindow(design::Title);
    waitForWindow(FloorTitle);
    std::this_thread::sleep_for(5s);  // the music under way in both

    const auto slice = std::chrono::duration<double>(double(counts_.idleSeconds) / counts_.idleSlices);
    for (Watched& w : watched) w.firstCpu = w.lastCpu = cpuSeconds(w.process.pid());
    const auto start = SteadyClock::now();
    auto since = start;
    for (int i = 0; i < counts_.idleSlices; ++i) {
        std::this_thread::sleep_for(slice);
        const auto now = SteadyClock::now();
        for (Watched& w : watched) {
            const double cpu = cpuSeconds(w.process.pid());
            w.cpuPercent.push_back(100 * (cpu - w.lastCpu) / secondsBetween(since, now));
            w.residentMb.push_back(statusMb(w.process.pid(), "VmRSS"));
            w.lastCpu = cpu;
        }
        since = now;
    }

    QJsonObject wholeWindow, byKind;
    std::vector<ByKind> kinds;
    for (Watched& w : watched) {
        const double mean = 100 * (w.lastCpu - w.firstCpu) / secondsBetween(start, since);
        wholeWindow[w.name] = jsonNumber(mean);
        kinds.push_back(residentByKind(w.process.pid()));
        byKind[w.name] = kindsJson(kinds.back());
        record(QStringLiteral("idle_peak_") + w.name, {statusMb(w.process.pid(), "VmHWM")});
        record(QStringLiteral("idle_cpu_") + w.name, w.cpuPercent);
        record(QStringLiteral("steady_") + w.name, w.residentMb);
    }
    idle_[QStringLiteral("idle_cpu_whole_window")] = wholeWindow;
    idle_[QStringLiteral("resident_by_kind_mb")] = byKind;

    idleNotes_ << QString::asprintf("Idle CPU over the whole %d s: game %.3f %%, floor %.3f %% of a core (median, min, max "
                                    "above are over %d slices).",
                                    counts_.idleSeconds, wholeWindow[QStringLiteral("game")].toDouble(),
                                    wholeWindow[QStringLiteral("floor")].toDouble(), counts_.idleSlices)
               << QString()
               << QStringLiteral("Resident memory by kind at the end of the idle run (MB):")
               << QString::asprintf("%-44s %9s %9s %9s", "", "game", "floor", "extra");
    for (std::size_t i = 0; i < kinds[0].size(); ++i) {
        idleNotes_ << QString::asprintf("%-44s %9.2f %9.2f %9.2f", KindLabels[i], kinds[0][i], kinds[1][i],
                                        kinds[0][i] - kinds[1][i]);
    }
}

// Resident memory of a game left open for the minutes given, a Hint and a
// Restart pressed every 10 s.
void Bench::soak(int minutes)
{
    say(QStringLiteral("soak: %1 min of the game left open, a Hint and a Restart every 10 s, its resident memory sampled")
            .arg(minutes));
    Background game(environment_, build_.game, {}, work_ + QStringLiteral("/soak.log"));
    waitForWindow(design::Title);
    const double openedMb = statusMb(game.pid(), "VmRSS");
    // The first presses and the music's first pass grow the heap by some
    // 0.5 to 1 MB, once; sampling starts after two minutes of the same use,
    // so that a line through that warm-up is not taken for drift.
    const auto start = SteadyClock::now() + 120s;
    const auto end = start + std::chrono::minutes(minutes);
    std::vector<Sample> samples;
    for (;;) {
        // A game that ended (or was ended) early would leave an hour of
        // empty samples and a drift of nothing: say so now instead.
        if (!game.running()) throw Failure("the game ended during the soak:\n" + game.output().toStdString());
        const auto now = SteadyClock::now();
        if (now >= start) samples.push_back({secondsBetween(start, now), statusMb(game.pid(), "VmRSS")});
        if (now >= end) break;
        // The press loads the ringed picture, the restart the first pair.
        harness::click(display_, harness::onScreen::hintButton);
        std::this_thread::sleep_for(1s);
        harness::click(display_, harness::onScreen::restartButton);
        std::this_thread::sleep_for(9s);
    }

    const std::optional<double> slope = slopePerHour(samples);
    // A single step (a buffer pool filling once) and a steady climb give the
    // same line over the whole soak; the second half alone and the largest
    // step between two samples tell them apart.
    const std::optional<double> secondHalf = slopePerHour(samples, samples.back().seconds / 2);
    const std::optional<Rise> rise = largestRise(samples);
    const std::optional<double> riseEndedAt =
        rise && rise->amount > 0 ? std::optional(rise->atSeconds) : std::nullopt;
    const auto one = [](std::optional<double> value) { return value ? summarise({*value}) : Summary{}; };
    figures_[QStringLiteral("soak_drift")] = one(slope);
    figures_[QStringLiteral("soak_drift_second_half")] = one(secondHalf);
    figures_[QStringLiteral("soak_largest_step")] = one(rise ? std::optional(rise->amount) : std::nullopt);

    QJsonArray secondsMb;
    for (const Sample& s : samples) secondsMb.append(QJsonArray{jsonNumber(s.seconds), jsonNumber(s.value)});
    soak_ = {
        {QStringLiteral("minutes"), minutes},
        {QStringLiteral("samples"), static_cast<int>(samples.size())},
        {QStringLiteral("opened_mb"), jsonNumber(openedMb)},
        {QStringLiteral("first_mb"), jsonNumber(samples.front().value)},
        {QStringLiteral("last_mb"), jsonNumber(samples.back().value)},
        {QStringLiteral("mb_per_hour"), jsonNumber(slope)},
        {QStringLiteral("second_half_mb_per_hour"), jsonNumber(secondHalf)},
        {QStringLiteral("largest_step_mb"), jsonNumber(rise ? std::optional(rise->amount) : std::nullopt)},
        {QStringLiteral("largest_step_at_s"), jsonNumber(riseEndedAt)},
        {QStringLiteral("seconds_mb"), secondsMb},
    };
    soakNotes_ << QString::asprintf("Soak: %zu samples over %d min after a 2-min warm-up; resident %.3f MB when the window "
                                    "opened, %.3f MB at the first sample, %.3f MB at the last; %s.",
                                    samples.size(), minutes, openedMb, samples.front().value, samples.back().value,
                                    riseEndedAt ? qPrintable(QString::asprintf("the largest rise between two samples ends "
                                                                               "%.0f s in", *riseEndedAt))
                                                : "it never rose from one sample to the next");
}

void Bench::generate()
{
    say(QStringLiteral("generating the picture folder: %1 runs").arg(counts_.generateRuns));
    const QString photos = work_ + QStringLiteral("/photos");
    const std::size_t expected = filesUnder(build_.photos());
    std::vector<double> wall, cpu;
    for (int i = 0; i < counts_.generateRuns; ++i) {
        QDir(photos).removeRecursively();
        const Timed timed = runTimed(build_.generator, {photos}, work_ + QStringLiteral("/generate.log"));
        if (const std::size_t files = filesUnder(photos); files != expected) {
            throw Failure(QStringLiteral("the generator wrote %1 files, not %2").arg(files).arg(expected).toStdString());
        }
        wall.push_back(timed.wallSeconds);
        cpu.push_back(timed.cpuSeconds);
    }
    record(QStringLiteral("generate_wall"), wall);
    record(QStringLiteral("generate_cpu"), cpu);
}

// Rating every level of the build's picture folder, as a person runs it:
// the whole check, the table and the chart.
void Bench::rateDifficulty()
{
    say(QStringLiteral("rating the picture folder's difficulty: %1 runs").arg(counts_.generateRuns));
    const QStringList arguments{build_.photos(), QStringLiteral("--difficulty"), QStringLiteral("--chart"),
                                work_ + QStringLiteral("/difficulty.png")};
    std::vector<double> wall, cpu;
    for (int i = 0; i < counts_.generateRuns; ++i) {
        const Timed timed = runTimed(build_.photosCheck, arguments, work_ + QStringLiteral("/difficulty.log"), 1);
        wall.push_back(timed.wallSeconds);
        cpu.push_back(timed.cpuSeconds);
    }
    record(QStringLiteral("difficulty_wall"), wall);
    record(QStringLiteral("difficulty_cpu"), cpu);
}

// The success sound on its own, the wave player with a silent stream.
void Bench::wavePlayer()
{
    say(QStringLiteral("the wave player on its own"));
    wavePlayerOutput_ = runToEnd(build_.wavePlayerBench, {}, QProcess::MergedChannels);
}

void Bench::printNotes() const
{
    std::printf("\nThe game's start, from exec, median of %d runs (its own marks; the table's figure is when the "
                "screen shows the window):\n",
                counts_.startRuns);
    double previous = 0;
    for (const auto& [name, summary] : startMarks_) {
        std::printf("  %-18s %7.1f ms  (+%.1f)\n", qPrintable(name), summary.median, summary.median - previous);
        previous = summary.median;
    }
    for (const QString& note : idleNotes_) std::printf("%s\n", qPrintable(note));
    std::printf("\nNext ran on Qt's %s platform; the hit played the %s s photos/sound.wav with the music stream muted at "
                "the server.\n",
                qPrintable(nextPlatform_), qPrintable(chimeSeconds_));
    for (const QString& note : soakNotes_) std::printf("%s\n", qPrintable(note));
    std::printf("\nThe wave player on its own (quillow_wave_player_bench: a silent low-latency stream instead of the "
                "music):\n%s",
                wavePlayerOutput_.constData());
}

QJsonObject Bench::json() const
{
    QJsonObject out = idle_;
    QJsonObject marks;
    for (const auto& [name, summary] : startMarks_) marks[name] = summary.median;
    out[QStringLiteral("start_marks_ms")] = marks;
    out[QStringLiteral("next_platform")] = nextPlatform_;
    if (!soak_.isEmpty()) out[QStringLiteral("soak")] = soak_;
    return out;
}

}  // namespace quillow::bench
