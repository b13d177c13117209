// SPDX-License-Identifier: MIT
// The real program against broken picture folders, sound faults and abuse.
// Every case runs on an X server and a sound server of its own, with a copy
// of the program beside a picture folder made for the case, and ends by
// proving that the program still runs, its window still answers and the game
// is where it should be.

#include "keep_sink_awake.h"
#include "picture_folder.h"
#include "play_session.h"
#include "pointer_and_keys.h"
#include "run_command.h"
#include "screen_probes.h"
#include "screenshot.h"
#include "sink_inputs.h"
#include "sound_fixtures.h"
#include "strace_reader.h"
#include "wait_until.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

namespace quillow::e2e {
namespace {

using harness::waitUntil;

const std::filesystem::path program = QUILLOW_PROGRAM;
const std::filesystem::path goodPhotos = program.parent_path() / "photos";
const std::filesystem::path designPictures = QUILLOW_DESIGN_PICTURES;

const Level& level1 = LevelTable[0];
const Level& level2 = LevelTable[1];
const Level& level3 = LevelTable[2];
const Level& level4 = LevelTable[3];
const Level& lastLevel = LevelTable.back();

QByteArray utf8(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

class Reliability : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.prepared()); }

    PlaySession session{program};
};

// ---------------------------------------------------------------------------
// Files missing from the picture folder

TEST_F(Reliability, WithoutAPictureFolderEveryPictureIsReportedAndTheGameGoesOn)
{
    ASSERT_TRUE(session.start());
    // The window opens on the pictures built into it.
    ASSERT_TRUE(session.shows(at::leftPane, load(designPictures / "level1-left.jpg"), "the design's left picture"));
    ASSERT_TRUE(session.shows(at::rightPane, load(designPictures / "level1-right.jpg"), "the design's right picture"));
    ASSERT_TRUE(session.nextIs(false));

    // Without sound.wav a hit is silent but still counts.
    session.hit(level1);
    ASSERT_TRUE(session.nextIs(true));
    ASSERT_TRUE(session.noMessage());

    session.press(at::nextButton);
    ASSERT_TRUE(session.reportsOnce()) << "Next";
    session.press(at::hintButton);
    ASSERT_TRUE(session.reportsOnce()) << "Hint";
    session.press(at::restartButton);
    ASSERT_TRUE(session.reportsOnce()) << "Restart";
    // Reported every time, not once.
    session.press(at::nextButton);
    ASSERT_TRUE(session.reportsOnce()) << "Next again";

    // Nothing that failed to load replaced what was shown.
    EXPECT_TRUE(session.shows(at::leftPane, load(designPictures / "level1-left.jpg"), "the design's left picture"));
    EXPECT_TRUE(session.answers(level1));
}

struct MissingFile {
    const char* label;
    std::string file;
    std::function<void(PlaySession&)> play;
};

void PrintTo(const MissingFile& item, std::ostream* out)
{
    *out << item.label;
}

// Reaches the last level by its name, then asks for the end.
void playToTheEnd(PlaySession& session)
{
    ASSERT_TRUE(session.typeName(utf8(lastLevel.Name)));
    session.hit(lastLevel);
    ASSERT_TRUE(session.nextIs(true));
    session.press(at::nextButton);
    ASSERT_TRUE(session.reportsOnce());
}

const MissingFile missingFiles[] = {
    {"LevelLeftPicture", LeftPicture(level2.Name),
     [](PlaySession& session) {
         session.hit(level1);
         ASSERT_TRUE(session.nextIs(true));
         session.press(at::nextButton);
         ASSERT_TRUE(session.reportsOnce());
         // The move stopped at the first picture: still level 1, Next still on.
         ASSERT_TRUE(session.showsLevel(level1));
         ASSERT_TRUE(session.nextIs(true));
         session.press(at::nextButton);
         ASSERT_TRUE(session.reportsOnce()) << "the second Next";
     }},
    {"LevelRightPicture", RightPicture(level2.Name),
     [](PlaySession& session) {
         session.hit(level1);
         ASSERT_TRUE(session.nextIs(true));
         session.press(at::nextButton);
         ASSERT_TRUE(session.reportsOnce());
         // The left picture was written before the right one failed.
         ASSERT_TRUE(session.showsPair(LeftPicture(level2.Name), RightPicture(level1.Name)));
     }},
    {"Hint", HintPicture(level1.Name),
     [](PlaySession& session) {
         session.press(at::hintButton);
         ASSERT_TRUE(session.reportsOnce());
         ASSERT_TRUE(session.showsLevel(level1));
         session.hit(level1);
         ASSERT_TRUE(session.nextIs(true));
         session.press(at::nextButton);
         ASSERT_TRUE(session.showsLevel(level2));
         session.press(at::hintButton);
         ASSERT_TRUE(session.shows(at::rightPane, HintPicture(level2.Name)));
     }},
    {"EndLeftPicture", LeftPicture(EndName),
     [](PlaySession& session) {
         playToTheEnd(session);
         // A typed name moves no picture.
         ASSERT_TRUE(session.showsLevel(level1));
     }},
    {"EndRightPicture", RightPicture(EndName),
     [](PlaySession& session) {
         playToTheEnd(session);
         ASSERT_TRUE(session.showsPair(LeftPicture(EndName), RightPicture(level1.Name)));
     }},
    {"SuccessSound", std::string(SoundFile),
     [](PlaySession& session) {
         session.hit(level1);
         ASSERT_TRUE(session.nextIs(true));
         ASSERT_TRUE(session.noMessage());
         session.press(at::nextButton);
         ASSERT_TRUE(session.showsLevel(level2));
         session.hit(level2);
         ASSERT_TRUE(session.nextIs(true));
     }},
    {"Music", std::string(MusicFile),
     [](PlaySession& session) {
         ASSERT_TRUE(session.idles());
         session.hit(level1);
         ASSERT_TRUE(session.nextIs(true));
         session.press(at::nextButton);
         ASSERT_TRUE(session.showsLevel(level2));
     }},
};

class MissingFromTheFolder : public Reliability, public ::testing::WithParamInterface<MissingFile> {};

TEST_P(MissingFromTheFolder, IsReportedWhenNeededAndTheGameGoesOn)
{
    session.folder().fillFrom(goodPhotos);
    session.folder().remove(GetParam().file);
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.noMessage()) << "at start";
    ASSERT_NO_FATAL_FAILURE(GetParam().play(session));

    ASSERT_TRUE(session.noMessage());
    session.press(at::restartButton);
    EXPECT_TRUE(session.goesOnAt(level1));
}

INSTANTIATE_TEST_SUITE_P(EachFile, MissingFromTheFolder, ::testing::ValuesIn(missingFiles),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Pictures that are not what their names promise

enum class Outcome { Reported, Shown };

struct BadPicture {
    const char* label;
    // The bytes put in place of level 2's left picture, made from the good one.
    std::function<QByteArray(const QByteArray& good)> make;
    Outcome outcome;
    // What the left pane shows when the picture is shown.
    std::function<QImage(const QImage& good)> expected;
};

void PrintTo(const BadPicture& item, std::ostream* out)
{
    *out << item.label;
}

QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// A picture much larger than the pane, with a pattern the pane's corner
// must show unscaled.
QImage hugePicture()
{
    QImage picture(4000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) line[x] = qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) / 16) % 256);
    }
    return picture;
}

// The JPEG with its frame header rewritten to claim another size: a small
// file that would need gigabytes once decoded.
QByteArray claimingSide(QByteArray jpeg, int side)
{
    const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(jpeg[at]); };
    for (qsizetype at = 2; at + 9 < jpeg.size() && byte(at) == 0xFF;) {
        const int marker = byte(at + 1);
        if (marker >= 0xC0 && marker <= 0xC2) {
            for (const qsizetype field : {at + 5, at + 7}) {
                jpeg[field] = static_cast<char>(side >> 8);
                jpeg[field + 1] = static_cast<char>(side & 0xFF);
            }
            return jpeg;
        }
        at += 2 + (byte(at + 2) << 8 | byte(at + 3));
    }
    return jpeg;  // unchanged, so the case fails as a picture that was shown
}

const BadPicture badPictures[] = {
    {"Empty", [](const QByteArray&) { return QByteArray(); }, Outcome::Reported, {}},
    {"CutInTheHeader", [](const QByteArray& good) { return good.left(200); }, Outcome::Reported, {}},
    {"CutInTheMiddle", [](const QByteArray& good) { return good.left(good.size() / 2); }, Outcome::Shown,
     // The decoder keeps the rows it read; what is missing is filled in.
     [](const QImage& good) {
         QImage top = good.copy(0, 0, good.width(), 120);
         return top;
     }},
    {"PngNamedJpg", [](const QByteArray& good) { return encoded(QImage::fromData(good), "PNG"); }, Outcome::Shown,
     [](const QImage& good) { return good; }},
    {"FourThousandPixelsSquare", [](const QByteArray&) { return encoded(hugePicture(), "PNG"); }, Outcome::Shown,
     [](const QImage&) { return hugePicture().copy(0, 0, 460, 460); }},
    {"ClaimsFortyThousandPixelsSquare", [](const QByteArray& good) { return claimingSide(good, 40000); },
     Outcome::Reported, {}},
    {"OnePixel",
     [](const QByteArray&) {
         QImage dot(1, 1, QImage::Format_RGB32);
         dot.fill(qRgb(200, 0, 0));
         return encoded(dot, "PNG");
     },
     Outcome::Shown,
     // Beyond the picture the pane's own light green shows.
     [](const QImage&) {
         QImage pane(460, 460, QImage::Format_RGB32);
         pane.fill(qRgb(128, 255, 128));
         pane.setPixel(0, 0, qRgb(200, 0, 0));
         return pane;
     }},
};

class BadPictureInTheFolder : public Reliability, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(BadPictureInTheFolder, IsShownOrReportedAndTheGameGoesOn)
{
    const BadPicture& bad = GetParam();
    const std::string file = LeftPicture(level2.Name);
    const QByteArray good = readFile(goodPhotos / PathFromUtf8(file));
    session.folder().fillFrom(goodPhotos);
    session.folder().write(file, bad.make(good));
    ASSERT_TRUE(session.start());

    session.hit(level1);
    ASSERT_TRUE(session.nextIs(true));
    session.press(at::nextButton);
    if (bad.outcome == Outcome::Reported) {
        ASSERT_TRUE(session.reportsOnce());
        EXPECT_TRUE(session.showsLevel(level1));
        EXPECT_TRUE(session.nextIs(true)) << "the failed move took the hit away";
        session.press(at::restartButton);
        EXPECT_TRUE(session.goesOnAt(level1));
    } else {
        const QImage expected = bad.expected(QImage::fromData(good).convertToFormat(QImage::Format_RGB32));
        const QRect compared = QRect(16, 16, 428, 428).intersected(expected.rect());
        EXPECT_TRUE(waitUntil([&] {
            const QImage screen = harness::screenshot(session.display());
            return screen.copy(compared.translated(at::leftPane)) == expected.copy(compared);
        })) << "the left pane does not show the picture from its corner, unscaled";
        EXPECT_TRUE(session.shows(at::rightPane, RightPicture(level2.Name)));
        EXPECT_TRUE(session.noMessage());
        EXPECT_TRUE(session.answers(level2));
    }
}

INSTANTIATE_TEST_SUITE_P(EachKind, BadPictureInTheFolder, ::testing::ValuesIn(badPictures),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Sounds that cannot be played, or only with effort

struct BadSound {
    const char* label;
    std::function<QByteArray(const std::filesystem::path& scratch)> make;
    // Whether the server gets a success sound to play; unset where a stream
    // may open and close too quickly to be seen.
    std::optional<bool> played;
};

void PrintTo(const BadSound& item, std::ostream* out)
{
    *out << item.label;
}

QByteArray tone(const std::filesystem::path& scratch, int format, int channels, int rate, double seconds = 1.5)
{
    const auto file = scratch / "tone.wav";
    testing::writeTone(file, seconds, format, channels, rate);
    return readFile(file);
}

const BadSound badSounds[] = {
    {"Empty", [](const auto&) { return QByteArray(); }, false},
    {"CutInTheHeader", [](const auto& scratch) { return tone(scratch, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100).left(30); },
     false},
    // The header promises more samples than follow.
    {"CutInTheSamples",
     [](const auto& scratch) {
         const QByteArray whole = tone(scratch, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100);
         return whole.left(whole.size() / 2);
     },
     true},
    {"NoSamples", [](const auto& scratch) { return tone(scratch, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 0.0); },
     std::nullopt},
    // Shorter than the stream's buffering: it must start without filling it.
    {"TenMilliseconds",
     [](const auto& scratch) { return tone(scratch, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 0.01); }, std::nullopt},
    {"NotAWave", [](const auto&) { return QByteArray("RIFF this is no sound at all, only words.\n").repeated(100); },
     false},
    {"Unsigned8BitMono8kHz", [](const auto& scratch) { return tone(scratch, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000); },
     true},
    {"Signed24Bit6Channels",
     [](const auto& scratch) { return tone(scratch, SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 6, 48000); }, true},
    {"Float192kHz", [](const auto& scratch) { return tone(scratch, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 192000); }, true},
};

class BadSuccessSound : public Reliability, public ::testing::WithParamInterface<BadSound> {};

TEST_P(BadSuccessSound, NeitherStopsNorHoldsTheGame)
{
    const BadSound& bad = GetParam();
    QTemporaryDir scratch;
    session.folder().fillFrom(goodPhotos);
    session.folder().write(SoundFile, bad.make(scratch.path().toStdString()));
    ASSERT_TRUE(session.start());

    session.hit(level1);
    bool heard = false;
    // Next is drawn enabled once the sound has let the window go.
    ASSERT_TRUE(waitUntil([&] {
        heard = heard || session.chimePlaying();
        const QImage screen = harness::screenshot(session.display());
        return !screen.isNull() && harness::nextEnabled(screen);
    })) << "Next never became enabled";
    if (bad.played) {
        EXPECT_EQ(heard, *bad.played) << (*bad.played ? "the sound was not played" : "a sound was played");
    }
    EXPECT_TRUE(session.noMessage());

    session.press(at::nextButton);
    EXPECT_TRUE(session.goesOnAt(level2));
}

INSTANTIATE_TEST_SUITE_P(EachKind, BadSuccessSound, ::testing::ValuesIn(badSounds),
                         [](const auto& info) { return std::string(info.param.label); });

struct BadMusic {
    const char* label;
    std::function<QByteArray(const QByteArray& good)> make;
};

void PrintTo(const BadMusic& item, std::ostream* out)
{
    *out << item.label;
}

const BadMusic badMusic[] = {
    {"Empty", [](const QByteArray&) { return QByteArray(); }},
    {"Noise",
     [](const QByteArray&) {
         QByteArray noise(256 * 1024, '\0');
         QRandomGenerator random(7);
         random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
         return noise;
     }},
    // Cut after half a second, its header still promising the whole piece:
    // once it has ended it cannot be started again.
    {"CutAfterHalfASecond", [](const QByteArray& good) { return good.left(12000); }},
    // A real start, then the frames stop and garbage follows.
    {"GoodStartThenGarbage",
     [](const QByteArray& good) { return good.left(8192) + QByteArray(64 * 1024, '\x55'); }},
    {"PictureNamedMp3", [](const QByteArray&) { return readFile(goodPhotos / PathFromUtf8(LeftPicture(level1.Name))); }},
};

class BadBackgroundMusic : public Reliability, public ::testing::WithParamInterface<BadMusic> {};

TEST_P(BadBackgroundMusic, IsGivenUpWithoutARetryStorm)
{
    session.folder().fillFrom(goodPhotos);
    session.folder().write(MusicFile, GetParam().make(readFile(goodPhotos / PathFromUtf8(MusicFile))));
    ASSERT_TRUE(session.start());
    EXPECT_TRUE(session.idles());
    EXPECT_TRUE(session.noMessage());
    session.hit(level1);
    ASSERT_TRUE(session.nextIs(true));
    session.press(at::nextButton);
    EXPECT_TRUE(session.goesOnAt(level2));
}

INSTANTIATE_TEST_SUITE_P(EachKind, BadBackgroundMusic, ::testing::ValuesIn(badMusic),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// The sound server missing or going away

TEST_F(Reliability, WithoutASoundServerTheGamePlaysInSilence)
{
    session.folder().fillFrom(goodPhotos);
    QTemporaryDir nowhere;
    QProcessEnvironment noSoundServer;
    noSoundServer.insert("PULSE_SERVER", "unix:" + nowhere.filePath("no-server-here"));
    ASSERT_TRUE(session.start({.extra = noSoundServer}));
    EXPECT_TRUE(session.idles());
    session.hit(level1);
    ASSERT_TRUE(session.nextIs(true));
    session.press(at::nextButton);
    ASSERT_TRUE(session.showsLevel(level2));
    EXPECT_TRUE(session.noMessage());
    EXPECT_TRUE(session.answers(level2));
}

TEST_F(Reliability, TheSoundServerDyingDuringTheSuccessSoundLetsTheWindowGo)
{
    session.folder().fillFrom(goodPhotos);
    // Far longer than any deadline below: a window held to the sound's end fails.
    QTemporaryDir scratch;
    const auto longSound = std::filesystem::path(scratch.path().toStdString()) / "long.wav";
    testing::writeTone(longSound, 120.0, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000);
    session.folder().write(SoundFile, readFile(longSound));
    ASSERT_TRUE(session.start());

    session.hit(level1);
    ASSERT_TRUE(waitUntil([&] { return session.chimePlaying(); })) << "the success sound never started";
    session.sound().kill();
    const auto killed = std::chrono::steady_clock::now();

    // Next was enabled by the hit; the press waits in the queue until the
    // window is free. The wait's deadline is a hang guard far short of the
    // sound's two minutes; the figure printed is the time it really took.
    session.press(at::nextButton);
    ASSERT_TRUE(session.showsLevel(level2)) << "the window stayed held after the sound server died";
    const std::chrono::duration<double> held = std::chrono::steady_clock::now() - killed;
    std::printf("The window answered %.2f s after the sound server died\n", held.count());

    EXPECT_TRUE(session.noMessage());
    EXPECT_TRUE(session.idles());
    EXPECT_TRUE(session.answers(level2));
}

// ---------------------------------------------------------------------------
// Abuse of the name box

TEST_F(Reliability, AMegabytePastedIntoTheNameBoxIsNoLevelAndRestartRecovers)
{
    session.folder().fillFrom(goodPhotos);
    ASSERT_TRUE(session.start());
    // The window exists before it is painted: take the name box only once
    // the first level is on show.
    ASSERT_TRUE(session.showsLevel(level1));
    const QImage nameAtStart = session.nameBox();
    ASSERT_FALSE(nameAtStart.isNull());

    // Lines of plant names, path pieces and wide characters, a megabyte in all.
    QByteArray text;
    const QByteArray line = utf8(level2.Name) + "../../etc/passwd\t紫玉兰 " + utf8(lastLevel.Name) + " END\n";
    while (text.size() < 1024 * 1024) text += line;
    session.hit(level1);
    ASSERT_TRUE(session.nextIs(true));
    ASSERT_TRUE(session.typeName(text));
    ASSERT_TRUE(waitUntil([&] { return session.nameBoxChangedFrom(nameAtStart); }))
        << "the paste never showed";

    // None of these finds a level: nothing moves and nothing is reported.
    session.press(at::hintButton);
    session.press(at::nextButton);
    session.hit(level2);
    session.press(at::restartButton);
    EXPECT_TRUE(waitUntil([&] { return session.nameBoxShows(nameAtStart); }))
        << "Restart did not bring back the first level's name";
    EXPECT_TRUE(session.showsLevel(level1));
    EXPECT_TRUE(session.noMessage());
    // Next kept the hit made before the paste through Restart.
    EXPECT_TRUE(session.nextIs(true));
    EXPECT_TRUE(session.answers(level1));
}

TEST_F(Reliability, NamesWithPathCharactersNeverReachTheFileSystem)
{
    session.folder().fillFrom(goodPhotos);
    const auto trace = std::filesystem::path(session.folder().program().parent_path()) / "names.trace";
    // -xx would print every byte escaped; plain strings keep "passwd" and
    // ".." readable, and a NUL ends the string in the kernel's view anyway.
    ASSERT_TRUE(session.start({.straceArguments = {"-f", "-qq", "--seccomp-bpf", "-s", "4096", "-e", "trace=%file"},
                               .traceFile = trace}));
    ASSERT_TRUE(session.showsLevel(level1));
    const QImage nameAtStart = session.nameBox();
    ASSERT_FALSE(nameAtStart.isNull());

    const QByteArray names[] = {
        "../" + utf8(level1.Name),
        "../../../../../../etc/passwd",
        "/etc/passwd",
        utf8(level1.Name) + QByteArray("\0/../../../etc/passwd", 21),
        utf8(level1.Name) + "/../../../../etc/passwd",
        "photos/" + utf8(level1.Name),
    };
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toStdString());
        session.hit(level1);
        ASSERT_TRUE(session.nextIs(true));
        ASSERT_TRUE(session.typeName(name));
        ASSERT_TRUE(waitUntil([&] { return session.nameBoxChangedFrom(nameAtStart); }));
        const auto before = std::filesystem::file_size(trace);

        session.press(at::hintButton);
        session.press(at::nextButton);
        session.hit(level1);
        session.press(at::restartButton);
        // Restart puts the name back, after everything pressed before it. A
        // press that took the name for a file's brings up a message box, which
        // swallows the presses made while it is open: Restart again after it.
        const auto nameBack = [&] { return session.nameBoxShows(nameAtStart); };
        int reports = 0;
        ASSERT_TRUE(waitUntil([&] {
            if (session.game().messageBoxes().isEmpty()) return nameBack();
            ++reports;
            if (!session.reportsOnce()) return true;
            session.press(at::restartButton);
            return false;
        }));
        EXPECT_EQ(reports, 0) << "a press acted on the name";
        ASSERT_TRUE(nameBack());
        EXPECT_TRUE(session.showsLevel(level1)) << "Hint or Next acted on the name";

        std::ifstream in(trace, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(before));
        const std::string during((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::set<std::string> restartOpens = {Utf8FromPath(session.folder().file(LeftPicture(level1.Name))),
                                                    Utf8FromPath(session.folder().file(RightPicture(level1.Name)))};
        bool restartSeen = false;
        for (const std::string& path : harness::tracedPaths(during)) {
            EXPECT_EQ(path.find("passwd"), std::string::npos) << path;
            EXPECT_EQ(path.find(".."), std::string::npos) << path;
            if (path.find("/photos/") != std::string::npos) {
                EXPECT_TRUE(restartOpens.contains(path)) << "touched after the name was typed: " << path;
                restartSeen = restartSeen || restartOpens.contains(path);
            }
        }
        // The trace covers the presses: it reaches the Restart after them.
        EXPECT_TRUE(restartSeen) << "the trace does not show Restart loading the first level";
    }
    EXPECT_TRUE(session.answers(level1));
}

// ---------------------------------------------------------------------------
// Presses queued behind the success sound

TEST_F(Reliability, PressesMadeWhileTheSuccessSoundHoldsTheWindowAreTakenOnceInOrder)
{
    session.folder().fillFrom(goodPhotos);
    session.folder().remove(MusicFile);
    QTemporaryDir scratch;
    const auto sound = std::filesystem::path(scratch.path().toStdString()) / "chime.wav";
    testing::writeTone(sound, 2.0, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100);
    session.folder().write(SoundFile, readFile(sound));
    // Without the music the sink would idle and hold each sound longer.
    harness::KeepSinkAwake awake(session.soundServer());
    harness::NewStreamCounter streams(session.soundServer(), harness::PrivateSoundServer::SinkName);
    ASSERT_TRUE(streams.ready());
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.showsLevel(level1));

    session.hit(level1);
    std::set<int> first;
    ASSERT_TRUE(waitUntil([&] { return !(first = session.chimes()).empty(); }));
    // While it plays: on to level 2, a quick double press on its spot, on to
    // level 3, a hit there, on to level 4. Each press needs the one before it.
    harness::clickAll(session.display(), {at::nextButton, at::hitPoint(level2), at::hitPoint(level2), at::nextButton, at::hitPoint(level3),
                                at::nextButton});
    ASSERT_TRUE(session.chimes().contains(*first.begin())) << "the presses were not made while the first sound played";

    ASSERT_TRUE(session.showsLevel(level4)) << "a press was lost or taken out of order";
    ASSERT_TRUE(session.nextIs(false)) << "Next should be off on arriving at level 4";
    ASSERT_TRUE(waitUntil([&] { return !session.chimePlaying(); }, 30s));
    EXPECT_EQ(streams.started(), 4) << "level 1, twice level 2 and level 3 each play one sound";
    EXPECT_TRUE(session.noMessage());
    EXPECT_TRUE(session.answers(level4));
}

// ---------------------------------------------------------------------------
// The program writes nothing

// What the platform under the program keeps for itself, and why it may.
bool platformOwn(const std::string& path, const std::string& home, const std::string& runtime)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const auto in = [&](const std::string& folder) { return path == folder || path.starts_with(folder + "/"); };
    return path == home + "/.cache" || path == home + "/.config"  // the XDG folders the next three live in
        || in(home + "/.cache/fontconfig")                       // fontconfig's cache of the system's fonts
        || in(home + "/.cache/gstreamer-1.0")                    // GStreamer's plugin registry, behind Qt Multimedia
        || in(home + "/.config/pulse")                           // the PulseAudio client's authentication cookie
        || in(runtime)                                           // the runtime folder a desktop gives it (XDG_RUNTIME_DIR)
        || name.starts_with("orcexec.")  // ORC's compiled code, mapped from a file it unlinks at once
        || path == "/dev/null" || path.starts_with("/dev/shm/pulse-shm-");  // PulseAudio's shared sample memory
}

TEST_F(Reliability, PlayingWritesNoFile)
{
    session.folder().fillFrom(goodPhotos);
    // A home of its own, so that what a first run writes shows up too.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const auto trace = std::filesystem::path(session.folder().program().parent_path()) / "writes.trace";
    QProcessEnvironment extra;
    extra.insert("HOME", home.path());
    // Where a first run's caches and settings go, also when the machine
    // running the suite names folders of its own.
    for (const auto& [variable, folder] :
         {std::pair{"XDG_CACHE_HOME", ".cache"}, std::pair{"XDG_CONFIG_HOME", ".config"},
          std::pair{"XDG_DATA_HOME", ".local/share"}, std::pair{"XDG_STATE_HOME", ".local/state"}}) {
        extra.insert(variable, home.filePath(folder));
    }
    ASSERT_TRUE(session.start({.straceArguments = {"-f", "-qq", "-y", "--seccomp-bpf", "-s", "4096", "-e",
                                                   "trace=%file,write,writev,pwrite64,pwritev,pwritev2,ftruncate,"
                                                   "fallocate"},
                               .traceFile = trace,
                               .extra = extra}));

    session.hit(level1);
    ASSERT_TRUE(session.nextIs(true));
    session.press(at::nextButton);
    ASSERT_TRUE(session.showsLevel(level2));
    session.press(at::hintButton);
    ASSERT_TRUE(session.shows(at::rightPane, HintPicture(level2.Name)));
    ASSERT_TRUE(session.typeName(utf8(lastLevel.Name)));
    session.hit(lastLevel);
    ASSERT_TRUE(session.nextIs(true));
    session.press(at::nextButton);
    ASSERT_TRUE(session.showsPair(LeftPicture(EndName), RightPicture(EndName)));
    session.press(at::hintButton);
    session.press(at::restartButton);
    ASSERT_TRUE(session.goesOnAt(level1));
    // Closed as a player closes it, so that whatever it would write on the
    // way out is in the trace too.
    ASSERT_TRUE(session.game().close()) << "closing the window did not end the program cleanly";

    std::ifstream in(trace, std::ios::binary);
    const std::string traced((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(traced.find(LeftPicture(EndName)), std::string::npos) << "the trace missed the game's own reads";
    const std::string homePath = home.path().toStdString();
    // The suite sends the program's standard output and error to a file.
    const std::string output = Utf8FromPath(session.game().outputFile());
    int allowed = 0;
    for (const harness::FileWrite& write : harness::fileWrites(traced)) {
        if (write.path == output) continue;
        if (platformOwn(write.path, homePath, session.runtimeFolder().toStdString())) {
            ++allowed;
            continue;
        }
        ADD_FAILURE() << write.call << " on " << write.path;
    }
    std::printf("%d writes by the platform's own caches and helpers allowed\n", allowed);
}

// ---------------------------------------------------------------------------
// The game as a distribution installs it

TEST_F(Reliability, TheInstalledGameFindsItsPicturesThroughTheLinksOfItsInstall)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(harness::runCommand(QUILLOW_CMAKE, {"--install", QUILLOW_BUILD_DIR, "--prefix", prefix.path()},
                    QProcessEnvironment::systemEnvironment(), 120s))
        << "cmake --install failed";
    const std::filesystem::path installed = prefix.path().toStdString();
    const std::filesystem::path photos = installed / "share" / "quillow" / "photos";
    // Level 2's picture swapped for another in the installed folder alone:
    // the window can only show it if it reads that folder.
    const std::filesystem::path level2Left = photos / PathFromUtf8(LeftPicture(level2.Name));
    std::filesystem::remove(level2Left);
    std::filesystem::copy_file(photos / PathFromUtf8(LeftPicture(level3.Name)), level2Left);

    // Started as the menu starts it: the command in bin/, a link to the
    // program in its private folder, run from elsewhere.
    ASSERT_TRUE(session.start({}, installed / "bin" / "quillow"));
    EXPECT_TRUE(session.showsLevel(level1));
    session.hit(level1);
    EXPECT_TRUE(waitUntil([&] { return session.chimePlaying(); })) << "the success sound never played";
    ASSERT_TRUE(session.nextIs(true));
    session.press(at::nextButton);
    EXPECT_TRUE(session.shows(at::leftPane, load(level2Left), "the installed folder's level-2 picture"));
    EXPECT_TRUE(session.shows(at::rightPane, load(photos / PathFromUtf8(RightPicture(level2.Name))),
                              "the installed folder's level-2 copy"));
    EXPECT_TRUE(session.noMessage());
}

}  // namespace
}  // namespace quillow::e2e
