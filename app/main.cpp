// SPDX-License-Identifier: MIT
#include "form1.h"
#include "mci_cmd.h"
#include "music_loop.h"
#include "platform_media_control.h"
#include "window_system_check.h"
#include "window_fonts.h"

#include <QApplication>
#include <QAudioOutput>
#include <QCommandLineParser>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QMediaPlayer>
#include <QMessageBox>

#include <cstdio>
#include <future>
#include <memory>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Answers --help and --version, and refuses what it does not know, before
// any window system is touched: they work on a machine with no display.
// Returns the exit status when the game is not to start.
std::optional<int> answerCommandLine(int argc, char** argv)
{
    if (argc <= 1) return std::nullopt;
    const QCoreApplication application(argc, argv);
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
    const auto refuse = [&parser](const QString& why) {
        std::fprintf(stderr, "quillow: %s\n\n%s", qUtf8Printable(why), qUtf8Printable(parser.helpText()));
        return 2;
    };
    if (!parser.parse(QCoreApplication::arguments())) return refuse(parser.errorText());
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

}  // namespace

int main(int argc, char** argv)
{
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
    // The desktop matches the window to its menu entry and icon by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLOW_APP_ID));
    quillow::installWindowFonts(application);
    // Work the window needs before it can show, done on a second core
    // beside the sound system's start-up below, which keeps this thread busy
    // for some 20 ms: the font database reads the system's font
    // configuration (its functions are thread-safe), and the design
    // pictures are decoded.
    auto designPictures = std::async(std::launch::async, [] {
        QFontDatabase::families();
        return quillow::DesignPictures::decode(quillow::design::ClientSize);
    });

    const std::unique_ptr<quillow::MediaControl> sound = quillow::makeMediaControl();
    QMediaPlayer music;
    QAudioOutput speakers;
    speakers.setVolume(0.5f);
    music.setAudioOutput(&speakers);
    music.setPlaybackRate(1.0);
    quillow::MusicLoop musicLoop(music);

    quillow::Form1 window({
        .folder = quillow::PictureFolder(quillow::PictureFolder::ProgramDirectory()),
        .makeWavePlayer = [&sound] { return std::make_unique<quillow::WavePlayerOf<quillow::MCICmd>>(*sound); },
        .music = music,
        .musicLoop = musicLoop,
        .makerPage = QUrl(QStringLiteral(QUILLOW_MAKER_PAGE)),
        .openUrl = [](const QUrl& address) { return QDesktopServices::openUrl(address); },
        .reportFailure = [](QWidget* parent, const QString& message) {
            QMessageBox::warning(parent, quillow::design::Title, message);
        },
        .designPictures = designPictures.get(),
    });
    window.show();
    return application.exec();
}
