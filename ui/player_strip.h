// SPDX-License-Identifier: MIT
#pragma once

#include <QMediaPlayer>
#include <QWidget>

class QSlider;
class QToolButton;

namespace quillow {

class MusicLoop;
class PositionSlider;

// The music player's own transport strip. Passive: it says what the user
// asks for through its signals and shows what it is told through its
// setters; whoever owns the player wires the two directions.
class PlayerStrip : public QWidget {
    Q_OBJECT
public:
    explicit PlayerStrip(QWidget* parent = nullptr);

    QToolButton* playPauseButton() const { return playPause_; }
    QToolButton* stopButton() const { return stop_; }
    QToolButton* muteButton() const { return mute_; }
    QSlider* positionSlider() const;
    QSlider* volumeSlider() const { return volume_; }

public slots:
    void setPlaybackState(QMediaPlayer::PlaybackState state);
    void setDuration(qint64 milliseconds);
    void setPosition(qint64 milliseconds);
    void setVolume(int percent);
    void setMuted(bool muted);

signals:
    void playRequested();
    void pauseRequested();
    void stopRequested();
    void seekRequested(qint64 milliseconds);
    void volumeRequested(int percent);
    void muteRequested(bool muted);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void playOrPause();

    QToolButton* playPause_;
    QToolButton* stop_;
    QToolButton* mute_;
    PositionSlider* position_;
    QSlider* volume_;
    QMediaPlayer::PlaybackState state_ = QMediaPlayer::StoppedState;
    bool muted_ = false;
};

// Wires a strip and a player both ways. Play and Stop go through the loop
// that keeps the player's music going, which must know which stops were
// asked for.
void connectPlayerStrip(PlayerStrip& strip, QMediaPlayer& player, MusicLoop& loop);

}  // namespace quillow
