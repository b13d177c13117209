#pragma once

#include <QByteArray>

namespace quillow::photos {

// "sound.wav": a short success chime, 16-bit PCM at 44.1 kHz, soft at both ends.
QByteArray chimeWav();

// "BGM.mp3": calm music of at least a minute that loops without a click.
QByteArray musicMp3();

}  // namespace quillow::photos
