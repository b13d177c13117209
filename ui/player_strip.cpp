// SPDX-License-Identifier: MIT
#include "player_strip.h"

#include "music_loop.h"
#include "transport_icons.h"

#include <QAudioOutput>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>

namespace quillow {

namespace {

// The tooltip and the accessible name get the same text, which setPlaybackState and setMuted later
// change together. Tab focus only means a click on a transport button leaves the focus where it
// was.
QToolButton* makeButton(QWidget* parent, TransportSymbol symbol, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setIcon(transportIcon(symbol));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

// The player reports its position several times a second, and each new
// value repaints the slider, and the strip's face behind it, even when the
// handle stays where it was: in idle play those repaints were the largest
// part of the program's own CPU. So the slider takes a reported position
// only when its handle would land elsewhere. Hidden, or at either end, it
// always takes it, so that its value is never stale by more than a pixel.
class PositionSlider : public QSlider {
public:
    using QSlider::QSlider;

    void follow(int position)
    {
        // A 180000 ms track on a slider about 180 px wide puts some 1000 ms on each pixel, so most
        // position reports leave the handle on the same rectangle and are skipped.
        const bool exact = !isVisible() || position == minimum() || position == maximum();
        if (exact || handleAt(position) != handleAt(value())) setValue(position);
    }

private:
    QRect handleAt(int position) const
    {
        // The option is filled from the slider's current state, with only the position replaced,
        // so the style answers where the handle would be drawn for that value.
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.sliderPosition = position;
        option.sliderValue = position;
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
};

PlayerStrip::PlayerStrip(QWidget* parent) : QWidget(parent)
{
    // A face of its own, as a media player has: the window's background
    // picture would swallow the dark transport icons.
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(face);
    setAccessibleName(tr("Background music"));
    playPause_ = makeButton(this, TransportSymbol::Play, tr("Play"));
    stop_ = makeButton(this, TransportSymbol::Stop, tr("Stop"));
    mute_ = makeButton(this, TransportSymbol::Volume, tr("Mute"));

    position_ = new PositionSlider(Qt::Horizontal, this);
    position_->setAccessibleName(tr("Music position"));
    // An empty range until setDuration supplies the track's length.
    position_->setRange(0, 0);
    position_->setFocusPolicy(Qt::TabFocus);
    volume_ = new QSlider(Qt::Horizontal, this);
    volume_->setAccessibleName(tr("Music volume"));
    volume_->setRange(0, 100);
    volume_->setFocusPolicy(Qt::TabFocus);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(2);
    controls->addWidget(playPause_);
    controls->addWidget(stop_);
    controls->addWidget(mute_);
    // The volume slider takes all the width the three buttons leave over.
    controls->addWidget(volume_, 1);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 1, 4, 1);
    rows->setSpacing(0);
    rows->addWidget(position_);
    rows->addLayout(controls);

    connect(playPause_, &QToolButton::clicked, this, &PlayerStrip::playOrPause);
    connect(stop_, &QToolButton::clicked, this, &PlayerStrip::stopRequested);
    // The request carries the opposite of the mute state the strip last showed, so the button
    // works as a toggle.
    connect(mute_, &QToolButton::clicked, this, [this] { emit muteRequested(!muted_); });
    // sliderMoved fires only while the user drags, so positions set by follow are never sent back
    // out as seeks.
    connect(position_, &QSlider::sliderMoved, this, [this](int value) { emit seekRequested(value); });
    // valueChanged also fires for keyboard and click changes; setVolume blocks it, so a volume
    // shown from the output is not sent back as a request.
    connect(volume_, &QSlider::valueChanged, this, &PlayerStrip::volumeRequested);
}

QSlider* PlayerStrip::positionSlider() const
{
    return position_;
}

void PlayerStrip::playOrPause()
{
    if (state_ == QMediaPlayer::PlayingState) {
        emit pauseRequested();
    } else {
        emit playRequested();
    }
}

void PlayerStrip::setPlaybackState(QMediaPlayer::PlaybackState state)
{
    state_ = state;
    const bool playing = state == QMediaPlayer::PlayingState;
    playPause_->setIcon(transportIcon(playing ? TransportSymbol::Pause : TransportSymbol::Play));
    const QString name = playing ? tr("Pause") : tr("Play");
    playPause_->setToolTip(name);
    playPause_->setAccessibleName(name);
}

void PlayerStrip::setDuration(qint64 milliseconds)
{
    position_->setRange(0, static_cast<int>(milliseconds));
}

void PlayerStrip::setPosition(qint64 milliseconds)
{
    // While the user holds the handle, reports are ignored, so the handle does not jump away from
    // under the pointer.
    if (!position_->isSliderDown()) position_->follow(static_cast<int>(milliseconds));
}

void PlayerStrip::setVolume(int percent)
{
    // Without the blocker, showing the output's volume would emit volumeRequested, set the output
    // again and re-enter through volumeChanged.
    const QSignalBlocker quiet(volume_);
    volume_->setValue(percent);
}

void PlayerStrip::setMuted(bool muted)
{
    muted_ = muted;
    mute_->setIcon(transportIcon(muted ? TransportSymbol::Muted : TransportSymbol::Volume));
    const QString name = muted ? tr("Unmute") : tr("Mute");
    mute_->setToolTip(name);
    mute_->setAccessibleName(name);
}

void PlayerStrip::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu offers the same actions as the buttons, with the mute item checked to match muted_.
    QMenu menu(this);
    menu.addAction(state_ == QMediaPlayer::PlayingState ? tr("Pause") : tr("Play"), this, &PlayerStrip::playOrPause);
    menu.addAction(tr("Stop"), this, &PlayerStrip::stopRequested);
    QAction* mute = menu.addAction(tr("Mute"), this, [this] { emit muteRequested(!muted_); });
    mute->setCheckable(true);
    mute->setChecked(muted_);
    menu.exec(event->globalPos());
}

void connectPlayerStrip(PlayerStrip& strip, QMediaPlayer& player, MusicLoop& loop)
{
    // Play and Stop go through the loop, while Pause and seeking go to the player directly.
    QObject::connect(&strip, &PlayerStrip::playRequested, &loop, &MusicLoop::play);
    QObject::connect(&strip, &PlayerStrip::pauseRequested, &player, &QMediaPlayer::pause);
    QObject::connect(&strip, &PlayerStrip::stopRequested, &loop, &MusicLoop::stop);
    QObject::connect(&strip, &PlayerStrip::seekRequested, &player, &QMediaPlayer::setPosition);
    QObject::connect(&player, &QMediaPlayer::playbackStateChanged, &strip, &PlayerStrip::setPlaybackState);
    QObject::connect(&player, &QMediaPlayer::durationChanged, &strip, &PlayerStrip::setDuration);
    QObject::connect(&player, &QMediaPlayer::positionChanged, &strip, &PlayerStrip::setPosition);
    // The signals report only changes, so the strip is brought level with the player's present
    // state here.
    strip.setPlaybackState(player.playbackState());
    strip.setDuration(player.duration());

    // With no audio output, volume and mute stay unwired and the strip keeps its defaults.
    if (QAudioOutput* output = player.audioOutput()) {
        // The output's volume runs from 0 to 1; for example 0.257 becomes 26.
        const auto percent = [output] { return qRound(output->volume() * 100); };
        QObject::connect(&strip, &PlayerStrip::volumeRequested, output,
                         [output](int value) { output->setVolume(value / 100.0f); });
        QObject::connect(&strip, &PlayerStrip::muteRequested, output, &QAudioOutput::setMuted);
        // The strip, captured by reference, is also the connection's context, so the connection
        // ends when the strip is destroyed.
        QObject::connect(output, &QAudioOutput::volumeChanged, &strip, [&strip, percent] { strip.setVolume(percent()); });
        QObject::connect(output, &QAudioOutput::mutedChanged, &strip, &PlayerStrip::setMuted);
        strip.setVolume(percent());
        strip.setMuted(output->isMuted());
    }
}

}  // namespace quillow
