// SPDX-License-Identifier: MIT
// The real program against broken picture folders, sound faults and abuse.
// Every case runs on an X server and a sound server of its own, with a copy
// of the program beside a picture folder made for the case, and ends by
// proving that the program still runs, its window still answers and the game
// is where it should be.

#include "e2e_support.h"
#include "picture_folder.h"
#include "sound_fixtures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace quillow::e2e {
namespace {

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

QImage load(const std::filesystem::path& file)
{
    return QImage(QString::fromStdString(Utf8FromPath(file))).convertToFormat(QImage::Format_RGB32);
}

QByteArray readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// One case's world: the display, the sound server, the session bus and the
// folder, then the game started in it, with what a player does and sees.
class Session {
public:
    Session() : bus_(display_.environment()), folder_(program) {}

    ::testing::AssertionResult prepared() const
    {
        if (!display_.started()) return ::testing::AssertionFailure() << "Xvfb did not start";
        if (!sound_.started()) return ::testing::AssertionFailure() << "the private sound server did not start";
        if (!bus_.started()) return ::testing::AssertionFailure() << "the private session bus did not start";
        if (!folder_.ready()) return ::testing::AssertionFailure() << "cannot copy " << program;
        return ::testing::AssertionSuccess();
    }

    PlayFolder& folder() { return folder_; }
    PrivateDisplay& display() { return display_; }
    testing::PrivateSoundServer& sound() { return sound_; }
    GameProcess& game() { return *game_; }
    std::string soundServer() const { return sound_.address(); }

    // Starts the case's copy of the program, or the one given.
    ::testing::AssertionResult start(GameProcess::Options options = {}, const std::filesystem::path& program = {})
    {
        if (options.soundServer.isEmpty()) options.soundServer = QString::fromStdString(sound_.address());
        options.sessionBus = bus_.address();
        game_ = std::make_unique<GameProcess>(display_, program.empty() ? folder_.program() : program, std::move(options));
        if (!game_->start()) return ::testing::AssertionFailure() << "no window; output:\n" << game_->output().toStdString();
        return ::testing::AssertionSuccess();
    }

    void press(QPoint where) { display_.click(where); }
    void hit(const Level& level) { press(hitPoint(level)); }
    void miss(const Level& level) { press(missPoint(level)); }

    ::testing::AssertionResult shows(QPoint pane, const QImage& picture, const std::string& what)
    {
        if (picture.isNull()) return ::testing::AssertionFailure() << "cannot read the expected " << what;
        if (waitUntil([&] { return e2e::shows(display_.screen(), pane, picture); })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << (pane == at::leftPane ? "the left" : "the right") << " pane never showed "
                                             << what;
    }
    ::testing::AssertionResult shows(QPoint pane, std::string_view file)
    {
        return shows(pane, load(goodPhotos / PathFromUtf8(file)), std::string(file));
    }
    ::testing::AssertionResult showsPair(std::string_view left, std::string_view right)
    {
        if (auto shown = shows(at::leftPane, left); !shown) return shown;
        return shows(at::rightPane, right);
    }
    ::testing::AssertionResult showsLevel(const Level& level)
    {
        return showsPair(LeftPicture(level.Name), RightPicture(level.Name));
    }

    ::testing::AssertionResult nextIs(bool enabled)
    {
        if (waitUntil([&] {
                const QImage screen = display_.screen();
                return !screen.isNull() && nextEnabled(screen) == enabled;
            })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "Next never became " << (enabled ? "enabled" : "disabled");
    }

    // Waits for the one message box the last press should have brought up,
    // and dismisses it with the keyboard, as a player would.
    ::testing::AssertionResult reportsOnce()
    {
        QStringList boxes;
        if (!waitUntil([&] { return !(boxes = game_->messageBoxes()).isEmpty() || !game_->running(); })) {
            return ::testing::AssertionFailure() << "no message box appeared";
        }
        if (!game_->running()) return ::testing::AssertionFailure() << "the program ended instead of reporting";
        if (boxes.size() != 1) return ::testing::AssertionFailure() << boxes.size() << " message boxes at once";
        run("xdotool", {"windowfocus", "--sync", boxes.front(), "key", "Return"}, display_.environment());
        if (!waitUntil([&] { return game_->messageBoxes().isEmpty(); })) {
            return ::testing::AssertionFailure() << "the message box did not go away";
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult noMessage()
    {
        const QStringList boxes = game_->messageBoxes();
        if (boxes.isEmpty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "an unexpected message box is open";
    }

    // What the name box shows now; null when no screenshot could be taken.
    QImage nameBox() const
    {
        const QImage screen = display_.screen();
        return screen.isNull() ? QImage() : screen.copy(at::nameBoxArea);
    }
    bool nameBoxShows(const QImage& reference) const
    {
        const QImage now = nameBox();
        return !now.isNull() && now == reference;
    }
    bool nameBoxChangedFrom(const QImage& reference) const
    {
        const QImage now = nameBox();
        return !now.isNull() && now != reference;
    }

    // Puts text into the name box through the clipboard: select all, paste.
    ::testing::AssertionResult typeName(const QByteArray& text)
    {
        if (!display_.setClipboard(text)) return ::testing::AssertionFailure() << "xclip could not own the clipboard";
        press(at::nameBox);
        display_.keys({"ctrl+a", "ctrl+v"});
        return ::testing::AssertionSuccess();
    }

    // The window still answers: a miss takes Next away and a hit on the
    // level's square gives it back, which also proves the game is on that
    // level.
    ::testing::AssertionResult answers(const Level& level)
    {
        if (!game_->running()) return ::testing::AssertionFailure() << "the program ended";
        miss(level);
        if (auto disabled = nextIs(false); !disabled) return disabled << " after a miss";
        hit(level);
        if (auto enabled = nextIs(true); !enabled) return enabled << " after a hit on " << level.Name;
        if (!game_->running()) return ::testing::AssertionFailure() << "the program ended";
        return noMessage();
    }
    // The game goes on at the level: its pictures are on show and the
    // window answers presses on it.
    ::testing::AssertionResult goesOnAt(const Level& level)
    {
        if (auto shown = showsLevel(level); !shown) return shown;
        return answers(level);
    }

    // The share of one core the program used over the interval.
    std::optional<double> cpuShare(std::chrono::milliseconds interval)
    {
        const auto before = game_->cpuTicks();
        const auto started = std::chrono::steady_clock::now();
        QThread::msleep(static_cast<unsigned long>(interval.count()));
        const auto after = game_->cpuTicks();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        if (!before || !after) return std::nullopt;
        return static_cast<double>(*after - *before) / static_cast<double>(::sysconf(_SC_CLK_TCK)) / elapsed.count();
    }
    // A program that keeps retrying something it cannot do burns a core.
    ::testing::AssertionResult idles()
    {
        // Let start-up work and a first failure settle before measuring.
        QThread::msleep(1000);
        constexpr double idleLine = 0.05;  // of a core
        auto share = cpuShare(3s);
        // On a slow, busy machine start-up can still be finishing in the
        // first window; a retry storm lasts, so a second window tells them apart.
        if (share && *share >= idleLine) share = cpuShare(3s);
        if (!share) return ::testing::AssertionFailure() << "cannot read /proc/" << game_->pid() << "/stat";
        std::printf("CPU while idle: %.1f %% of a core\n", *share * 100);
        if (*share < idleLine) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the program used " << *share * 100 << " % of a core while idle";
    }

    // The success sounds playing on this case's sound server now, by their
    // stream numbers.
    std::set<int> chimes() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PULSE_SERVER", QString::fromStdString(sound_.address()));
        const auto listing = run("pactl", {"list", "sink-inputs"}, environment);
        std::set<int> found;
        if (!listing) return found;
        for (const QString& stream : QString::fromUtf8(*listing).split("Sink Input #", Qt::SkipEmptyParts)) {
            if (stream.contains("media.name = \"success sound\"")) found.insert(stream.section('\n', 0, 0).toInt());
        }
        return found;
    }
    bool chimePlaying() const { return !chimes().empty(); }

private:
    PrivateDisplay display_;
    testing::PrivateSoundServer sound_;
    PrivateSessionBus bus_;  // ends after the game
    PlayFolder folder_;
    std::unique_ptr<GameProcess> game_;
};

class Reliability : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.prepared()); }

    Session session;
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
    std::function<void(Session&)> play;
};

void PrintTo(const MissingFile& item, std::ostream* out)
{
    *out << item.label;
}

// Reaches the last level by its name, then asks for the end.
void playToTheEnd(Session& session)
{
    ASSERT_TRUE(session.typeName(utf8(lastLevel.Name)));
    session.hit(lastLevel);
    ASSERT_TRUE(session.nextIs(true));
    session.press(at::nextButton);
    ASSERT_TRUE(session.reportsOnce());
}

const MissingFile missingFiles[] = {
    {"LevelLeftPicture", LeftPicture(level2.Name),
     [](Session& session) {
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
     [](Session& session) {
         session.hit(level1);
         ASSERT_TRUE(session.nextIs(true));
         session.press(at::nextButton);
         ASSERT_TRUE(session.reportsOnce());
         // The left picture was written before the right one failed.
         ASSERT_TRUE(session.showsPair(LeftPicture(level2.Name), RightPicture(level1.Name)));
     }},
    {"Hint", HintPicture(level1.Name),
     [](Session& session) {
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
     [](Session& session) {
         playToTheEnd(session);
         // A typed name moves no picture.
         ASSERT_TRUE(session.showsLevel(level1));
     }},
    {"EndRightPicture", RightPicture(EndName),
     [](Session& session) {
         playToTheEnd(session);
         ASSERT_TRUE(session.showsPair(LeftPicture(EndName), RightPicture(level1.Name)));
     }},
    {"SuccessSound", std::string(SoundFile),
     [](Session& session) {
         session.hit(level1);
         ASSERT_TRUE(session.nextIs(true));
         ASSERT_TRUE(session.noMessage());
         session.press(at::nextButton);
         ASSERT_TRUE(session.showsLevel(level2));
         session.hit(level2);
         ASSERT_TRUE(session.nextIs(true));
     }},
    {"Music", std::string(MusicFile),
     [](Session& session) {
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
            const QImage screen = session.display().screen();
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
        const QImage screen = session.display().screen();
        return !screen.isNull() && nextEnabled(screen);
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
    ASSERT_TRUE(session.start({.soundServer = "unix:" + nowhere.filePath("no-server-here")}));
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

// strace writes bytes outside printable ASCII as C escapes.
std::string unescaped(const QString& traced)
{
    const std::string text = traced.toStdString();
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        const char next = text[++i];
        if (next >= '0' && next <= '7') {
            int value = 0;
            for (int digits = 0; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i) {
                value = value * 8 + (text[i] - '0');
            }
            --i;
            bytes += static_cast<char>(value);
        } else if (next == 'x' && i + 2 < text.size()) {
            bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            static const std::map<char, char> named = {{'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'v', '\v'}, {'f', '\f'}};
            const auto found = named.find(next);
            bytes += found == named.end() ? next : found->second;
        }
    }
    return bytes;
}

// Every path named in a trace's quoted arguments.
std::vector<std::string> tracedPaths(const std::string& trace)
{
    static const QRegularExpression quoted(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> paths;
    for (const QString& line : QString::fromStdString(trace).split('\n')) {
        auto matches = quoted.globalMatch(line);
        while (matches.hasNext()) paths.push_back(unescaped(matches.next().captured(1)));
    }
    return paths;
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
        for (const std::string& path : tracedPaths(during)) {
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

// Counts the success sounds the server starts: with no music playing, every
// new playback stream is one.
class StreamCounter {
public:
    explicit StreamCounter(const std::string& server)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PULSE_SERVER", QString::fromStdString(server));
        watcher_.setProcessEnvironment(environment);
        watcher_.start("pactl", {"subscribe"});
        watcher_.waitForStarted(10000);
        // Subscribed once a change of our own comes through; only a real
        // change makes an event.
        int volume = 90;
        ready_ = waitUntil([&] {
            volume = volume == 90 ? 100 : 90;
            run("pactl", {"set-sink-volume", "quillow_null", QString::number(volume) + "%"}, environment);
            watcher_.waitForReadyRead(200);
            events_ += watcher_.readAllStandardOutput();
            return events_.contains("on sink #");
        });
    }
    ~StreamCounter()
    {
        watcher_.kill();
        watcher_.waitForFinished(5000);
    }
    bool ready() const { return ready_; }
    int started()
    {
        while (watcher_.waitForReadyRead(500)) events_ += watcher_.readAllStandardOutput();
        return static_cast<int>(events_.count("Event 'new' on sink-input #"));
    }

private:
    QProcess watcher_;
    QByteArray events_;
    bool ready_ = false;
};

TEST_F(Reliability, PressesMadeWhileTheSuccessSoundHoldsTheWindowAreTakenOnceInOrder)
{
    session.folder().fillFrom(goodPhotos);
    session.folder().remove(MusicFile);
    QTemporaryDir scratch;
    const auto sound = std::filesystem::path(scratch.path().toStdString()) / "chime.wav";
    testing::writeTone(sound, 2.0, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100);
    session.folder().write(SoundFile, readFile(sound));
    // Without the music the sink would idle and hold each sound longer.
    testing::KeepSinkAwake awake(session.soundServer());
    StreamCounter streams(session.soundServer());
    ASSERT_TRUE(streams.ready());
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.showsLevel(level1));

    session.hit(level1);
    std::set<int> first;
    ASSERT_TRUE(waitUntil([&] { return !(first = session.chimes()).empty(); }));
    // While it plays: on to level 2, a quick double press on its spot, on to
    // level 3, a hit there, on to level 4. Each press needs the one before it.
    session.display().clickAll({at::nextButton, hitPoint(level2), hitPoint(level2), at::nextButton, hitPoint(level3),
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

// A change a traced call makes, or asks for, to a file.
struct FileWrite {
    std::string call;
    std::string path;
};

// Reads a trace made with -y: every call that creates, changes or removes a
// file, or opens one for writing, whether or not it succeeded. A path
// relative to a directory descriptor is made whole with that directory.
std::vector<FileWrite> fileWrites(const std::string& trace)
{
    static const QRegularExpression callLine(R"re(^\d+\s+(\w+)\((.*)$)re");
    static const QRegularExpression quoted(R"re("((?:[^"\\]|\\.)*)")re");
    static const QRegularExpression firstDescriptor(R"re(^(?:AT_FDCWD|\d+)<([^>]*)>)re");
    static const std::set<std::string> opens = {"open", "openat", "openat2", "creat"};
    static const std::set<std::string> pathChanges = {
        "mkdir",   "mkdirat",  "rmdir",  "unlink",   "unlinkat", "rename",    "renameat", "renameat2",
        "link",    "linkat",   "symlink", "symlinkat", "truncate", "chmod",     "fchmodat", "chown",
        "lchown",  "fchownat", "utime",  "utimes",   "utimensat", "futimesat", "mknod",    "mknodat",
        "setxattr", "lsetxattr", "removexattr", "lremovexattr"};
    static const std::set<std::string> descriptorWrites = {"write",    "writev",    "pwrite64", "pwritev",
                                                           "pwritev2", "ftruncate", "fallocate"};
    std::vector<FileWrite> writes;
    for (const QString& line : QString::fromStdString(trace).split('\n')) {
        const auto call = callLine.match(line);
        if (!call.hasMatch()) continue;  // resumed calls were reported when they began
        const std::string name = call.captured(1).toStdString();
        const QString arguments = call.captured(2);
        const auto directory = firstDescriptor.match(arguments);
        const auto whole = [&](const QString& quotedPath) {
            const std::string path = unescaped(quotedPath);
            if (path.starts_with('/') || !directory.hasMatch()) return path;
            return unescaped(directory.captured(1)) + '/' + path;
        };
        if (opens.contains(name)) {
            static const QRegularExpression writing(R"re(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b)re");
            const auto path = quoted.match(arguments);
            if (path.hasMatch() && (name == "creat" || writing.match(arguments).hasMatch())) {
                writes.push_back({name, whole(path.captured(1))});
            }
        } else if (pathChanges.contains(name)) {
            auto paths = quoted.globalMatch(arguments);
            while (paths.hasNext()) writes.push_back({name, whole(paths.next().captured(1))});
        } else if (descriptorWrites.contains(name) && directory.hasMatch()) {
            // Pipes, sockets, event counters and shared memory are no files.
            const QString target = directory.captured(1);
            if (target.startsWith('/') && !target.startsWith("/memfd:")) writes.push_back({name, unescaped(target)});
        }
    }
    return writes;
}

// What the platform under the program keeps for itself, and why it may.
bool platformOwn(const std::string& path, const std::string& home)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const auto in = [&](const std::string& folder) { return path == folder || path.starts_with(folder + "/"); };
    return path == home + "/.cache" || path == home + "/.config"  // the XDG folders the next three live in
        || in(home + "/.cache/fontconfig")                       // fontconfig's cache of the system's fonts
        || in(home + "/.cache/gstreamer-1.0")                    // GStreamer's plugin registry, behind Qt Multimedia
        || in(home + "/.config/pulse")                           // the PulseAudio client's authentication cookie
        || path.starts_with("/tmp/runtime-")                     // Qt's stand-in runtime folder without XDG_RUNTIME_DIR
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
    for (const FileWrite& write : fileWrites(traced)) {
        if (write.path == output) continue;
        if (platformOwn(write.path, homePath)) {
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
    ASSERT_TRUE(run(QUILLOW_CMAKE, {"--install", QUILLOW_BUILD_DIR, "--prefix", prefix.path()},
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

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);  // finds the picture codecs; shows nothing
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
