// SPDX-License-Identifier: MIT
// Writes the game's icon into a hicolor icon theme folder, at the sizes the
// desktop asks for and as a scalable picture, all from the window icon's
// design: quillow-icons THEME_DIR APP_ID.

#include "design_pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool writeFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    if (QDir().mkpath(QFileInfo(file).path()) && out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "quillow-icons: cannot write %s\n", qUtf8Printable(file));
    return false;
}

QByteArray png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    picture.save(&out, "PNG");
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    // Painting needs a QGuiApplication; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillow-icons THEME_DIR APP_ID\n");
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral("%1/%2x%2/apps/%3.png").arg(theme).arg(side).arg(name);
        if (!writeFile(file, png(quillow::photos::paintThemeIcon(side)))) return 1;
    }
    return writeFile(QStringLiteral("%1/scalable/apps/%2.svg").arg(theme, name), quillow::photos::themeIconSvg()) ? 0 : 1;
}
