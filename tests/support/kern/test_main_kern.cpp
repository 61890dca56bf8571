#include "support/kern/SkriptMeldungen.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <clocale>

// The tests of the layers without widgets run with a plain core application
// in the German locale, also when started by hand outside CTest.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_ALL", "de_DE.UTF-8");
    if (qEnvironmentVariableIsEmpty("TERRA_SOURCE_DIR"))
        qputenv("TERRA_SOURCE_DIR", TERRA_QUELLVERZEICHNIS);
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    // In force whenever no test script is: a question nobody scripted fails
    // the test at once.
    SkriptMeldungen ohneSkript;
    return RUN_ALL_TESTS();
}
