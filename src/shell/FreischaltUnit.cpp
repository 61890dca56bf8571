/*
 * Shows the disclaimer, a consent check box and two buttons, and records consent in the settings
 * row passed in. Agreeing with the box ticked writes the machine number to FN and its check value
 * to FC, then closes with Accepted; a failed save keeps the window open. Disagreeing closes with
 * mrAbort and writes nothing. The dataset is held by reference and must outlive the window.
 */
#include "shell/FreischaltUnit.h"

#include "foundation/data/ADOModDataSet.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/Fensterlage.h"
#include "shell/Freischaltung.h"
#include "shell/HinweisUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFreischaltForm::TFreischaltForm(TADODataSetMod& merk, QWidget* eltern)
    : QDialog(eltern), dsMerk_(merk)
{
    setObjectName(QStringLiteral("FreischaltForm"));
    setWindowTitle(QStringLiteral("Disclaimer"));
    setFont(FensterSchrift());
    setMinimumSize(527, 176);
    PanelFaerben(this);

    auto* l = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Haftungsausschluss"), this);
    titel->setFont(FensterSchrift(10, true));
    l->addWidget(titel);
    for (const QString& z : HaftungsausschlussZeilen())
        l->addWidget(new QLabel(z, this));
    cbZustimmung = new QCheckBox(QStringLiteral("Ich akzeptiere die Bedingungen"), this);
    cbZustimmung->setObjectName(QStringLiteral("cbZustimmung"));
    l->addWidget(cbZustimmung);
    auto* knoepfe = new QHBoxLayout;
    HTBitBtn41 = new THTBitBtn(QStringLiteral("Ich stimme zu"), this);
    HTBitBtn41->setObjectName(QStringLiteral("HTBitBtn41"));
    HTBitBtn42 = new THTBitBtn(QStringLiteral("Ich stimme nicht zu"), this);
    HTBitBtn42->setObjectName(QStringLiteral("HTBitBtn42"));
    knoepfe->addWidget(HTBitBtn41);
    knoepfe->addWidget(HTBitBtn42);
    l->addLayout(knoepfe);

    connect(HTBitBtn41, &THTBitBtn::OnClick, this, &TFreischaltForm::HTBitBtn41Click);
    // mrAbort is 3, apart from QDialog's Accepted (1) and Rejected (0); ZustimmungPruefen re-reads
    // the stored record instead of using this result.
    connect(HTBitBtn42, &THTBitBtn::OnClick, this, [this] { done(mrAbort); });
    // Centred on the screen, not over the main window.
    Fensterlage::Einpassen(this, QSize(527, 176));
}

void TFreischaltForm::HTBitBtn41Click()
{
    // An unticked box only shows a hint: nothing is written and the window stays open.
    if (!cbZustimmung->isChecked()) {
        HinweisOK(QStringLiteral("Bitte erst ankreuzen, dass Sie akzeptieren."));
        return;
    }
    // Gueltig later compares FN with the running machine's number, so a record saved on another
    // machine fails the check.
    const int32_t k = RechnerKennung();
    try {
        DataSetEditieren(dsMerk_);
        dsMerk_.fieldByName(QStringLiteral("FN")).setAsInteger(k);
        dsMerk_.fieldByName(QStringLiteral("FC")).setAsInteger(Freischaltung::Pruefwert(k));
        DataSetSpeichern(dsMerk_);
    } catch (const tv::DbError& e) {
        // Without a stored consent the window must not report success.
        HinweisOK(e.text());
        return;
    }
    // Reached only after the record was saved.
    done(QDialog::Accepted);
}
