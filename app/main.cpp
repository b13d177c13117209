#include "form1.h"
#include "mci_cmd.h"
#include "music_loop.h"
#include "pulse_media_control.h"
#include "window_fonts.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDesktopServices>
#include <QMediaPlayer>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    quillow::installWindowFonts(application);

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
    });
    window.show();
    return application.exec();
}
