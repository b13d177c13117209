// SPDX-License-Identifier: MIT
#include "window_fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace quillow {

void installWindowFonts(QApplication& application)
{
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("AR PL UMing CN"), QStringLiteral("SimSun"), QStringLiteral("Songti SC")});
    // Metric-compatible with the named serif; the Song face fills in the Chinese.
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                QStringLiteral("AR PL UMing CN")});
    // The classic Chinese desktop face at 9 pt: the instructions fill their
    // box exactly in it.
    QFont font(QStringList{QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei")}, 9);
    application.setFont(font);
    application.setStyle(QStringLiteral("Fusion"));
}

}  // namespace quillow
