// SPDX-License-Identifier: MIT
// Runs every benchmark against this build and prints one table of figures,
// each beside the floor measured in the same run where there is one; writes
// the same figures to BUILD/bench.json. The figures are for reading:
// nothing here passes or fails on them.
//
// usage: quillow_bench [--quick] [--soak MINUTES]

#include "bench_runs.h"
#include "private_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

using namespace quillow;
using namespace quillow::bench;

namespace {

// Full is the normal run and Quick the --quick one; each of Quick's six counts is at most Full's.
constexpr Counts Full{9, 5, 11, 60, 6, 3};
constexpr Counts Quick{3, 1, 5, 10, 2, 1};

struct Options {
    bool quick = false;
    int soakMinutes = 0;
    Counts counts() const { return quick ? Quick : Full; }
};

// Takes the list by value because it consumes it; the first word is the program. An unknown word,
// a "--soak" with nothing after it, or minutes that are not a whole number or are negative give
// nothing, and main prints the usage. "--soak 0" is accepted and means no soak; a repeated --soak
// keeps the last value.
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

// getloadavg returns how many samples it filled; anything but 3, a failure included, reads
// "unknown".
QString loadAverage()
{
    double load[3]{};
    return getloadavg(load, 3) == 3 ? QString::asprintf("%.2f %.2f %.2f", load[0], load[1], load[2])
                                    : QStringLiteral("unknown");
}

// Each row names its figure, its floor figure (empty for none), unit, label, target and, for
// soak_drift only, what to say when absent. A run without --soak therefore shows one "not run"
// line, and the other two soak rows drop out. The idle row's label needs the counts for its
// seconds.
std::vector<Row> tableRows(const Counts& counts)
{
    const QString forReading = QStringLiteral("(for reading)");
    return {
        {QStringLiteral("start_game"), QStringLiteral("start_content"), QStringLiteral("ms"),
         QStringLiteral("start to first painted window (Xvfb)"), QStringLiteral("<= 1.1x floor")},
        {QStringLiteral("start_cpu_game"), QStringLiteral("start_cpu_content"), QStringLiteral("ms"),
         QStringLiteral("  CPU time used by then, all threads"), {}},
        {QStringLiteral("start_floor"), {}, QStringLiteral("ms"), QStringLiteral("  the bare window, no content"), forReading},
        {QStringLiteral("start_music_game"), QStringLiteral("start_music_content"), QStringLiteral("ms"),
         QStringLiteral("exec -> music stream on the sink"), forReading},
        {QStringLiteral("music_after_mapped_game"), {}, QStringLiteral("ms"),
         QStringLiteral("  window mapped -> music stream on the sink"), QStringLiteral("< 150 ms")},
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
        {QStringLiteral("difficulty_wall"), {}, QStringLiteral("s"), QStringLiteral("rating difficulty: photos-check (wall)"),
         QStringLiteral("< 10 s")},
        {QStringLiteral("difficulty_cpu"), {}, QStringLiteral("s"), QStringLiteral("  the same, user + system CPU"), {}},
    };
}

// "-" when either figure is absent or ratio gives no value, for example when the floor measured
// nothing.
QString ratioText(const Figures& figures, const QString& figure, const QString& floor)
{
    const auto a = figures.find(figure), b = figures.find(floor);
    const std::optional<double> r = a != figures.end() && b != figures.end() ? ratio(a->second, b->second) : std::nullopt;
    return r ? QString::asprintf("%.2f", *r) : QStringLiteral("-");
}

int run(const Options& options)
{
    const Build build{
        .folder = QStringLiteral(QUILLOW_BUILD_DIR),
        .assets = QStringLiteral(QUILLOW_ASSETS),
        .game = QStringLiteral(QUILLOW_PROGRAM),
        .generator = QStringLiteral(QUILLOW_GENERATOR),
        .photosCheck = QStringLiteral(QUILLOW_PHOTOS_CHECK),
        .floorWindow = QStringLiteral(QUILLOW_FLOOR_WINDOW),
        .firstPaint = QStringLiteral(QUILLOW_FIRST_PAINT),
        .nextBench = QStringLiteral(QUILLOW_NEXT_BENCH),
        .hitBench = QStringLiteral(QUILLOW_HIT_BENCH),
        .wavePlayerBench = QStringLiteral(QUILLOW_WAVE_PLAYER_BENCH),
    };
    // Every program is checked before anything runs, so a partial build fails at once rather than
    // after minutes of measuring.
    for (const QString& file : {build.game, build.generator, build.photosCheck, build.music(), build.floorWindow,
                                build.firstPaint, build.nextBench, build.hitBench, build.wavePlayerBench}) {
        if (!QFile::exists(file)) throw Failure("missing " + file.toStdString() + "; build the target quillow_bench");
    }
    // QTemporaryDir fills in the XXXXXX with a unique name and removes the folder, with the runs'
    // logs, when run returns or throws.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/quillow-bench.XXXXXX"));
    if (!work.isValid()) throw Failure("cannot make a working folder");
    // The services give the display and environment the benchmarks run under; a non-empty problem
    // means they could not be set up.
    const harness::PrivateServices services;
    if (!services.problem().isEmpty()) throw Failure(services.problem().toStdString());

    say(QStringLiteral("load average before the run: %1 on %2 cores").arg(loadAverage()).arg(std::thread::hardware_concurrency()));
    const Counts counts = options.counts();
    Bench bench(build, counts, services.display(), services.environment(), work.path());
    // The benchmarks run one after another and each adds its figures to bench; the soak runs only
    // when minutes were given.
    bench.startUp();
    bench.next();
    bench.hit();
    bench.idle();
    if (options.soakMinutes > 0) bench.soak(options.soakMinutes);
    bench.generate();
    bench.rateDifficulty();
    bench.wavePlayer();

    // A reference into bench, valid only while bench lives, which it does until run returns.
    const Figures& figures = bench.figures();
    const std::vector<Row> rows = tableRows(counts);
    std::printf("%s\n", qPrintable(tableText(rows, figures)));
    std::printf("Against the bare window without content, the game's start is %sx and its peak resident memory %sx.\n",
                qPrintable(ratioText(figures, QStringLiteral("start_game"), QStringLiteral("start_floor"))),
                qPrintable(ratioText(figures, QStringLiteral("peak_game"), QStringLiteral("peak_floor"))));
    bench.printNotes();
    std::printf("Load average after the run: %s (others' builds on the same cores make every figure noisier).\n",
                qPrintable(loadAverage()));

    // The report starts from what the benchmarks gathered (start marks, idle detail, the soak when
    // it ran), and the run's own settings and the table's figures are added on top.
    QJsonObject report = bench.json();
    report[QStringLiteral("quick")] = options.quick;
    report[QStringLiteral("idle_seconds")] = counts.idleSeconds;
    report[QStringLiteral("figures")] = figuresJson(rows, figures);
    QFile out(build.folder + QStringLiteral("/bench.json"));
    // A failed open or a negative write count both throw, and main turns the Failure into status
    // 1.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(QJsonDocument(report).toJson()) < 0) {
        throw Failure("cannot write " + out.fileName().toStdString());
    }
    say(QStringLiteral("wrote ") + out.fileName());
    return 0;
}

}  // namespace

// Exit status 2 means bad options, 1 a Failure from any step, and 0 a finished run.
int main(int argc, char** argv)
{
    // The application object must exist before arguments() can be read from it.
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
