// SPDX-License-Identifier: MIT
#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QTimer>
#include <QUrl>

namespace quillow {

// Keeps the background music going: whenever the player comes to a stop,
// at the end of the file or by a Stop from its controls, it starts again
// from the beginning. A pause is left alone. A file that cannot be played,
// or that keeps ending without having played anything (a picture named as
// music, a file cut short after its header), is given up on instead of
// being retried without end; Play from the controls tries it again. Music
// that stalls while the player says it plays is loaded afresh and goes on
// from where it stood.
//
// The player's controls send their Play and Stop here rather than to the
// player, so that a stop the user asked for is never taken for a file that
// cannot be played.
class MusicLoop : public QObject {
public:
    explicit MusicLoop(QMediaPlayer& player, QObject* parent = nullptr);

    // Gives the player its file; playback starts by itself.
    void start(const QUrl& file);

    // What the player's Play and Stop ask for.
    void play();
    void stop();

    bool gaveUp() const { return gaveUp_; }

private:
    void onStateChanged(QMediaPlayer::PlaybackState state);
    void watchForStall();
    void reload();

    QMediaPlayer& player_;
    bool gaveUp_ = false;
    bool playedSomething_ = false;
    int emptyPlaysInARow_ = 0;
    bool stopAsked_ = false;
    QTimer stallWatch_;
    qint64 lastPosition_ = -1;
    int stalledChecks_ = 0;
    qint64 resumeAt_ = -1;
    bool reloading_ = false;
};

}  // namespace quillow
