// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace quillow::photos {

// "sound.wav": a short success chime, 16-bit PCM at 44.1 kHz, soft at both ends.
// A rising bell arpeggio (E6 G6 C7), 0.7 s, mono, peaking at -6 dBFS.
QByteArray chimeWav();

// "BGM.mp3": calm music of at least a minute that loops without a click.
// 96 s in C major pentatonic at 80 beats a minute, CBR 160 kbit/s stereo at
// 44.1 kHz, silent at both ends, peaking near -6 dBFS.
//
// Both are the same bytes on every call and every machine (for one LAME
// version), and safe to call from any thread.
QByteArray musicMp3();

}  // namespace quillow::photos
