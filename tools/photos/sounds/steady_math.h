// SPDX-License-Identifier: MIT
#pragma once

// Sine, cosine and the exponential from + - * / alone. The sounds must come
// out the same bits on every machine, and the C library's sin and exp may
// differ in the last place between versions and processors; these do not.
// They are accurate to a few units in the last place, which is plenty for
// sound.

namespace quillow::photos::sound {

inline constexpr double Pi = 3.14159265358979323846;

double steadyExp(double x);
double steadySin(double x);
double steadyCos(double x);

// The frequency of a MIDI note number (69 is A4, 440 Hz) in equal temperament,
// offset by a number of cents.
double noteFrequency(double midiNote, double cents = 0.0);

}  // namespace quillow::photos::sound
