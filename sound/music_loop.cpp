#include "music_loop.h"

namespace quillow {

namespace {

// One empty play can be a Stop pressed at once; a few in a row mean the
// file has nothing to play.
constexpr int emptyPlayLimit = 3;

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
    // Judged by the position, not by the clock: music of any length moves
    // it, however short, and a busy machine cannot make it look empty.
    connect(&player_, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        if (position > 0) playedSomething_ = true;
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
    if (!playedSomething_ && ++emptyPlaysInARow_ >= emptyPlayLimit) {
        gaveUp_ = true;
        return;
    }
    if (playedSomething_) emptyPlaysInARow_ = 0;
    playedSomething_ = false;
    // After the end of the media play() alone would stop again at once.
    player_.setPosition(0);
    player_.play();
}

}  // namespace quillow
