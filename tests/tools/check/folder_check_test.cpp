// SPDX-License-Identifier: MIT
#include "fixture_folder.h"
#include "folder_check.h"
#include "level_table.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quillow::photos::check {
namespace {

using testing::FixtureFolder;

// One line per problem, each after a newline and two spaces, for appending to failed assertions.
std::string printed(const std::vector<Problem>& problems)
{
    std::string text;
    for (const Problem& problem : problems) text += "\n  " + reportLine(problem);
    return text;
}

TEST(PhotosCheckFolder, CleanFolderPasses)
{
    const FixtureFolder folder;
    const FolderReport report = checkFolder(folder.path());
    // A clean folder must report all 132 levels checked and no problem at all.
    EXPECT_EQ(report.levelsChecked, 132);
    EXPECT_TRUE(report.problems.empty()) << printed(report.problems);
}

TEST(PhotosCheckFolder, MissingFolderIsOneProblem)
{
    // A folder that does not exist gives one problem, not one per expected file.
    const FolderReport report = checkFolder("/nonexistent/quillow/photos");
    ASSERT_EQ(report.problems.size(), 1u) << printed(report.problems);
    EXPECT_EQ(report.problems[0].text, "no such folder");
}

// One fault put into a clean folder, and the one problem it must give.
struct FaultCase {
    const char* title;
    // Changes the freshly made folder to plant the fault.
    std::function<void(const FixtureFolder&)> apply;
    // The exact file name the single problem must carry.
    std::string file;
    std::string text;  // a part of the problem's text
};

// Decodes a folder JPEG to RGB32, the format paintScene paints in, before it is painted on again.
QImage decoded(const FixtureFolder& folder, std::string_view name)
{
    return QImage::fromData(folder.read(name), "JPG").convertToFormat(QImage::Format_RGB32);
}

// A blue disc of radius 12: a second, unwanted change for the checker to find.
QImage withDisc(const QImage& picture, QPoint centre)
{
    QImage changed = picture;
    QPainter painter(&changed);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 240));
    painter.drawEllipse(centre, 12, 12);
    return changed;
}

// A red ring of radius 22, drawn without a fill so the picture inside it stays as it was.
QImage withRing(const QImage& picture, QPoint centre)
{
    QImage ringed = picture;
    QPainter painter(&ringed);
    painter.setPen(QPen(Qt::red, 3));
    painter.drawEllipse(centre, 22, 22);
    return ringed;
}

// 牡荆's right picture must be its left one mirrored and moved, so a
// right picture and hint that are only changed, not mirrored, differ all over.
void replaceMirroredPairWithPlainCopy(const FixtureFolder& folder)
{
    // The centre of the visible target square x 319..384, y 117..182: (319 + 384) / 2 ≈ 352 and
    // (117 + 182) / 2 ≈ 150.
    const QPoint squareCentre(352, 150);
    const QImage right = withDisc(decoded(folder, "牡荆.jpg"), squareCentre);
    folder.write("复件 牡荆.jpg", testing::jpegBytes(right));
    folder.write("提示 牡荆.jpg", testing::jpegBytes(withRing(right, squareCentre)));
}

// Each case must give exactly one problem. ChangeOutsideTheSquare puts a radius-12 disc at (100,
// 100), covering about x 88..112, so the reported place begins with "x 8".
// RedBorderBleedsPastTheFrame fills columns 445..459, and the report names column 444, the first
// column left of the fill.
const FaultCase faultCases[] = {
    {"MissingPlant", [](const FixtureFolder& f) { f.remove("紫玉兰.jpg"); }, "紫玉兰.jpg", "missing"},
    {"CopyNamedWithoutTheBlank", [](const FixtureFolder& f) { f.rename("复件 艾.jpg", "复件艾.jpg"); }, "复件 艾.jpg",
     "missing; found \"复件艾.jpg\" instead, which has no blank after \"复件\""},
    {"HintNamedWithIdeographicSpace", [](const FixtureFolder& f) { f.rename("提示 白梨.jpg", "提示\u3000白梨.jpg"); },
     "提示 白梨.jpg", "which has U+3000 (ideographic space) in place of the ASCII blank"},
    {"UpperCaseExtension", [](const FixtureFolder& f) { f.rename("白茅.jpg", "白茅.JPG"); }, "白茅.jpg",
     "which ends in \".JPG\", not \".jpg\""},
    {"EndPairMissing", [](const FixtureFolder& f) { f.remove("复件 END.jpg"); }, "复件 END.jpg", "missing"},
    {"WrongSize",
     [](const FixtureFolder& f) { f.write("白英.jpg", testing::jpegBytes(testing::paintScene(1).scaled(400, 400))); },
     "白英.jpg", "is 400 x 400 pixels, not 460 x 460"},
    {"PngNamedJpg", [](const FixtureFolder& f) { f.write("复件 白榆.jpg", testing::pngBytes(decoded(f, "复件 白榆.jpg"))); },
     "复件 白榆.jpg", "is in PNG format, not JPEG"},
    {"TruncatedJpeg",
     [](const FixtureFolder& f) {
         const QByteArray whole = f.read("提示 百合.jpg");
         f.write("提示 百合.jpg", whole.left(whole.size() * 3 / 5));
     },
     "提示 百合.jpg", "is cut short"},
    // 菘蓝's square lies right of the middle, low down; the stray disc sits top left.
    {"ChangeOutsideTheSquare",
     [](const FixtureFolder& f) {
         f.write("复件 菘蓝.jpg", testing::jpegBytes(withDisc(decoded(f, "复件 菘蓝.jpg"), QPoint(100, 100))));
     },
     "复件 菘蓝.jpg", ") lies outside the visible target square (x 350..415, y 221..286), at x 8"},
    {"RedBorderBleedsPastTheFrame",
     [](const FixtureFolder& f) {
         QImage bordered = decoded(f, "END.jpg");
         QPainter(&bordered).fillRect(445, 0, 15, 460, QColor(220, 0, 0));
         f.write("END.jpg", testing::jpegBytes(bordered));
     },
     "END.jpg", "the red border under the frame bleeds into the picture along its right (column 444) edge"},
    // The build's stamp once lay here; a player's notes or a picture in
    // another format are no more read by the game.
    {"BuildStampInTheFolder", [](const FixtureFolder& f) { f.write(".generated", ""); }, ".generated",
     "is not a file the game reads"},
    {"PictureInAnotherFormatBesideTheJpeg",
     [](const FixtureFolder& f) { f.write("紫玉兰.png", testing::pngBytes(decoded(f, "紫玉兰.jpg"))); }, "紫玉兰.png",
     "is not a file the game reads"},
    {"IdenticalPair", [](const FixtureFolder& f) { f.write("复件 半枝莲.jpg", f.read("半枝莲.jpg")); }, "复件 半枝莲.jpg",
     "is the same picture as \"半枝莲.jpg\": the level has no difference"},
    {"HintSameAsRight", [](const FixtureFolder& f) { f.write("提示 蓖麻.jpg", f.read("复件 蓖麻.jpg")); }, "提示 蓖麻.jpg",
     "is the same picture as \"复件 蓖麻.jpg\": nothing rings the difference"},
    {"HintIsThePlant", [](const FixtureFolder& f) { f.write("提示 扁蓄.jpg", f.read("扁蓄.jpg")); }, "提示 扁蓄.jpg",
     "is the plain picture \"扁蓄.jpg\", with no ring"},
    {"MirroredLevelNotMirrored", replaceMirroredPairWithPlainCopy, "复件 牡荆.jpg",
     "against \"牡荆.jpg\" mirrored and moved) lies outside the visible target square (x 319..384, y 117..182), "
     "at x 0..459, y 0..409; it matches \"牡荆.jpg\" as it is, neither mirrored nor moved"},
    {"SoundIsNoSoundFile", [](const FixtureFolder& f) { f.write("sound.wav", "RIFF, or so it says"); }, "sound.wav",
     "is no sound file libsndfile can open"},
    {"SoundIsAnMp3", [](const FixtureFolder& f) { f.write("sound.wav", f.read("BGM.mp3")); }, "sound.wav",
     "(libsndfile reads it as \"MPEG-1/2 Audio\"), not a WAV, WAVEX or RF64 wave file"},
    {"MusicIsAWave", [](const FixtureFolder& f) { f.write("BGM.mp3", f.read("sound.wav")); }, "BGM.mp3",
     "is in WAV format, not MP3"},
    {"MusicIsJunk", [](const FixtureFolder& f) { f.write("BGM.mp3", QByteArray(4000, '\0')); }, "BGM.mp3",
     "does not begin with an MPEG audio frame"},
    {"MusicHoldsNoFrameToDecode",
     [](const FixtureFolder& f) { f.write("BGM.mp3", f.read("BGM.mp3").left(300)); }, "BGM.mp3",
     "decodes to no sound"},
};

void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.title;
}

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

// Each case gets its own folder, so no fault carries into the next case.
TEST_P(FaultTest, GivesOneProblemNamingTheFile)
{
    const FaultCase& fault = GetParam();
    const FixtureFolder folder;
    fault.apply(folder);
    const FolderReport report = checkFolder(folder.path());
    ASSERT_EQ(report.problems.size(), 1u) << printed(report.problems);
    EXPECT_EQ(report.problems[0].file, fault.file);
    // The problem text must contain the case's text somewhere, not begin with it.
    EXPECT_NE(report.problems[0].text.find(fault.text), std::string::npos) << printed(report.problems);
}

INSTANTIATE_TEST_SUITE_P(PhotosCheckFolder, FaultTest, ::testing::ValuesIn(faultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.title); });

// Thumbnails are asked for at 50 pixels. Removing 艾's copy must still leave one thumbnail per
// level, all 132.
TEST(PhotosCheckFolder, ThumbnailsKeepEveryPairWhenAskedFor)
{
    const FixtureFolder folder;
    folder.remove("复件 艾.jpg");
    CheckOptions options;
    options.thumbnailSize = 50;
    const FolderReport report = checkFolder(folder.path(), options);
    ASSERT_EQ(report.thumbnails.size(), 132u);
    EXPECT_EQ(report.thumbnails[0].left.size(), QSize(50, 50));
    EXPECT_EQ(report.thumbnails[0].right.size(), QSize(50, 50));
    // The second level, 艾, lost its copy, so its right thumbnail is null and it counts its one
    // problem.
    EXPECT_TRUE(report.thumbnails[1].right.isNull());
    EXPECT_EQ(report.thumbnails[1].problems, 1);
    EXPECT_EQ(report.thumbnails[0].problems, 0);
}

}  // namespace
}  // namespace quillow::photos::check
