/*
 * Tests the date dialog behind DatumEingabe without a user: a SkriptDialoge hook receives each
 * modal dialog, finds the edtDatum field and the btnOK button, types or clicks, and returns the
 * dialog's result as the modal result. The hook must be registered before DatumEingabe opens the
 * dialog. The cases cover the window's layout, the two-digit-year window, Enter through the
 * default button, and invalid input. Invalid input is reported as a hint text plus the `ungueltig`
 * flag. Closing without OK gives an empty date and no message.
 */
#include "foundation/dialogs/Eingabedialoge.h"
#include "foundation//core/EigeneTools.h"
#include "support/SkriptDialoge.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Bedienung = std::function<void(QDialog&, QLineEdit&, QPushButton&)>;

// Runs the date dialog with a script that shows it, lets `bedienung` act on
// its controls and answers with the dialog's result.
QDate datumEingeben(SkriptDialoge& skript, const Bedienung& bedienung, const QString& prompt = QStringLiteral("Datum?"),
                    bool* ungueltig = nullptr)
{
    // The script hands the dialog over without showing it, so the hook shows it before the
    // simulated keys and clicks are sent.
    skript.modal([&](QDialog& dialog) {
        dialog.show();
        QLineEdit* eingabe = dialog.findChild<QLineEdit*>(QStringLiteral("edtDatum"));
        QPushButton* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnOK"));
        // Without the controls the test records a failure and answers Rejected, so DatumEingabe
        // still returns instead of the hook dereferencing a null pointer.
        if (!eingabe || !ok) {
            ADD_FAILURE() << "date dialog without edtDatum or btnOK";
            return int(QDialog::Rejected);
        }
        bedienung(dialog, *eingabe, *ok);
        // The result is whatever the controls left: Accepted after the OK click, or the earlier
        // state if the dialog was closed.
        return dialog.result();
    });
    // DatumEingabe opens the dialog through the dialog service, which passes it to the hook
    // registered above.
    return DatumEingabe(prompt, ungueltig);
}

Bedienung tippenUndOK(const QString& text)
{
    // `text` is captured by value because the returned action runs later, inside the hook, after
    // this function has returned.
    return [text](QDialog&, QLineEdit& eingabe, QPushButton& ok) {
        QTest::keyClicks(&eingabe, text);
        QTest::mouseClick(&ok, Qt::LeftButton);
    };
}

TEST(DatumEingabe, FensterAufbau)
{
    SkriptDialoge skript;
    skript.modal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datumseingabe"));
        const QLabel* hinweis = dialog.findChild<QLabel*>(QStringLiteral("lblPrompt"));
        // The prompt reaches the label unchanged, markup included, and the label wraps long
        // prompts.
        EXPECT_TRUE(hinweis && hinweis->text() == QStringLiteral("Bitte <b>Stichtag</b> eingeben:"));
        EXPECT_TRUE(hinweis && hinweis->wordWrap());
        // One button only, and it is the default.
        const QList<QPushButton*> knoepfe = dialog.findChildren<QPushButton*>();
        EXPECT_EQ(knoepfe.size(), 1);
        EXPECT_TRUE(!knoepfe.isEmpty() && knoepfe.first()->text() == QStringLiteral("OK") && knoepfe.first()->isDefault());
        const QLineEdit* eingabe = dialog.findChild<QLineEdit*>(QStringLiteral("edtDatum"));
        // With nothing typed the mask shows only its two separators, which is also the text quoted
        // for an empty entry below.
        EXPECT_TRUE(eingabe && eingabe->text() == QStringLiteral(".."));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()); // not resizable
        // Rejected without OK must make DatumEingabe return an invalid date.
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(DatumEingabe(QStringLiteral("Bitte <b>Stichtag</b> eingeben:")).isValid());
    // The script records the object name of each modal window it handled, so one entry means
    // exactly one dialog was opened.
    EXPECT_EQ(skript.modaleFenster, QStringList{QStringLiteral("DatumEingabe")});
}

TEST(DatumEingabe, GueltigeEingabenMitJahrhundertfenster)
{
    struct Fall {
        const char* getippt;
        QDate erwartet;
    };
    // The year window follows from the cases: 49 becomes 2049 and 50 becomes 1950; 00 becomes 2000
    // and 99 becomes 1999.
    const Fall faelle[] = {
        {"24.12.23", QDate(2023, 12, 24)},
        {"241223", QDate(2023, 12, 24)},  // the separators are in the mask
        {"1.5.24", QDate(2024, 5, 1)},    // a typed separator skips the optional digit
        {"29.02.24", QDate(2024, 2, 29)}, // leap day
        {"31.12.49", QDate(2049, 12, 31)},
        {"01.01.50", QDate(1950, 1, 1)},
        {"15.07.99", QDate(1999, 7, 15)},
        {"15.07.00", QDate(2000, 7, 15)},
    };
    for (const Fall& f : faelle) {
        SkriptDialoge skript;
        EXPECT_EQ(datumEingeben(skript, tippenUndOK(QString::fromLatin1(f.getippt))), f.erwartet) << f.getippt;
        // A valid date raises no message.
        EXPECT_TRUE(skript.hinweise.isEmpty()) << f.getippt;
    }
}

TEST(DatumEingabe, EnterBestaetigtUeberDenStandardknopf)
{
    SkriptDialoge skript;
    const QDate datum = datumEingeben(skript, [](QDialog&, QLineEdit& eingabe, QPushButton&) {
        QTest::keyClicks(&eingabe, QStringLiteral("03.10.90"));
        // Return in the field must act as the default OK button that FensterAufbau checks.
        QTest::keyClick(&eingabe, Qt::Key_Return);
    });
    EXPECT_EQ(datum, QDate(1990, 10, 3));
}

TEST(DatumEingabe, UngueltigesDatumMeldetUndGibtNichts)
{
    struct Fall {
        const char* getippt;
        const char* meldung;
    };
    // Each case fails on a different rule: a day past the month's end, 29 February in the non-leap
    // year 2023, day 0, month 13, a missing year, and nothing at all. The message quotes the
    // field's text, so an empty entry appears as '..'.
    const Fall faelle[] = {
        {"30.02.24", "'30.02.24' ist kein gültiges Datum"},
        {"29.02.23", "'29.02.23' ist kein gültiges Datum"},
        {"31.04.23", "'31.04.23' ist kein gültiges Datum"},
        {"00.01.23", "'00.01.23' ist kein gültiges Datum"},
        {"12.13.23", "'12.13.23' ist kein gültiges Datum"},
        {"12.05.", "'12.05.' ist kein gültiges Datum"},
        {"", "'..' ist kein gültiges Datum"},
    };
    for (const Fall& f : faelle) {
        SkriptDialoge skript;
        bool ungueltig = false;
        EXPECT_TRUE(datumEingeben(skript, tippenUndOK(QString::fromLatin1(f.getippt)), QStringLiteral("Datum?"),
                                  &ungueltig)
                        .isNull())
            << f.getippt;
        // The flag is the caller's way to tell a rejected input apart from a cancelled dialog,
        // since both return a null date.
        EXPECT_TRUE(ungueltig) << f.getippt;
        EXPECT_EQ(skript.hinweise, QStringList{QString::fromUtf8(f.meldung)}) << f.getippt;
    }
}

TEST(DatumEingabe, OhneOKGeschlossenGibtNichts)
{
    SkriptDialoge skript;
    // The flag starts true so that the test shows DatumEingabe clears it when the dialog is closed
    // without OK.
    bool ungueltig = true;
    const QDate datum = datumEingeben(
        skript,
        [](QDialog& dialog, QLineEdit& eingabe, QPushButton&) {
            QTest::keyClicks(&eingabe, QStringLiteral("24.12.23"));
            dialog.close();
        },
        QStringLiteral("Datum?"), &ungueltig);
    EXPECT_TRUE(datum.isNull());
    EXPECT_FALSE(ungueltig);
    EXPECT_TRUE(skript.hinweise.isEmpty());
}

} // namespace
