// SPDX-License-Identifier: MIT
#include "design_pictures.h"

#include <QImageReader>

// The resources live in this static library, and must be registered by name
// from the global namespace.
static void initDesignResources()
{
    Q_INIT_RESOURCE(design);
}

namespace quillow {

namespace {

const QString BackgroundFile = QStringLiteral(":/design/background.jpg");

void registerResources()
{
    static const bool registered = (initDesignResources(), true);
    (void)registered;
}

}  // namespace

DesignPictures DesignPictures::decode(QSize window)
{
    registerResources();
    DesignPictures pictures;
    pictures.icon = QImage(QStringLiteral(":/design/icon.ico"));
    pictures.firstLeft = QImage(QStringLiteral(":/design/level1-left.jpg"));
    pictures.firstRight = QImage(QStringLiteral(":/design/level1-right.jpg"));
    pictures.backgroundSize = QImageReader(BackgroundFile).size();
    pictures.background = decodeBackground(QRect(QPoint(), window));
    return pictures;
}

QImage DesignPictures::decodeBackground(const QRect& shown)
{
    registerResources();
    // An empty clip would mean the whole picture.
    if (shown.isEmpty()) return QImage();
    QImageReader reader(BackgroundFile);
    reader.setClipRect(shown);
    return reader.read();
}

}  // namespace quillow
