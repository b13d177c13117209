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

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) {
        return true;
    }
    std::fprintf(stderr, "quillow-icons: cannot write %s\n", qUtf8Printable(path));
    return false;
}

QByteArray png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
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
    const QString appId = QString::fromLocal8Bit(argv[2]);
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(theme).arg(side).arg(appId);
        if (!writeFile(path, png(quillow::photos::paintThemeIcon(side)))) return 1;
    }
    const QString svgPath = QStringLiteral("%1/scalable/apps/%2.svg").arg(theme, appId);
    return writeFile(svgPath, quillow::photos::themeIconSvg()) ? 0 : 1;
}
