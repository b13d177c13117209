// SPDX-License-Identifier: MIT
#include "background_music.h"
#include "form1.h"
#include "mci_cmd.h"
#include "platform_media_control.h"
#include "startup_marks.h"
#include "window_system_check.h"
#include "window_fonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QMessageBox>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The name the game was started by, without the folder it was found in.
std::string commandName(const char* argv0)
{
    const std::string name = argv0 == nullptr ? std::string() : std::filesystem::path(argv0).filename().string();
    return name.empty() ? std::string("quillow") : name;
}

// An unknown option as the user typed it, dashes and all, where Qt names it
// without them.
QString asTyped(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments.sliced(1)) {
        if (argument == QStringLiteral("--")) break;
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        qsizetype dashes = 0;
        while (dashes < option.size() && option[dashes] == QLatin1Char('-')) ++dashes;
        if (dashes > 0 && option.sliced(dashes) == name) return option;
    }
    return QStringLiteral("--") + name;
}

// Answers --help and --version, and refuses what it does not know, before
// any window system is touched: they work on a machine with no display.
// Returns the exit status when the game is not to start.
std::optional<int> answerCommandLine(int argc, char** argv)
{
    if (argc <= 1) return std::nullopt;
    // Qt's usage line gives the program's first argument whole, the folder
    // too (/usr/games/quillow); the command's name alone is what a user types.
    std::string command = commandName(argv[0]);
    std::vector<char*> arguments(argv, argv + argc);
    arguments[0] = command.data();
    int count = argc;
    const QCoreApplication application(count, arguments.data());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Quillow, a spot-the-difference game: 132 plants, each shown twice side by side,\n"
        "the right picture altered in one small spot. Find the spot and click it."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The toolkit's own options, which QApplication reads later: a desktop
    // restoring its session starts programs with -session, and -platform or
    // -style are how a user picks a window system or a look. They are taken
    // here, one dash or two, and left to QApplication.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    const auto refuse = [&parser, &command](const QString& why) {
        std::fprintf(stderr, "%s: %s\n\n%s", command.c_str(), qUtf8Printable(why), qUtf8Printable(parser.helpText()));
        return 2;
    };
    if (!parser.parse(QCoreApplication::arguments())) {
        if (!parser.unknownOptionNames().isEmpty()) {
            return refuse(QStringLiteral("unknown option ")
                          + asTyped(QCoreApplication::arguments(), parser.unknownOptionNames().constFirst()));
        }
        return refuse(parser.errorText());
    }
    // Qt adds --help-all for its own options; the game takes none of them.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("quillow %s\n", QUILLOW_VERSION);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
    }
    return std::nullopt;
}

// Runs its work once, right after the window's first paint has been
// handed to the window system.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> work) : work_(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint ends by flushing the frame, then this runs.
            QMetaObject::invokeMethod(this, work_, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

int main(int argc, char** argv)
{
    quillow::startup::mark("main");
    QCoreApplication::setApplicationName(QStringLiteral("quillow"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLOW_VERSION));
    if (const std::optional<int> status = answerCommandLine(argc, argv)) return *status;

#if defined(__GLIBC__)
    // Every level decodes two pictures of most of a megabyte each and frees
    // the pair it replaces. glibc raises its mmap threshold after the first
    // such free, so later pictures come from the heap, where a freed buffer
    // under a live one cannot go back to the system and the resident size
    // creeps up over an hour's play. A fixed threshold keeps each picture in
    // a mapping of its own, returned whole when the picture goes.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    if (const auto why = quillow::missingDisplay(argc, argv)) {
        std::fputs(why->c_str(), stderr);
        return 1;
    }
    std::optional<quillow::WindowSystemGuard> guard(std::in_place);
    QApplication application(argc, argv);
    guard.reset();
    quillow::startup::mark("application");
    // The desktop matches the window to its menu entry and icon by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLOW_APP_ID));
    quillow::installWindowFonts(application);
    quillow::startup::mark("fonts");
    // Work the window needs before it can show, shared with a second core:
    // the font database reads the system's font configuration (its
    // functions are thread-safe) and the window's own pictures are decoded
    // there, the first level's pair here.
    auto windowPictures = std::async(std::launch::async, [] {
        QFontDatabase::families();
        return quillow::DesignPictures::decodeWindowPictures(quillow::design::ClientSize);
    });
    quillow::DesignPictures::Pair firstPair = quillow::DesignPictures::decodeFirstPair();

    const std::unique_ptr<quillow::MediaControl> sound = quillow::makeMediaControl();
    quillow::Form1 window({
        .folder = quillow::PictureFolder(quillow::PictureFolder::ProgramDirectory()),
        .makeWavePlayer = [&sound] { return std::make_unique<quillow::WavePlayerOf<quillow::MCICmd>>(*sound); },
        .makerPage = QUrl(QStringLiteral(QUILLOW_MAKER_PAGE)),
        .openUrl = [](const QUrl& address) { return QDesktopServices::openUrl(address); },
        .reportFailure = [](QWidget* parent, const QString& message) {
            QMessageBox::warning(parent, quillow::design::Title, message);
        },
        .designPictures = [&] {
            quillow::DesignPictures pictures = windowPictures.get();
            pictures.firstLeft = std::move(firstPair.left);
            pictures.firstRight = std::move(firstPair.right);
            quillow::startup::mark("design pictures");
            return pictures;
        }(),
    });
    quillow::startup::mark("window built");
    // The music starts as soon as the first frame is out.
    std::optional<quillow::BackgroundMusic> music;
    AfterFirstPaint afterFirstPaint(window, [&] {
        quillow::startup::mark("first frame out");
        music.emplace();
        window.startMusic(music->player(), music->loop());
        quillow::startup::mark("music started");
    });
    window.show();
    quillow::startup::mark("shown");
    return application.exec();
}
