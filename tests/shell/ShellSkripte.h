/*
 * Script answers that stand in for a user at the shell's modal dialogs. Most of them check the
 * dialog's object name so the test fails if the wrong dialog came, then fill or click its controls
 * and return the result code the modal call reports. The year and date answers hold the text they
 * type.
 */
#pragma once

// Script answers for the shell's modal windows, for SkriptDialoge::modal().

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

inline int grussOK(QDialog& d)
{
    EXPECT_EQ(d.objectName(), QStringLiteral("GrussForm"));
    return QDialog::Accepted;
}

inline int zustimmen(QDialog& d)
{
    EXPECT_EQ(d.objectName(), QStringLiteral("FreischaltForm"));
    d.findChild<QCheckBox*>(QStringLiteral("cbZustimmung"))->setChecked(true);
    d.findChild<QPushButton*>(QStringLiteral("HTBitBtn41"))->click();
    // Returns whatever result the click left on the dialog rather than assuming Accepted.
    return d.result();
}

inline int ablehnen(QDialog& d)
{
    // No name check here, so this declines any dialog that has this button.
    d.findChild<QPushButton*>(QStringLiteral("HTBitBtn42"))->click();
    return d.result();
}

// A dialog closed without OK.
inline int ohneOK(QDialog&)
{
    return QDialog::Rejected;
}

// Answers the year dialog with `jahr`.
inline std::function<int(QDialog&)> jahrEingeben(const QString& jahr)
{
    return [jahr](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Jahreseingabe"));
        d.findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(jahr);
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        return d.result();
    };
}

// Types `datum` into the date dialog and confirms it.
inline std::function<int(QDialog&)> datumEingeben(const QString& datum)
{
    return [datum](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("DatumEingabe"));
        auto* e = d.findChild<QLineEdit*>(QStringLiteral("edtDatum"));
        e->setFocus();
        // Selecting first makes the typed keys replace the field's text instead of adding to it.
        e->selectAll();
        QTest::keyClicks(e, datum);
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.result();
    };
}
