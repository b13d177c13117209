// SPDX-License-Identifier: MIT
// The end-to-end programs use Qt without a window of their own: QProcess,
// and the picture codecs that read the folder's files for comparing with
// the screen, which a QCoreApplication finds.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
