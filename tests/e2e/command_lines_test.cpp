// SPDX-License-Identifier: MIT
// What a player or a packager meets on the command line: the built game,
// checker and generator run as processes, each command line answered with
// its exit status and its first line, under the name the command was
// started by. They run as on a machine with no desktop session, where no
// display, no runtime folder and no Qt settings are given, and must say
// nothing of the toolkit's own there.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quillow::e2e {
namespace {

enum class Program { Game, Checker, CheckerAsPackaged, Generator };
enum class Stream { Out, Err };

// Stand-ins in the table, replaced when a case runs.
const QString Scratch = QStringLiteral("SCRATCH");    // a folder of the case's own
const QString FreeDisplay = QStringLiteral("FREE");   // an X display no server has

struct CommandLine {
    const char* name;
    Program program;
    QStringList arguments;
    QString display;  // DISPLAY, or none when empty
    int status;
    Stream stream;
    std::string firstLine;
};

void PrintTo(const CommandLine& line, std::ostream* stream)
{
    *stream << line.name;
}

const std::string NoDisplay = "quillow: no display to show the window on: set DISPLAY (X11) or WAYLAND_DISPLAY "
                              "(Wayland), as a desktop session does";
const std::string CheckUsage = " [DIR] [--sheet FILE.png] [--difficulty [--chart FILE.png]]";
const std::string GeneratorUsage = "usage: quillow-photos PHOTOS_DIR [--design ASSETS_DIR]";

const CommandLine commandLines[] = {
    {"gameHelp", Program::Game, {"--help"}, {}, 0, Stream::Out, "Usage: quillow [options]"},
    {"gameVersion", Program::Game, {"--version"}, {}, 0, Stream::Out, "quillow " QUILLOW_VERSION},
    {"gameUnknownOption", Program::Game, {"--bogus"}, {}, 2, Stream::Err, "quillow: unknown option --bogus"},
    {"gameUnknownShortOption", Program::Game, {"-x"}, {}, 2, Stream::Err, "quillow: unknown option -x"},
    {"gameUnexpectedArgument", Program::Game, {"extra"}, {}, 2, Stream::Err, "quillow: unexpected argument 'extra'"},
    {"gameWithoutDisplay", Program::Game, {}, {}, 1, Stream::Err, NoDisplay},
    {"gameOnADisplayWithNoServer", Program::Game, {}, FreeDisplay, 1, Stream::Err, NoDisplay},

    {"checkHelp", Program::Checker, {"--help"}, {}, 0, Stream::Out, "usage: photos-check" + CheckUsage},
    // The checker keeps no version of its own apart from the game's package.
    {"checkVersion", Program::Checker, {"--version"}, {}, 2, Stream::Err, "photos-check: unknown option --version"},
    {"checkUnknownOption", Program::Checker, {"--bogus"}, {}, 2, Stream::Err, "photos-check: unknown option --bogus"},
    {"checkSecondFolder", Program::Checker, {"one", "two"}, {}, 2, Stream::Err,
     "photos-check: give at most one folder"},
    {"checkMissingFolder", Program::Checker, {"SCRATCH/photos"}, {}, 1, Stream::Out, "SCRATCH/photos: no such folder"},
    {"checkChartWithoutDifficulty", Program::Checker, {"SCRATCH/photos", "--chart", "SCRATCH/chart.png"}, {}, 2,
     Stream::Err, "photos-check: --chart goes with --difficulty"},
    // Drawing starts the toolkit's GUI machinery, which must stay as quiet.
    {"checkWithSheet", Program::Checker, {"SCRATCH/photos", "--sheet", "SCRATCH/sheet.png"}, {}, 1, Stream::Out,
     "SCRATCH/photos: no such folder"},
    {"checkWithDifficulty", Program::Checker, {"SCRATCH/photos", "--difficulty", "--chart=SCRATCH/chart.png"}, {}, 1,
     Stream::Out, "level  name        score  band    target  colour vision"},

    {"packagedCheckHelp", Program::CheckerAsPackaged, {"--help"}, {}, 0, Stream::Out,
     "usage: quillow-photos-check" + CheckUsage},
    {"packagedCheckUnknownOption", Program::CheckerAsPackaged, {"--bogus"}, {}, 2, Stream::Err,
     "quillow-photos-check: unknown option --bogus"},
    {"packagedCheckMissingFolder", Program::CheckerAsPackaged, {"SCRATCH/photos"}, {}, 1, Stream::Out,
     "SCRATCH/photos: no such folder"},

    {"generatorHelp", Program::Generator, {"--help"}, {}, 0, Stream::Out, GeneratorUsage},
    {"generatorWithoutFolder", Program::Generator, {}, {}, 2, Stream::Err, GeneratorUsage},
    {"generatorOptionForAFolder", Program::Generator, {"--bogus"}, {}, 2, Stream::Err, GeneratorUsage},
};

// An X display number with neither a socket nor a lock file, far above the
// numbers that the tests' own X servers take from 0 up.
QString freeDisplay()
{
    for (int number = 4000;; ++number) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
            && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            return QStringLiteral(":%1").arg(number);
        }
    }
}

// The user's environment without what a desktop session or a test run
// adds: no display, no runtime folder, no platform or logging rules for Qt.
// Temporary files go to the case's own folder, where they can be seen.
QProcessEnvironment sessionless(const QString& display, const QString& scratch)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& key : environment.keys()) {
        if (key.startsWith(QStringLiteral("QT_")) || key == QStringLiteral("DISPLAY")
            || key == QStringLiteral("WAYLAND_DISPLAY") || key == QStringLiteral("XDG_RUNTIME_DIR")
            || key == QStringLiteral("XDG_SESSION_TYPE")) {
            environment.remove(key);
        }
    }
    if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("TMPDIR"), scratch);
    return environment;
}

std::string firstLineOf(const QByteArray& text)
{
    return text.left(text.indexOf('\n')).toStdString();
}

class CommandLines : public ::testing::TestWithParam<CommandLine> {};

TEST_P(CommandLines, AnswerWithTheirStatusAndFirstLineAndNoToolkitWarning)
{
    const CommandLine& line = GetParam();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString here = scratch.path();
    const QString temporary = here + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));

    QString program;
    switch (line.program) {
    case Program::Game: program = QStringLiteral(QUILLOW_PROGRAM); break;
    case Program::Checker: program = QStringLiteral(QUILLOW_PHOTOS_CHECK); break;
    case Program::Generator: program = QStringLiteral(QUILLOW_GENERATOR); break;
    case Program::CheckerAsPackaged:
        // As the package installs it: a link of another name to the program.
        program = here + QStringLiteral("/quillow-photos-check");
        ASSERT_TRUE(QFile::link(QStringLiteral(QUILLOW_PHOTOS_CHECK), program));
        break;
    }
    QStringList arguments = line.arguments;
    arguments.replaceInStrings(Scratch, here);

    QProcess process;
    process.setProcessEnvironment(
        sessionless(line.display == FreeDisplay ? freeDisplay() : line.display, temporary));
    process.setWorkingDirectory(here);
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForStarted(10000)) << program.toStdString();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        FAIL() << "still running after a minute";
    }
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    const std::string both = "stdout:\n" + out.toStdString() + "stderr:\n" + err.toStdString();

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << both;
    EXPECT_EQ(process.exitCode(), line.status) << both;
    std::string expected = line.firstLine;
    if (const auto at = expected.find(Scratch.toStdString()); at != std::string::npos) {
        expected.replace(at, static_cast<std::size_t>(Scratch.size()), here.toStdString());
    }
    EXPECT_EQ(firstLineOf(line.stream == Stream::Out ? out : err), expected) << both;
    // An answer on the output comes alone; one on the error output is the
    // command's own message, perhaps with the usage under it, and never
    // one of Qt's: its warnings carry a category (qt.qpa.xcb: ...) or name
    // the class that warns.
    if (line.stream == Stream::Out) {
        EXPECT_EQ(err.toStdString(), "") << both;
    }
    for (const QByteArray& errLine : err.split('\n')) {
        EXPECT_FALSE(errLine.startsWith("qt.")) << both;
        EXPECT_FALSE(errLine.contains("QStandardPaths")) << both;
    }
    // Nothing left behind in the temporary folder: no runtime folder that
    // Qt made for want of one, and none of ours.
    EXPECT_EQ(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString(),
              "")
        << both;
}

INSTANTIATE_TEST_SUITE_P(EachCommandLine, CommandLines, ::testing::ValuesIn(commandLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillow::e2e
