// SPDX-License-Identifier: MIT
// Plays the real program through all its levels under an X server, with real
// pointer clicks from xdotool and screenshots from ImageMagick, against the
// real picture folder beside it and the sound server the environment names.

#include "level_table.h"
#include "picture_folder.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace quillow {
namespace {

const std::filesystem::path program = QUILLOW_PROGRAM;
const QPoint client(71, 97);  // where the window opens; no window manager moves it here
const QPoint leftPane = client + QPoint(2, 2);
const QPoint rightPane = client + QPoint(464 + 2, 2);
const QPoint nextButton = client + QPoint(560 + 68, 464 + 16);
const QPoint hintButton = client + QPoint(560 + 68, 504 + 16);

QString run(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void click(QPoint at)
{
    run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

QImage screen()
{
    QProcess process;
    process.start("import", {"-silent", "-window", "root", "png:-"});
    process.waitForFinished(10000);
    return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Whether the pane at that corner shows the picture, judged inside the frame.
bool shows(const QImage& screenshot, QPoint pane, const QImage& picture)
{
    // Pixel by pixel: QImage's own equality also compares colour spaces,
    // and the screenshot comes tagged as sRGB.
    if (screenshot.isNull() || picture.isNull()) return false;
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 16; y < 444; ++y) {
        for (int x = 16; x < 444; ++x) {
            if ((screenshot.pixel(pane.x() + x, pane.y() + y) & 0xFFFFFF) != (shown.pixel(x, y) & 0xFFFFFF)) return false;
        }
    }
    return true;
}

bool waitUntilShown(QPoint pane, const QImage& picture)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        if (shows(screen(), pane, picture)) return true;
        QThread::msleep(50);
    }
    return false;
}

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qgetenv("DISPLAY").isEmpty()) << "needs an X server";
        game.setProgram(QString::fromStdString(program.string()));
        game.setProcessChannelMode(QProcess::ForwardedChannels);
        game.start();
        ASSERT_TRUE(game.waitForStarted());
        ASSERT_FALSE(run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Quillow 2.1$"}).isEmpty());
    }
    void TearDown() override
    {
        game.terminate();
        game.waitForFinished(5000);
    }

    QImage picture(const std::string& file) const { return QImage(QString::fromStdString(Utf8FromPath(folder.PicturePath(file)))); }

    QProcess game;
    PictureFolder folder{program.parent_path()};
};

TEST_F(PlayThrough, EveryLevelToTheEnd)
{
    // The window opens on the first level's design pictures, which are the
    // folder's own level-1 pair.
    ASSERT_TRUE(waitUntilShown(leftPane, picture(LeftPicture(FirstLevel().Name))));

    for (const Level& level : LevelTable) {
        SCOPED_TRACE(std::string(level.Name));
        // The middle of the square's visible part, in the right pane.
        const TargetSquare& square = level.RightSquare;
        const int x = std::clamp((square.Left + TargetSquare::Side / 2) / 15, 20, 440);
        const int y = std::clamp((square.Top + TargetSquare::Side / 2) / 15, 20, 440);
        click(rightPane + QPoint(x, y));
        click(nextButton);

        const Level* next = NextLevel(level);
        const std::string left = LeftPicture(next ? next->Name : EndName);
        const std::string right = RightPicture(next ? next->Name : EndName);
        ASSERT_TRUE(waitUntilShown(leftPane, picture(left))) << "no " << left << " after level " << level.Number;
        ASSERT_TRUE(shows(screen(), rightPane, picture(right))) << right;
    }
    EXPECT_EQ(game.state(), QProcess::Running);
}

TEST_F(PlayThrough, HintShowsTheRingedPicture)
{
    ASSERT_TRUE(waitUntilShown(leftPane, picture(LeftPicture(FirstLevel().Name))));
    click(hintButton);
    EXPECT_TRUE(waitUntilShown(rightPane, picture(HintPicture(FirstLevel().Name))));
    EXPECT_EQ(game.state(), QProcess::Running);
}

}  // namespace
}  // namespace quillow

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);  // finds the JPEG decoder; shows nothing
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
