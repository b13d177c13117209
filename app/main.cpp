#include "form1.h"
#include "mci_cmd.h"
#include "music_loop.h"
#include "pulse_media_control.h"
#include "window_fonts.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QMediaPlayer>
#include <QMessageBox>

#include <future>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // Every level decodes two pictures of most of a megabyte each and frees
    // the pair it replaces. glibc raises its mmap threshold after the first
    // such free, so later pictures come from the heap, where a freed buffer
    // under a live one cannot go back to the system and the resident size
    // creeps up over an hour's play. A fixed threshold keeps each picture in
    // a mapping of its own, returned whole when the picture goes.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    QApplication application(argc, argv);
    quillow::installWindowFonts(application);
    // Work the window needs before it can show, done on a second core
    // beside the sound system's start-up below, which keeps this thread busy
    // for some 20 ms: the font database reads the system's font
    // configuration (its functions are thread-safe), and the design
    // pictures are decoded.
    auto designPictures = std::async(std::launch::async, [] {
        QFontDatabase::families();
        return quillow::DesignPictures::Decode(quillow::design::ClientSize);
    });

    quillow::PulseMediaControl sound;
    QMediaPlayer music;
    QAudioOutput speakers;
    speakers.setVolume(0.5f);
    music.setAudioOutput(&speakers);
    music.setPlaybackRate(1.0);
    quillow::MusicLoop musicLoop(music);

    quillow::Form1 window({
        .folder = quillow::PictureFolder(quillow::PictureFolder::ProgramDirectory()),
        .makeWavePlayer = [&sound] { return std::make_unique<quillow::WavePlayerOf<quillow::MCICmd>>(sound); },
        .music = music,
        .musicLoop = musicLoop,
        .makerPage = QUrl(QStringLiteral(QUILLOW_MAKER_PAGE)),
        .openUrl = [](const QUrl& address) { return QDesktopServices::openUrl(address); },
        .reportFailure = [](QWidget* parent, const QString& message) {
            QMessageBox::warning(parent, quillow::Form1::Title, message);
        },
        .designPictures = designPictures.get(),
    });
    window.show();
    return application.exec();
}
