// SPDX-License-Identifier: MIT
// The floor the game's start-up, idle CPU and memory are measured against:
// the least a Qt Widgets program with background music can be. One plain
// window the game's size, and a QMediaPlayer playing the file it is given
// over and over, as the game plays its music.
//
// With --content PICTURES... it also shows what the game's window shows
// when it opens, in stock widgets and without any of the game's code: the
// pictures given (the background and the first pair), and the window's
// texts in the same Chinese Song face. It tells how much of the game's
// figures is simply the content it has to draw.

#include "window_design.h"

#include <QApplication>
#include <QAudioOutput>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

// The texts the game's window opens with.
const char* const Texts[] = {
    "    找出左右两图存在怎样的不同，并用鼠标点击左图（或右图）相应的位置，如果点击的位置正确则可以再点击按钮“:) "
    "下一幅”玩下一组图片，否则按钮“:) 下一幅”为灰色，不能点击。如果实在看不出有什么差别，可以点击按钮“:( "
    "求解释”获取提示。",
    "紫玉兰", "当前为：", "第1张", "X", "Y", "作者博客", "重新玩",
    "现在是 2026 年 12 月 13 日 Sunday 0 点 53 分 30 秒",
};

void addContent(QWidget& window, int pictureCount, char** pictures)
{
    // The background, then the two panes side by side over it.
    const QRect places[] = {{0, 0, 930, 578}, {2, 2, 460, 460}, {466, 2, 460, 460}};
    for (int i = 0; i < pictureCount && i < 3; ++i) {
        auto* picture = new QLabel(&window);
        picture->setPixmap(QPixmap(QString::fromLocal8Bit(pictures[i])));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setGeometry(places[i]);
    }
    auto* instructions = new QLabel(QString::fromUtf8(Texts[0]), &window);
    instructions->setWordWrap(true);
    instructions->setGeometry(16, 472, 305, 65);
    int x = 344;
    for (std::size_t i = 1; i < std::size(Texts); ++i, x += 60) {
        auto* box = new QLineEdit(QString::fromUtf8(Texts[i]), &window);
        box->setGeometry(i + 1 == std::size(Texts) ? QRect(16, 544, 305, 33) : QRect(x % 900, 500 + i % 3 * 25, 96, 25));
    }
    auto* next = new QPushButton(QStringLiteral(":) 下一幅"), &window);
    next->setGeometry(560, 464, 137, 33);
    next->setEnabled(false);
    (new QPushButton(QStringLiteral(":( 求解释"), &window))->setGeometry(560, 504, 137, 33);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool content = argc >= 3 && std::strcmp(argv[2], "--content") == 0;
    if (argc != 2 && !content) {
        std::fprintf(stderr, "usage: quillow_floor_window MUSIC_FILE [--content PICTURE...]\n");
        return 2;
    }
    if (content) application.setFont(QFont(QStringLiteral("AR PL UMing CN"), 9));

    QMediaPlayer music;
    QAudioOutput speakers;
    speakers.setVolume(0.5f);
    music.setAudioOutput(&speakers);
    music.setLoops(QMediaPlayer::Infinite);
    music.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    music.play();

    // The game's client area and place, so that both put the same number of
    // pixels on the screen.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillow floor"));
    window.setGeometry(QRect(quillow::design::ClientPosition, quillow::design::ClientSize));
    if (content) addContent(window, argc - 3, argv + 3);
    window.show();
    return application.exec();
}
