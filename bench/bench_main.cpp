// SPDX-License-Identifier: MIT
// Runs every benchmark against this build and prints one table of figures,
// each beside the floor measured in the same run where there is one; writes
// the same figures to BUILD/bench.json. The figures are for reading:
// nothing here passes or fails on them.
//
// usage: quillow_bench [--quick] [--soak MINUTES]

#include "bench_report.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace quillow::bench;
using namespace std::chrono_literals;

namespace {

struct Counts {
    int startRuns, nextRounds, hitPresses, idleSeconds, idleSlices, generateRuns;
};
constexpr Counts Full{9, 5, 11, 60, 6, 3};
constexpr Counts Quick{3, 1, 5, 10, 2, 1};

struct Options {
    bool quick = false;
    int soakMinutes = 0;
    Counts counts() const { return quick ? Quick : Full; }
};

std::optional<Options> parseOptions(QStringList arguments)
{
    Options options;
    arguments.removeFirst();
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == u"--quick") {
            options.quick = true;
        } else if (option == u"--soak" && !arguments.isEmpty()) {
            bool ok = false;
            options.soakMinutes = arguments.takeFirst().toInt(&ok);
            if (!ok || options.soakMinutes < 0) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// What ends the run: said once, after the services it started are gone.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void say(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

QString loadAverage()
{
    double load[3]{};
    const int n = getloadavg(load, 3);
    return n == 3 ? QString::asprintf("%.2f %.2f %.2f", load[0], load[1], load[2]) : QStringLiteral("unknown");
}

// What this build holds, where CMake put it.
struct Build {
    QString folder = QStringLiteral(QUILLOW_BUILD_DIR);
    QString game = QStringLiteral(QUILLOW_PROGRAM);
    QString generator = QStringLiteral(QUILLOW_GENERATOR);
    QString floorWindow = QStringLiteral(QUILLOW_FLOOR_WINDOW);
    QString firstPaint = QStringLiteral(QUILLOW_FIRST_PAINT);
    QString nextBench = QStringLiteral(QUILLOW_NEXT_BENCH);
    QString hitBench = QStringLiteral(QUILLOW_HIT_BENCH);
    QString wavePlayerBench = QStringLiteral(QUILLOW_WAVE_PLAYER_BENCH);
    QString assets = QStringLiteral(QUILLOW_ASSETS);

    QString photos() const { return folder + QStringLiteral("/photos"); }
    QString music() const { return photos() + QStringLiteral("/BGM.mp3"); }
};

class Bench {
public:
    Bench(const Build& build, const Counts& counts, QProcessEnvironment environment, const QString& work)
        : build_(build), counts_(counts), environment_(std::move(environment)), work_(work)
    {
    }

    void startUp();
    void next();
    void hit();
    void generate();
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

    const Build& build_;
    const Counts counts_;
    const QProcessEnvironment environment_;
    const QString work_;
    Figures figures_;
    QString nextPlatform_, chimeSeconds_;
    QByteArray wavePlayerOutput_;
};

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
        throw Failure(QStringLiteral("%1 failed: %2%3")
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

// The word after `key` at the start of a line the program printed.
QString printed(const QByteArray& output, const char* key)
{
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 2 && words[0] == key) return QString::fromUtf8(words[1]);
    }
    return {};
}

// The game and its floor, started turn about: how soon each window is on
// the screen, the CPU it used by then, and its peak memory once settled.
// The floor once more shows the pictures and texts the game's window opens
// with: what drawing that content costs a stock Qt window.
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
        std::vector<double> paintedMs{}, cpuMs{}, peakMb{};
    };
    const QString floorTitle = QStringLiteral("Quillow floor");
    Who runs[] = {
        {QStringLiteral("game"), QStringLiteral("Quillow 2.1"), {build_.game}},
        {QStringLiteral("floor"), floorTitle, {build_.floorWindow, build_.music()}},
        {QStringLiteral("content"), floorTitle, QStringList{build_.floorWindow, build_.music()} + content},
    };
    for (int i = 0; i < counts_.startRuns; ++i) {
        for (Who& who : runs) {
            // mapped_ms painted_ms hwm_kb rss_kb captures cpu_ms
            const QByteArray line = runToEnd(build_.firstPaint, QStringList{QStringLiteral("--title"), who.title,
                                                                            QStringLiteral("--hold"), QStringLiteral("2"),
                                                                            QStringLiteral("--")}
                                                                    + who.command);
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() != 6) throw Failure("the first-paint probe printed: " + line.toStdString());
            who.paintedMs.push_back(words[1].toDouble());
            who.peakMb.push_back(words[2].toDouble() / 1024);
            who.cpuMs.push_back(words[5].toDouble());
        }
    }
    for (const Who& who : runs) {
        record(QStringLiteral("start_") + who.name, who.paintedMs);
        record(QStringLiteral("start_cpu_") + who.name, who.cpuMs);
        record(QStringLiteral("peak_") + who.name, who.peakMb);
    }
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

// A program run to its end, with the wall and CPU time it took: rusage of
// that one child, which QProcess does not give.
struct Timed {
    double wallSeconds = 0, cpuSeconds = 0;
};

Timed runTimed(const QString& program, const QStringList& arguments, const QString& errorFile)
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
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) throw Failure("cannot start " + program.toStdString());
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        QFile error(errorFile);
        error.open(QIODevice::ReadOnly);
        throw Failure(program.toStdString() + " failed: " + error.readAll().toStdString());
    }
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {std::chrono::duration<double>(end - start).count(), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

std::size_t filesUnder(const QString& folder)
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.toStdString())) n += entry.is_regular_file();
    return n;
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
        const std::size_t files = filesUnder(photos);
        if (files != expected) {
            throw Failure(QStringLiteral("the generator wrote %1 files, not %2").arg(files).arg(expected).toStdString());
        }
        wall.push_back(timed.wallSeconds);
        cpu.push_back(timed.cpuSeconds);
    }
    record(QStringLiteral("generate_wall"), wall);
    record(QStringLiteral("generate_cpu"), cpu);
}

// The success sound on its own, the wave player with a silent stream.
void Bench::wavePlayer()
{
    say(QStringLiteral("the wave player on its own"));
    wavePlayerOutput_ = runToEnd(build_.wavePlayerBench, {}, QProcess::MergedChannels);
}

void Bench::printNotes() const
{
    std::printf("Next ran on Qt's %s platform; the hit played the %s s photos/sound.wav with the music stream muted at the "
                "server.\n",
                qPrintable(nextPlatform_), qPrintable(chimeSeconds_));
    std::printf("\nThe wave player on its own (quillow_wave_player_bench: a silent low-latency stream instead of the "
                "music):\n%s",
                wavePlayerOutput_.constData());
}

QJsonObject Bench::json() const
{
    return {{QStringLiteral("next_platform"), nextPlatform_}};
}

std::vector<Row> tableRows(const Counts& counts)
{
    const QString forReading = QStringLiteral("(for reading)");
    return {
        {QStringLiteral("start_game"), QStringLiteral("start_content"), QStringLiteral("ms"),
         QStringLiteral("start to first painted window (Xvfb)"), QStringLiteral("<= 1.1x floor")},
        {QStringLiteral("start_cpu_game"), QStringLiteral("start_cpu_content"), QStringLiteral("ms"),
         QStringLiteral("  CPU time used by then, all threads"), {}},
        {QStringLiteral("start_floor"), {}, QStringLiteral("ms"), QStringLiteral("  the bare window, no content"), forReading},
        {QStringLiteral("next_press_to_painted"), QStringLiteral("next_decode_floor"), QStringLiteral("ms"),
         QStringLiteral("Next: press to both pictures painted"), QStringLiteral("< 16 ms, <= 2x floor")},
        {QStringLiteral("hit_first_sample"), {}, QStringLiteral("ms"), QStringLiteral("hit: press to first sample at the server"),
         QStringLiteral("< 30 ms")},
        {QStringLiteral("hit_held_minus_length"), {}, QStringLiteral("ms"), QStringLiteral("hit: window held minus sound length"),
         QStringLiteral("< 60 ms")},
        {QStringLiteral("idle_cpu_game"), QStringLiteral("idle_cpu_floor"), QStringLiteral("%core"),
         QStringLiteral("idle CPU, music + clock (%1 s)").arg(counts.idleSeconds), QStringLiteral("< 2 %")},
        {QStringLiteral("peak_game"), QStringLiteral("peak_content"), QStringLiteral("MB"),
         QStringLiteral("peak resident (VmHWM, 2 s after paint)"), QStringLiteral("<= 1.1x floor")},
        {QStringLiteral("peak_floor"), {}, QStringLiteral("MB"), QStringLiteral("  the bare window, no content"), forReading},
        {QStringLiteral("idle_peak_game"), QStringLiteral("idle_peak_floor"), QStringLiteral("MB"),
         QStringLiteral("peak resident (VmHWM, after idle run)"), QStringLiteral("(bare window; for reading)")},
        {QStringLiteral("steady_game"), QStringLiteral("steady_floor"), QStringLiteral("MB"),
         QStringLiteral("steady resident (VmRSS, idle run)"), QStringLiteral("(bare window; for reading)")},
        {QStringLiteral("soak_drift"), {}, QStringLiteral("MB/h"), QStringLiteral("resident drift over the soak"),
         QStringLiteral("< 1 MB/h"), QStringLiteral("not run (--soak MINUTES)")},
        {QStringLiteral("soak_drift_second_half"), {}, QStringLiteral("MB/h"), QStringLiteral("  the same, over its second half only"),
         QStringLiteral("< 1 MB/h")},
        {QStringLiteral("soak_largest_step"), {}, QStringLiteral("MB"), QStringLiteral("  largest rise between two samples"), {}},
        {QStringLiteral("generate_wall"), {}, QStringLiteral("s"), QStringLiteral("generating the picture folder (wall)"),
         QStringLiteral("< 15 s on 2 cores")},
        {QStringLiteral("generate_cpu"), {}, QStringLiteral("s"), QStringLiteral("  the same, user + system CPU"), {}},
    };
}

QString ratioText(const Figures& figures, const QString& figure, const QString& floor)
{
    const auto a = figures.find(figure), b = figures.find(floor);
    const std::optional<double> r = a != figures.end() && b != figures.end() ? ratio(a->second, b->second) : std::nullopt;
    return r ? QString::asprintf("%.2f", *r) : QStringLiteral("-");
}

int run(const Options& options)
{
    const Build build;
    for (const QString& file : {build.game, build.generator, build.music(), build.floorWindow, build.firstPaint,
                                build.nextBench, build.hitBench, build.wavePlayerBench}) {
        if (!QFile::exists(file)) throw Failure("missing " + file.toStdString() + "; build the target quillow_bench");
    }
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/quillow-bench.XXXXXX"));
    if (!work.isValid()) throw Failure("cannot make a working folder");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt wants a runtime folder of its own; a private one keeps its warning quiet.
    const QString runtime = work.filePath(QStringLiteral("runtime"));
    QDir().mkdir(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    say(QStringLiteral("load average before the run: %1 on %2 cores").arg(loadAverage()).arg(std::thread::hardware_concurrency()));
    const Counts counts = options.counts();
    Bench bench(build, counts, environment, work.path());
    bench.startUp();
    bench.next();
    bench.hit();
    bench.generate();
    bench.wavePlayer();

    const Figures& figures = bench.figures();
    const std::vector<Row> rows = tableRows(counts);
    std::printf("%s\n", qPrintable(tableText(rows, figures)));
    std::printf("Against the bare window without content, the game's start is %sx and its peak resident memory %sx.\n",
                qPrintable(ratioText(figures, QStringLiteral("start_game"), QStringLiteral("start_floor"))),
                qPrintable(ratioText(figures, QStringLiteral("peak_game"), QStringLiteral("peak_floor"))));
    bench.printNotes();
    std::printf("Load average after the run: %s (others' builds on the same cores make every figure noisier).\n",
                qPrintable(loadAverage()));

    QJsonObject report = bench.json();
    report[QStringLiteral("quick")] = options.quick;
    report[QStringLiteral("idle_seconds")] = counts.idleSeconds;
    report[QStringLiteral("figures")] = figuresJson(rows, figures);
    QFile out(build.folder + QStringLiteral("/bench.json"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(QJsonDocument(report).toJson()) < 0) {
        throw Failure("cannot write " + out.fileName().toStdString());
    }
    say(QStringLiteral("wrote ") + out.fileName());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::optional<Options> options = parseOptions(application.arguments());
    if (!options) {
        std::fprintf(stderr, "usage: quillow_bench [--quick] [--soak MINUTES]\n");
        return 2;
    }
    try {
        return run(*options);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "quillow_bench: %s\n", failure.what());
        return 1;
    }
}
