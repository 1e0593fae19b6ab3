#include "platform/qt/ApplicationQt.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// The application a forms' program gets: made once, for the program's own file, and not ended
// by its last window closing.
TEST(ApplicationQt, IsMadeOnceForTheProgramsFile)
{
    QApplication& app = QtApplication();
    EXPECT_EQ(&QtApplication(), &app);
    EXPECT_EQ(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
              QStringLiteral("qt_tests"));
    EXPECT_FALSE(app.quitOnLastWindowClosed());
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no window system; running them makes the application the way a
    // program whose entry made none gets it.
    if (!GTEST_FLAG_GET(list_tests))
        QtApplication();
    return RUN_ALL_TESTS();
}
