// SPDX-License-Identifier: MIT
#include "music_loop.h"

#include <utility>

namespace quillow {

namespace {

// One empty play can be chance, a play that ended before the player first
// reported its position; a few in a row mean the file has nothing to play.
// Stops that the user asked for are not plays that ended.
constexpr int EmptyPlayLimit = 3;

constexpr int StallCheckMs = 500;
constexpr int StallChecks = 3;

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
    stallWatch_.setInterval(StallCheckMs);
    connect(&stallWatch_, &QTimer::timeout, this, &MusicLoop::watchForStall);
    connect(&player_, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        if (position > 0) playedSomething_ = true;
    });
    // A seek made while a fresh file is still loading is lost, or itself
    // stalls the stream; once the stream runs it is safe.
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::BufferedMedia && resumeAt_ >= 0) player_.setPosition(std::exchange(resumeAt_, -1));
    });
}

void MusicLoop::watchForStall()
{
    // On a busy machine the audio pipeline now and then stops moving while
    // it still says it plays, and the music falls silent for good: the sound
    // server's stream clock has gone astray, and neither a pause nor a seek
    // sets it right. A position that stands still through several checks
    // has the file loaded afresh, which opens a new stream, and the music
    // goes on from where it stood once the new stream has started.
    if (player_.playbackState() != QMediaPlayer::PlayingState || player_.position() != lastPosition_) {
        lastPosition_ = player_.position();
        stalledChecks_ = 0;
        return;
    }
    if (++stalledChecks_ < StallChecks) return;
    stalledChecks_ = 0;
    resumeAt_ = lastPosition_;
    reload();
    player_.play();
}

void MusicLoop::reload()
{
    const QUrl file = player_.source();
    reloading_ = true;
    player_.setSource(QUrl());
    player_.setSource(file);
    reloading_ = false;
}

void MusicLoop::start(const QUrl& file)
{
    player_.setSource(file);
    player_.play();
}

void MusicLoop::play()
{
    // The user's Play always tries again, and brings the loop back: the file
    // may have been put right since, and a player that failed does not try
    // a file again unless it is loaded afresh. It is one attempt per press,
    // never a retry without end.
    if (std::exchange(gaveUp_, false)) {
        emptyPlaysInARow_ = 0;
        resumeAt_ = -1;
        reload();
    } else if (player_.mediaStatus() == QMediaPlayer::EndOfMedia) {
        // After the end of the media play() alone would stop again at once.
        player_.setPosition(0);
    }
    player_.play();
}

void MusicLoop::stop()
{
    // The player tells of no stop when it was stopped already, and the flag
    // must not wait for a later stop that nobody asked for.
    if (player_.playbackState() != QMediaPlayer::StoppedState) stopAsked_ = true;
    player_.stop();
}

void MusicLoop::onStateChanged(QMediaPlayer::PlaybackState state)
{
    // Only a player that says it plays can stall; paused, stopped or given
    // up, the program has no reason to wake for it.
    if (state == QMediaPlayer::PlayingState) {
        stallWatch_.start();
    } else {
        stallWatch_.stop();
    }
    // A stop the user asked for says nothing about the file, however soon it
    // comes after the start: quick presses of Stop must not give up the music.
    const bool asked = state == QMediaPlayer::StoppedState && std::exchange(stopAsked_, false);
    // Restarting a file that cannot be played would only fail again at once.
    // The stop that a reload makes is not the music's end.
    if (reloading_ || state != QMediaPlayer::StoppedState || gaveUp_ || player_.error() != QMediaPlayer::NoError
        || player_.mediaStatus() == QMediaPlayer::InvalidMedia || player_.mediaStatus() == QMediaPlayer::NoMedia) {
        return;
    }
    if (!asked && !playedSomething_ && ++emptyPlaysInARow_ >= EmptyPlayLimit) {
        gaveUp_ = true;
        return;
    }
    if (playedSomething_) emptyPlaysInARow_ = 0;
    playedSomething_ = false;
    // Restart once the player has finished telling about its stop: started
    // from inside that notification, a busy machine now and then left the
    // player claiming to play while it stood still. After the end of the
    // media play() alone would stop again at once, hence the seek.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (player_.playbackState() != QMediaPlayer::StoppedState) return;
            player_.setPosition(0);
            player_.play();
        },
        Qt::QueuedConnection);
}

}  // namespace quillow
