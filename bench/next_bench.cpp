// SPDX-License-Identifier: MIT
// Next, in process: a real Form1 over the real picture folder, its Next
// button pressed on every level from the first to the end, round after
// round. The time runs from the press to both new pictures painted: the
// press loads the two files and asks for a repaint, and the window's
// pending update request, which paints the dirty panes and flushes them to
// the screen, is handled inside the measured time, as the event loop would
// handle it next. The background music plays throughout, as in the game;
// the success sound does not (Next does not play it).
//
// The floor, taken level by level beside it: QImageReader decoding the same
// two files and nothing else.
//
// usage: quillow_next_bench PROGRAM_DIR [ROUNDS]   (PROGRAM_DIR holds photos/)

#include "bench_figures.h"
#include "game_window.h"
#include "level_table.h"
#include "picture_pane.h"
#include "window_fonts.h"

#include <QApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

using namespace quillow;
using bench::Clock;
using bench::runEvents;

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class SilentPlayer final : public WavePlayer {
public:
    void FileName(std::string) override {}
    bool PlaySound() override { return true; }
};

QString qt(const std::filesystem::path& file)
{
    return QString::fromStdString(Utf8FromPath(file));
}

}  // namespace

int main(int argc, char** argv)
{
    bench::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    installWindowFonts(application);
    const auto [folder, rounds] = bench::folderAndCount(argc, argv, "quillow_next_bench PROGRAM_DIR [ROUNDS]", 5);

    bench::GameWindow game(folder, [] { return std::make_unique<SilentPlayer>(); });
    Form1& window = game.window();
    PicturePane& leftPane = game.control<PicturePane>("Picture1");
    PicturePane& rightPane = game.control<PicturePane>("Picture2");
    QPushButton& nextButton = game.control<QPushButton>("Command2");
    QPushButton& restartButton = game.control<QPushButton>("Command5");
    runEvents(1500);  // mapped, painted, and the music under way

    PaintCounter left, right;
    leftPane.installEventFilter(&left);
    rightPane.installEventFilter(&right);

    std::vector<double> next, decode;
    int unpainted = 0;
    for (int round = 0; round < rounds; ++round) {
        restartButton.click();  // Restart: back to the first plant
        runEvents(50);
        for (const Level& level : LevelTable) {
            const Level* following = NextLevel(level);
            const std::string_view name = following ? following->Name : EndName;
            const std::filesystem::path leftFile = folder.PicturePath(LeftPicture(name));
            const std::filesystem::path rightFile = folder.PicturePath(RightPicture(name));
            if (window.CurrentName() != level.Name) {
                std::fprintf(stderr, "expected level %d on show, found %s\n", level.Number, window.CurrentName().c_str());
                return 1;
            }
            window.SetNextEnabled(true);  // as a hit on the difference would
            runEvents(4);                 // the window paints its button and catches up on music and clock

            const auto decodeTwo = [&] {
                const auto start = Clock::now();
                const QImage a = QImageReader(qt(leftFile)).read();
                const QImage b = QImageReader(qt(rightFile)).read();
                const auto end = Clock::now();
                if (a.isNull() || b.isNull()) {
                    std::fprintf(stderr, "cannot decode %s\n", Utf8FromPath(leftFile).c_str());
                    std::exit(1);
                }
                decode.push_back(bench::milliseconds(end - start));
            };
            // Alternate which goes first, so that neither always finds the
            // files freshly in the cache.
            if (level.Number % 2) decodeTwo();

            const int leftBefore = left.paints, rightBefore = right.paints;
            const auto start = Clock::now();
            nextButton.click();
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
            const auto end = Clock::now();
            if (left.paints == leftBefore || right.paints == rightBefore) {
                ++unpainted;  // not painted by the pending request: paint now, and do not count it
                leftPane.repaint();
                rightPane.repaint();
            } else {
                next.push_back(bench::milliseconds(end - start));
            }
            if (leftPane.accessibleDescription() != qt(leftFile.filename())
                || rightPane.accessibleDescription() != qt(rightFile.filename())) {
                std::fprintf(stderr, "Next on level %d did not show %s\n", level.Number, Utf8FromPath(leftFile).c_str());
                return 1;
            }

            if (level.Number % 2 == 0) decodeTwo();
        }
        if (window.CurrentName() != EndName) {
            std::fprintf(stderr, "the last Next did not reach the end\n");
            return 1;
        }
    }
    if (unpainted) std::fprintf(stderr, "%d presses were not painted by the pending update request\n", unpainted);
    std::printf("PLATFORM %s\n", qPrintable(QGuiApplication::platformName()));
    bench::printFigure("next_press_to_painted", next);
    bench::printFigure("next_decode_floor", decode);
    return 0;
}
