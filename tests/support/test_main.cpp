#include "foundation/controls/Anwendung.h"
#include "support/SkriptDialoge.h"

#include "foundation/dialogs/ProgrammDienste.h"

#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <clocale>

// Every test binary runs with a QApplication on the offscreen platform in the
// German locale, also when started by hand outside CTest.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_ALL", "de_DE.UTF-8");
    if (qEnvironmentVariableIsEmpty("TERRA_SOURCE_DIR"))
        qputenv("TERRA_SOURCE_DIR", TERRA_QUELLVERZEICHNIS);
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    tv::Anwendung app(argc, argv);
    ProgrammDiensteEinrichten();
    // In force whenever no test script is: a window or question that nobody
    // scripted fails the test at once instead of waiting for a person.
    SkriptDialoge ohneSkript;
    return RUN_ALL_TESTS();
}
