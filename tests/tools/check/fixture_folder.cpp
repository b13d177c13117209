// SPDX-License-Identifier: MIT
#include "fixture_folder.h"

#include "picture_folder.h"
#include "picture_geometry.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>

#include <lame/lame.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace quillow::photos::check::testing {

namespace fs = std::filesystem;

namespace {

// Pi, used to build the sine tone.
constexpr double Pi = 3.14159265358979323846;
// One rate serves both the wave and the MP3 tone.
constexpr int ToneRate = 44100;

// ToneRate / 2 = 22050 samples, half a second of a 440 Hz sine at amplitude 8000 of the 32767 a
// short allows.
std::vector<short> tone()
{
    std::vector<short> samples(ToneRate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<short>(8000 * std::sin(2 * Pi * 440 * static_cast<double>(i) / ToneRate));
    }
    return samples;
}

// mkdtemp replaces the XXXXXX in place inside pattern's buffer, so pattern then holds the unique
// folder it created. It throws when no folder can be made.
fs::path makeTemporaryFolder(const char* stem)
{
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// trunc replaces any earlier content. The stream state is checked after the write, so a failed
// open or write both throw.
void writeFile(const fs::path& file, const QByteArray& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The clean folder, painted once for the whole test program.
class Template {
public:
    // The function-local static is built on the first call, thread-safely, and destroyed at
    // program exit. So every FixtureFolder in a run shares one painted folder.
    static const fs::path& path()
    {
        static Template instance;
        return instance.path_;
    }

private:
    // Queues one job per level (its three JPEGs) and one job for the END pair and both sounds.
    Template() : path_(makeTemporaryFolder("quillow-check-clean"))
    {
        const auto in = [&](std::string_view name) { return path_ / PathFromUtf8(name); };
        std::vector<std::function<void()>> jobs;
        for (const Level& level : LevelTable) {
            // The level is captured by reference; it refers to a LevelTable entry, which outlives
            // the job.
            jobs.emplace_back([&, &level = level] {
                const FixtureLevel pictures = paintFixtureLevel(level);
                writeFile(in(LeftPicture(level.Name)), jpegBytes(pictures.left));
                writeFile(in(RightPicture(level.Name)), jpegBytes(pictures.right));
                writeFile(in(HintPicture(level.Name)), jpegBytes(pictures.hint));
            });
        }
        jobs.emplace_back([&] {
            // Two different seeds, so END.jpg and its copy differ.
            writeFile(in(LeftPicture(EndName)), jpegBytes(paintScene(500)));
            writeFile(in(RightPicture(EndName)), jpegBytes(paintScene(501)));
            writeFile(in(SoundFile), toneWav());
            writeFile(in(MusicFile), toneMp3());
        });
        // Two threads, this one and helper, share the counter. Each next++ hands out a distinct
        // index, so every job runs exactly once.
        std::atomic<std::size_t> next{0};
        const auto worker = [&] {
            for (std::size_t job; (job = next++) < jobs.size();) jobs[job]();
        };
        std::thread helper(worker);
        worker();
        // The join comes before the constructor returns, so all files exist before path() hands
        // the folder out.
        helper.join();
    }
    ~Template()
    {
        // The error_code overload keeps the exit-time destructor from throwing.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

    fs::path path_;
};

}  // namespace

// QRandomGenerator with a fixed seed gives the same draws each time, so one seed always paints the
// same scene: a gradient, 60 leaf ellipses at random places and angles, and 8 small discs.
QImage paintScene(int seed)
{
    QRandomGenerator random(static_cast<quint32>(seed));
    QImage picture(PictureSize, PictureSize, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, 0, PictureSize);
    sky.setColorAt(0, QColor::fromHsv(190 + random.bounded(30), 90, 230));
    sky.setColorAt(1, QColor::fromHsv(90 + random.bounded(40), 160, 110));
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int leaf = 0; leaf < 60; ++leaf) {
        const QColor green = QColor::fromHsv(70 + random.bounded(60), 120 + random.bounded(120), 70 + random.bounded(150));
        painter.setPen(QPen(green.darker(140), 1));
        painter.setBrush(green);
        painter.save();
        painter.translate(random.bounded(PictureSize), random.bounded(PictureSize));
        painter.rotate(random.bounded(180));
        painter.drawEllipse(QRectF(-20, -6, 40, 12));
        painter.restore();
    }
    for (int flower = 0; flower < 8; ++flower) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(random.bounded(60), 160, 240));
        painter.drawEllipse(QPointF(random.bounded(PictureSize), random.bounded(PictureSize)), 7, 7);
    }
    return picture;
}

// The shift moves the mirrored left square's centre onto the right square's centre. With a left
// centre at x 100 in a 460-wide picture, mirroring puts it at 360; a right centre at 352 then
// gives dx = -8.
QImage mirroredAndMoved(const QImage& left, const Level& level)
{
    // Square centres in pixels; mirroring takes a centre at x to width - x.
    const auto centre = [](int twips) { return (twips + TargetSquare::Side / 2) / static_cast<double>(TwipsPerPixel); };
    const int dx = static_cast<int>(std::lround(centre(level.RightSquare.Left) - (left.width() - centre(level.LeftSquare.Left))));
    const int dy = static_cast<int>(std::lround(centre(level.RightSquare.Top) - centre(level.LeftSquare.Top)));
    QImage right = paintScene(level.Number + 1000);  // the new scenery where the moved picture leaves a gap
    QPainter painter(&right);
    painter.drawImage(dx, dy, left.mirrored(true, false));
    return right;
}

// When the squares differ, the right picture is the mirrored and moved left one; otherwise it is a
// plain copy. Either way, one disc is then drawn in the visible target square.
FixtureLevel paintFixtureLevel(const Level& level)
{
    FixtureLevel pictures;
    pictures.left = paintScene(level.Number);
    pictures.right = level.LeftSquare == level.RightSquare ? pictures.left.copy()
                                                           : mirroredAndMoved(pictures.left, level);
    const QRect square = visibleSquare(level.RightSquare);
    // The disc keeps 3 pixels inside the square's shorter half-side, capped at 14. A 66-pixel
    // square gives min(14, 30) = 14; a 20-pixel-wide one gives min(14, 7) = 7.
    const double radius = std::min(14, std::min(square.width(), square.height()) / 2 - 3);
    const QPointF centre = QRectF(square).center();
    {
        QPainter painter(&pictures.right);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Near black: a change of lightness, which every player sees, as the
        // generator's changes must be; a bright hue over these greens can
        // all but vanish for a deuteranope.
        painter.setBrush(QColor(20, 20, 20));
        painter.drawEllipse(centre, radius, radius);
    }
    pictures.hint = pictures.right.copy();
    QPainter painter(&pictures.hint);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 0, 0), 3));
    painter.setBrush(Qt::NoBrush);
    // The ring is 8 pixels outside the disc and unfilled, so the disc stays visible inside it.
    painter.drawEllipse(centre, radius + 8, radius + 8);
    return pictures;
}

QByteArray jpegBytes(const QImage& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The return value of save is not checked, so a failed encoding leaves bytes empty.
    picture.save(&buffer, "JPG", quality);
    return bytes;
}

QByteArray pngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// sf_close completes the wave header, so the length is measured and the bytes are read back only
// after it. The std::tmpfile is removed by fclose.
QByteArray toneWav()
{
    std::FILE* scratch = std::tmpfile();
    if (scratch == nullptr) throw std::runtime_error("no scratch file for the wave");
    SF_INFO info{};
    info.samplerate = ToneRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open_fd(fileno(scratch), SFM_WRITE, &info, 0);
    if (file == nullptr) throw std::runtime_error(sf_strerror(nullptr));
    const std::vector<short> samples = tone();
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    std::fseek(scratch, 0, SEEK_END);
    QByteArray bytes(std::ftell(scratch), '\0');
    std::rewind(scratch);
    const std::size_t read = std::fread(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), scratch);
    std::fclose(scratch);
    // Trims the array to the bytes fread actually returned.
    bytes.resize(static_cast<qsizetype>(read));
    return bytes;
}

QByteArray toneMp3()
{
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, ToneRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    // No VBR/Info tag frame is written, so the MP3 is nothing but the encoded frames.
    lame_set_bWriteVbrTag(lame, 0);
    lame_init_params(lame);
    std::vector<short> samples = tone();
    // 1.25 × samples + 7200 is LAME's stated worst case for lame_encode_buffer; the second 7200
    // leaves room for the flush.
    std::vector<unsigned char> out(samples.size() * 5 / 4 + 7200 + 7200);
    // With one channel, the second sample pointer is ignored; the same buffer is passed for both.
    int size = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()), out.data(),
                                  static_cast<int>(out.size()));
    size += lame_encode_flush(lame, out.data() + size, static_cast<int>(out.size()) - size);
    lame_close(lame);
    return QByteArray(reinterpret_cast<const char*>(out.data()), size);
}

// The first FixtureFolder in a run triggers the painting through Template::path(). Each folder
// then hard-links the clean files, falling back to copying where linking fails (for instance
// across file systems).
FixtureFolder::FixtureFolder() : path_(makeTemporaryFolder("quillow-check"))
{
    for (const fs::directory_entry& entry : fs::directory_iterator(Template::path())) {
        const fs::path target = path_ / entry.path().filename();
        std::error_code linkError;
        fs::create_hard_link(entry.path(), target, linkError);
        if (linkError) fs::copy_file(entry.path(), target);
    }
}

FixtureFolder::~FixtureFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path FixtureFolder::file(std::string_view name) const
{
    return path_ / PathFromUtf8(name);
}

// A missing file gives an empty array rather than an error.
QByteArray FixtureFolder::read(std::string_view name) const
{
    std::ifstream in(file(name), std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

void FixtureFolder::write(std::string_view name, const QByteArray& bytes) const
{
    // A linked file is shared with the clean folder: replace it, never write into it.
    fs::remove(file(name));
    // After the remove, this creates a new file, so the clean folder keeps its bytes.
    writeFile(file(name), bytes);
}

void FixtureFolder::remove(std::string_view name) const
{
    fs::remove(file(name));
}

void FixtureFolder::rename(std::string_view from, std::string_view to) const
{
    // fs::rename throws if from does not exist.
    fs::rename(file(from), file(to));
}

}  // namespace quillow::photos::check::testing
