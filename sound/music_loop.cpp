#include "music_loop.h"

namespace quillow {

namespace {

// A restart within this time of the previous one means the file ends as soon
// as it begins; a few of those in a row and the loop stops trying.
constexpr qint64 quickRestartMs = 1000;
constexpr int quickRestartLimit = 3;

}  // namespace

MusicLoop::MusicLoop(QMediaPlayer& player, QObject* parent) : QObject(parent), player_(player)
{
    connect(&player_, &QMediaPlayer::playbackStateChanged, this, &MusicLoop::onStateChanged);
    // A file that cannot be played can leave the player saying it plays;
    // stop it, so that it sits idle and its controls show it stopped.
    connect(&player_, &QMediaPlayer::errorOccurred, this, [this] {
        gaveUp_ = true;
        player_.stop();
    });
    // A user who presses play again deserves another try.
    connect(&player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::PlayingState && gaveUp_ && player_.error() == QMediaPlayer::NoError) {
            gaveUp_ = false;
            quickRestarts_ = 0;
        }
    });
}

void MusicLoop::Start(const QUrl& file)
{
    player_.setSource(file);
    player_.play();
}

void MusicLoop::onStateChanged(QMediaPlayer::PlaybackState state)
{
    if (state != QMediaPlayer::StoppedState || gaveUp_) return;
    if (player_.error() != QMediaPlayer::NoError || player_.mediaStatus() == QMediaPlayer::InvalidMedia
        || player_.mediaStatus() == QMediaPlayer::NoMedia) {
        gaveUp_ = true;
        return;
    }
    if (sinceRestart_.isValid() && sinceRestart_.elapsed() < quickRestartMs) {
        if (++quickRestarts_ >= quickRestartLimit) {
            gaveUp_ = true;
            return;
        }
    } else {
        quickRestarts_ = 0;
    }
    sinceRestart_.start();
    // After the end of the media play() alone would stop again at once.
    player_.setPosition(0);
    player_.play();
}

}  // namespace quillow
