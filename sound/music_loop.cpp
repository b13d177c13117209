#include "music_loop.h"

namespace quillow {

MusicLoop::MusicLoop(QMediaPlayer& player, QObject* parent) : QObject(parent), player_(player)
{
    connect(&player_, &QMediaPlayer::playbackStateChanged, this, &MusicLoop::onStateChanged);
    // A file that cannot be played can leave the player saying it plays;
    // stop it, so that it sits idle and its controls show it stopped.
    connect(&player_, &QMediaPlayer::errorOccurred, this, [this] {
        gaveUp_ = true;
        player_.stop();
    });
}

void MusicLoop::Start(const QUrl& file)
{
    player_.setSource(file);
    player_.play();
}

void MusicLoop::onStateChanged(QMediaPlayer::PlaybackState state)
{
    // Restarting a file that cannot be played would only fail again at once.
    if (state != QMediaPlayer::StoppedState || gaveUp_ || player_.error() != QMediaPlayer::NoError
        || player_.mediaStatus() == QMediaPlayer::InvalidMedia || player_.mediaStatus() == QMediaPlayer::NoMedia) {
        return;
    }
    // After the end of the media play() alone would stop again at once.
    player_.setPosition(0);
    player_.play();
}

}  // namespace quillow
