// SPDX-License-Identifier: MIT
#include "design_pictures.h"

#include <QImageReader>

#include <utility>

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
    DesignPictures pictures = decodeWindowPictures(window);
    Pair pair = decodeFirstPair();
    pictures.firstLeft = std::move(pair.left);
    pictures.firstRight = std::move(pair.right);
    return pictures;
}

DesignPictures DesignPictures::decodeWindowPictures(QSize window)
{
    registerResources();
    DesignPictures pictures;
    pictures.icon = QImage(QStringLiteral(":/design/icon.ico"));
    pictures.backgroundSize = QImageReader(BackgroundFile).size();
    pictures.background = decodeBackground(QRect(QPoint(), window));
    return pictures;
}

DesignPictures::Pair DesignPictures::decodeFirstPair()
{
    registerResources();
    return {QImage(QStringLiteral(":/design/level1-left.jpg")), QImage(QStringLiteral(":/design/level1-right.jpg"))};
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
