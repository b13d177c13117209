// The floor the game's start-up, idle CPU and memory are measured against:
// the least a Qt Widgets program with background music can be. One plain
// window the game's size, and a QMediaPlayer playing the file it is given
// over and over, as the game plays its music.

#include <QApplication>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillow_floor_window MUSIC_FILE\n");
        return 2;
    }

    QMediaPlayer music;
    QAudioOutput speakers;
    speakers.setVolume(0.5f);
    music.setAudioOutput(&speakers);
    music.setLoops(QMediaPlayer::Infinite);
    music.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    music.play();

    // The game's client area and place, so that both put the same number of
    // pixels on the screen.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillow floor"));
    window.setGeometry(71, 97, 930, 578);
    window.show();
    return application.exec();
}
