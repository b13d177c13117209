// SPDX-License-Identifier: MIT
#include "file_formats.h"
#include "fixture_folder.h"
#include "sound_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quillow::photos::check {
namespace {

// The bytes are painted and encoded once, on the first call, and every later call returns that
// same encoding. So sizes taken from plantJpeg() in the case table match the bytes each case cuts.
QByteArray plantJpeg()
{
    static const QByteArray bytes = testing::jpegBytes(testing::paintScene(3));
    return bytes;
}

// Bytes named ".jpg", and what the checker says of them (empty: nothing).
struct PictureBytes {
    // Becomes the last part of the test's name through the name generator below, so it must be
    // unique and made only of letters, digits and underscores.
    const char* title;
    std::function<QByteArray()> bytes;
    // The exact text decodeJpeg must report; the comparison is whole-string, not a prefix.
    std::string fault;
};

// The LastTwoBytesLost entry calls plantJpeg() to build its expected text while this table is
// initialised, so the scene is encoded before any test runs. TrailingBytesAfterTheEnd shows that
// bytes after the end-of-image marker are accepted. UnknownBinary has nine bytes, but the expected
// text lists eight, so the message shows at most the first eight.
const PictureBytes pictureCases[] = {
    {"WholeJpeg", plantJpeg, ""},
    {"TrailingBytesAfterTheEnd", [] { return plantJpeg() + "trailing"; }, ""},
    {"Empty", [] { return QByteArray(); }, "is empty (0 bytes)"},
    {"Png", [] { return testing::pngBytes(testing::paintScene(3)); }, "is in PNG format, not JPEG"},
    {"Gif", [] { return QByteArray("GIF89a\x01\x00\x01\x00", 10); }, "is in GIF format, not JPEG"},
    {"WebP", [] { return QByteArray("RIFF\x10\x00\x00\x00WEBPVP8 ", 16); }, "is in WebP format, not JPEG"},
    {"Html", [] { return QByteArray("<!DOCTYPE html><p>Not found</p>"); }, "is in HTML format, not JPEG"},
    {"UnknownBinary", [] { return QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07\x08", 9); },
     "is not a JPEG: it begins with the bytes 00 01 02 03 04 05 06 07"},
    {"CutInTheHeader", [] { return plantJpeg().left(100); },
     "is cut short: it ends after 100 bytes without the end-of-image marker (FF D9)"},
    {"CutInTheScan", [] { return plantJpeg().left(5000); },
     "is cut short: it ends after 5000 bytes without the end-of-image marker (FF D9)"},
    // Qt decodes the whole picture; only the marker is missing.
    {"LastTwoBytesLost", [] { return plantJpeg().chopped(2); },
     "is cut short: it ends after " + std::to_string(plantJpeg().size() - 2)
         + " bytes without the end-of-image marker (FF D9)"},
    // The marker walk passes; libjpeg finds the scan short and says so.
    {"CutAndEndMarkerPutBack", [] { return plantJpeg().left(plantJpeg().size() / 2) + QByteArray("\xFF\xD9", 2); },
     "is damaged: libjpeg warns \"Corrupt JPEG data: premature end of data segment\""},
};

// gtest prints only the title when a case fails, not the function object or the bytes.
void PrintTo(const PictureBytes& picture, std::ostream* out)
{
    *out << picture.title;
}

class PictureBytesTest : public ::testing::TestWithParam<PictureBytes> {};

// A case passes only when the fault text matches exactly and the image agrees with it.
TEST_P(PictureBytesTest, DecodesOnlyWhenWhole)
{
    const PictureBytes& picture = GetParam();
    const DecodedPicture decoded = decodeJpeg(picture.bytes());
    EXPECT_EQ(decoded.fault, picture.fault);
    // A null image must come with a fault, and a fault must come with a null image, so a
    // half-decoded picture with a warning fails.
    EXPECT_EQ(decoded.image.isNull(), !picture.fault.empty());
}

// Names the tests by title, e.g.
// PhotosCheckFileFormats/PictureBytesTest.DecodesOnlyWhenWhole/Empty.
INSTANTIATE_TEST_SUITE_P(PhotosCheckFileFormats, PictureBytesTest, ::testing::ValuesIn(pictureCases),
                         [](const ::testing::TestParamInfo<PictureBytes>& info) { return std::string(info.param.title); });

TEST(PhotosCheckFileFormats, DecodedPictureIsFullSizeRgb32)
{
    // plantJpeg is painted at PictureSize, so 460 x 460 is the size the checker must hand back
    // undiminished.
    const DecodedPicture decoded = decodeJpeg(plantJpeg());
    EXPECT_EQ(decoded.image.size(), QSize(460, 460));
    EXPECT_EQ(decoded.image.format(), QImage::Format_RGB32);
}

// Bytes named "sound.wav" or "BGM.mp3", and what the checker says of them.
struct SoundBytes {
    const char* title;
    // Runs the checker itself, so one table holds both waveFault and musicFault cases.
    std::function<std::string()> fault;
    // Only the leading part of the fault text; the checker may add more after it.
    std::string expected;
};

QByteArray waveWithRate(int rate)
{
    QByteArray wave = testing::toneWav();
    // The rate is the little-endian word at byte 24 of a plain RIFF header.
    for (int i = 0; i < 4; ++i) wave[24 + i] = static_cast<char>((rate >> (8 * i)) & 0xFF);
    return wave;
}

// WaveWithNoFrames keeps only the 44-byte canonical header, so the wave has a header but no
// samples. TaggedTone shows that an ID3 tag followed by real frames passes, while the same kind of
// tag with nothing after it does not.
const SoundBytes soundCases[] = {
    {"ToneWave", [] { return waveFault(testing::toneWav()); }, ""},
    {"EmptyWave", [] { return waveFault({}); }, "is empty (0 bytes)"},
    {"WaveWithNoFrames", [] { return waveFault(testing::toneWav().left(44)); }, "holds no sound (0 frames)"},
    {"WaveAtARateNoServerTakes", [] { return waveFault(waveWithRate(1000000)); },
     "has a rate of 1000000 Hz; the wave player takes 1 to 384000"},
    {"PictureAsWave", [] { return waveFault(plantJpeg()); }, "is no sound file libsndfile can open (it is in JPEG format)"},
    {"ToneMp3", [] { return musicFault(testing::toneMp3()); }, ""},
    {"EmptyMp3", [] { return musicFault({}); }, "is empty (0 bytes)"},
    {"PictureAsMp3", [] { return musicFault(plantJpeg()); }, "is in JPEG format, not MP3"},
    {"TagWithNothingAfterIt", [] { return musicFault(QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10)); },
     "has no MPEG audio frame after its ID3 tag"},
    {"TaggedTone", [] { return musicFault(QByteArray("ID3\x04\x00\x00\x00\x00\x00\x02xy", 12) + testing::toneMp3()); },
     ""},
};

void PrintTo(const SoundBytes& sound, std::ostream* out)
{
    *out << sound.title;
}

class SoundBytesTest : public ::testing::TestWithParam<SoundBytes> {};

// The prefix check passes trivially when expected is empty, so it is the second check that makes a
// clean case fail on any fault. Both checks print the whole fault on failure.
TEST_P(SoundBytesTest, PlaysOnlyWhenTheGameCanPlayIt)
{
    const std::string fault = GetParam().fault();
    EXPECT_EQ(fault.substr(0, GetParam().expected.size()), GetParam().expected) << fault;
    EXPECT_EQ(fault.empty(), GetParam().expected.empty()) << fault;
}

INSTANTIATE_TEST_SUITE_P(PhotosCheckFileFormats, SoundBytesTest, ::testing::ValuesIn(soundCases),
                         [](const ::testing::TestParamInfo<SoundBytes>& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace quillow::photos::check
