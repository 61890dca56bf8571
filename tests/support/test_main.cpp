#include "foundation/Dialogdienst.h"

#include <QApplication>
#include <QDialog>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <clocale>

namespace {

// In force whenever no test script is: a window or question that nobody
// scripted fails the test at once instead of waiting for a person.
class KeinDialog : public tv::Dialogdienst {
public:
    bool frageJaNein(const QString& text) override
    {
        ADD_FAILURE() << "question outside a script: " << text.toStdString();
        return false;
    }
    void hinweisOK(const QString&) override {}
    void fehler(const QString&, const QString&) override {}
    void piepton() override {}
    int zeigeModal(QDialog& d) override
    {
        ADD_FAILURE() << "modal window outside a script: " << d.objectName().toStdString();
        return QDialog::Rejected;
    }
    QString dateiSpeichern(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        ADD_FAILURE() << "file dialog outside a script";
        return {};
    }
    bool druckerEinrichten(QPrinter&, QWidget*) override
    {
        ADD_FAILURE() << "printer dialog outside a script";
        return false;
    }
    void zwischenablageSetzen(const QString&) override {}
    void cursorAn(Qt::CursorShape) override {}
    void cursorAus() override {}
};

} // namespace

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
    QApplication app(argc, argv);
    KeinDialog keinDialog;
    tv::setzeDialogdienst(&keinDialog);
    const int ergebnis = RUN_ALL_TESTS();
    tv::setzeDialogdienst(nullptr);
    return ergebnis;
}
