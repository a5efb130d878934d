// The move sounds: short clips synthesised from sine partials and filtered noise, written as
// 16-bit mono PCM RIFF WAVE at 22050 Hz.
#pragma once

#include <QByteArray>

#include <vector>

namespace pictures {

inline constexpr int kSampleRate = 22050;

// A 44-byte RIFF header and the samples, little-endian; the samples are scaled to a peak of
// about -3 dB and faded at both ends so that no clip starts or stops with a click.
QByteArray Wave(const std::vector<double>& samples);

std::vector<double> MoveSound();       // a disc set down: a short clack with a soft thump
std::vector<double> NullMoveSound();   // a pass: two falling tones
std::vector<double> SimpleMoveSound(); // a man slid to its square: a light wooden tap
std::vector<double> AttackMoveSound(); // a hop over a piece: a double knock
std::vector<double> PromoteSound();    // a crowning: a rising three-note chime

} // namespace pictures
