#pragma once

// Shared set-up of the tests of the data-bound controls: a small table with
// one column of each kind, opened through the program's own dataset, and a
// shown, active window to place controls in.

#include "foundation/data/Datenmenge.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

// Row 1 holds ordinary values, row 2 zeros and blanks, row 3 nulls. The
// places and parts of places are the lists of the lookup boxes.
inline const char* kWerteSql =
    "CREATE TABLE Werte (ID INTEGER PRIMARY KEY, Name VARCHAR(20), Anzahl INTEGER, Menge REAL,"
    " Jahr INTEGER, Datum DATE, Flag BOOLEAN, Notiz MEMO, Art INTEGER, OrtNr INTEGER, TeilNr INTEGER);"
    "INSERT INTO Werte VALUES (1, 'Weizen', 12, 3.456, 2020, '2023-07-01', 1, 'erste Zeile', 2, 20, 1),"
    " (2, '   ', 0, 0, 0, NULL, 0, NULL, 0, NULL, NULL),"
    " (3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
    "CREATE TABLE Orte (OrtsNr INTEGER PRIMARY KEY, Ort VARCHAR(40));"
    "INSERT INTO Orte VALUES (10, 'Altdorf'), (20, 'Birkenhain'), (30, 'Criewen');"
    "CREATE TABLE Ortsteile (ID INTEGER PRIMARY KEY, OrtsNr INTEGER, OrtsteilNr INTEGER, Ortsteil VARCHAR(40),"
    " PLZ VARCHAR(5));"
    "INSERT INTO Ortsteile VALUES (1, 10, 1, 'Altdorf-Nord', '11111'), (2, 10, 2, 'Altdorf-Süd', '11112'),"
    " (3, 20, 1, 'Birkenhain', '22222'), (4, 20, 2, 'Heide', '22223'), (5, 30, 1, 'Criewen', '33333');";

class DatenSteuerTest : public ::testing::Test {
protected:
    SkriptDialoge skript;
    TestDatenbank db{QString::fromUtf8(kWerteSql)};
    tv::DbConnection con;
    tv::DbDataSet ds;
    std::unique_ptr<tv::Dialogfenster> fenster;
    QVBoxLayout* spalte = nullptr;
    QLineEdit* vor = nullptr;
    QPushButton* abbrechen = nullptr;
    int abgebrochen = 0;

    void SetUp() override
    {
        con.oeffnen(db.pfad(), true);
        ds.setConnection(&con);
        ds.setCommandText(QStringLiteral("SELECT * FROM Werte ORDER BY ID"));
        ds.open();
        neuesFenster();
    }

    // For a table of cases: a fresh window over row 1, the record's changes
    // and what the dialog service recorded thrown away.
    void naechsterFall()
    {
        fenster.reset();
        ds.cancel();
        ds.setRecNo(1);
        skript.hinweise.clear();
        skript.fragen.clear();
        skript.fehlerTexte.clear();
        skript.modaleFenster.clear();
        skript.pieptoene = 0;
        neuesFenster();
    }

    void neuesFenster()
    {
        EingabeGeaendert = false;
        abgebrochen = 0;
        fenster = std::make_unique<tv::Dialogfenster>();
        spalte = new QVBoxLayout(fenster.get());
        vor = new QLineEdit(fenster.get());
        vor->setObjectName(QStringLiteral("vor"));
        spalte->addWidget(vor);
        abbrechen = new QPushButton(QStringLiteral("Abbrechen"), fenster.get());
        abbrechen->setFocusPolicy(Qt::NoFocus);
        fenster->setzeAbbrechenKnopf(abbrechen);
        QObject::connect(abbrechen, &QPushButton::clicked, [this] { ++abgebrochen; });
    }

    void TearDown() override { fenster.reset(); }

    // Adds a control to the window (before anything is shown).
    template <typename T>
    T* dazu(T* w)
    {
        spalte->addWidget(w);
        return w;
    }
    // Shows the window with a last plain edit as the next control.
    QLineEdit* zeigen()
    {
        auto* nach = new QLineEdit(fenster.get());
        nach->setObjectName(QStringLiteral("nach"));
        spalte->addWidget(nach);
        fenster->show();
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        vor->setFocus(Qt::TabFocusReason);
        return nach;
    }
    static void fokus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->hasFocus()) << w->objectName().toStdString();
    }
    QVariant gespeichert(const QString& spalte, int id)
    {
        return con.wert(QStringLiteral("SELECT %1 FROM Werte WHERE ID = ?").arg(spalte), {id});
    }
    tv::DbField& feld(const QString& name) { return ds.fieldByName(name); }
};

// Types into a widget. Letters beyond ASCII are typed as they are; the
// characters < > { } stand for Home, End, cursor left and right, # for
// Backspace, ~ for Delete and ^ for select-all.
inline void tippen(QWidget* w, const QString& tasten)
{
    for (const QChar c : tasten) {
        switch (c.unicode()) {
        case '<':
            QTest::keyClick(w, Qt::Key_Home);
            break;
        case '>':
            QTest::keyClick(w, Qt::Key_End);
            break;
        case '{':
            QTest::keyClick(w, Qt::Key_Left);
            break;
        case '}':
            QTest::keyClick(w, Qt::Key_Right);
            break;
        case '#':
            QTest::keyClick(w, Qt::Key_Backspace);
            break;
        case '~':
            QTest::keyClick(w, Qt::Key_Delete);
            break;
        case '^':
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            break;
        default:
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
            break;
        }
    }
}
