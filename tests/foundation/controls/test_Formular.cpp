/*
 * Checks the form helpers that build data-bound controls: number and text inputs, caption rows,
 * check box, radio group, choice list and the OK/Abbruch pair. Each test builds its controls on
 * the fixture's window, bound to fields of the fixture's data set `ds`. It then checks the
 * settings each control reports and its colour as the current row changes. Row 1 holds values, row
 * 2 blanks and row 3 nulls. The tests that type, click or pick read back the field or the stored
 * row to check what was written.
 */
#include "DatenSteuerHilfe.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/controls/DBStringEdit.h"
#include "foundation/controls/Formular.h"
#include "foundation/controls/HDBCheckBox.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HTBitBtn.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

using namespace tv;

namespace {

// Expected background of an editable input whose value is not coloured as an error.
const QColor weiss(255, 255, 255);

// Adds nothing to DatenSteuerTest; it only gives these tests their own fixture name.
class FormularTest : public DatenSteuerTest {};

// Returns the widget in grid row r, column s. Returns null when the cell is empty or its item is
// not a widget.
QWidget* zelle(QGridLayout* g, int r, int s)
{
    QLayoutItem* i = g->itemAtPosition(r, s);
    return i ? i->widget() : nullptr;
}

} // namespace

// The number inputs of the panels: the main window's year, the balance pages'
// one-decimal quantities, the preselection's values required not to be 0.
TEST_F(FormularTest, NumberInputByKind)
{
    // `art` is what the helper is given; the fields after it are what the resulting TDBFlexEdit
    // must report.
    struct Fall {
        const char* name;
        const char* feld;
        Zahlart art;
        TDatenTyp typ;
        int stellen;
        TLeerErlaubt leer;
        TFehlerFaeben faerben;
        QColor beiNull; // row 3 holds nulls
        QColor beiWert; // row 1
    };
    // The "plain" row shows the defaults of an empty Zahlart: dtFloat, 2 decimals, empty allowed,
    // no colouring. Each other row changes only what it names; for example, `pflicht` alone also
    // brings NichtErlaubt and cnstFaerbenWennNull.
    const Fall faelle[] = {
        {"required", "Menge", {.pflicht = true}, dtFloat, 2, NichtErlaubt, cnstFaerbenWennNull, kFehlerFarbe, weiss},
        {"one decimal", "Menge", {.stellen = 1, .pflicht = true}, dtFloat, 1, NichtErlaubt, cnstFaerbenWennNull,
         kFehlerFarbe, weiss},
        {"required, not 0", "Anzahl", {.typ = dtInteger, .pflicht = true, .faerben = cnstFaerbenWenn0orLeer},
         dtInteger, 0, NichtErlaubt, cnstFaerbenWenn0orLeer, kFehlerFarbe, weiss},
        {"may stay empty, coloured while null", "Menge", {.faerben = cnstFaerbenWennNull}, dtFloat, 2, Erlaubt,
         cnstFaerbenWennNull, kFehlerFarbe, weiss},
        {"shown year", "Jahr", {.typ = dtJahr, .nurLesen = true}, dtJahr, 0, Erlaubt, cnstNichtFaeben,
         kNurLesenFarbe, kNurLesenFarbe},
        {"plain", "Menge", {}, dtFloat, 2, Erlaubt, cnstNichtFaeben, weiss, weiss},
    };
    for (const Fall& f : faelle) {
        naechsterFall();
        TDBFlexEdit* e = dazu(zahlfeld(fenster.get(), f.name, &ds, f.feld, f.art));
        EXPECT_EQ(e->objectName(), QString::fromLatin1(f.name));
        EXPECT_EQ(e->DataField(), QString::fromLatin1(f.feld)) << f.name;
        EXPECT_EQ(e->DatenTyp(), f.typ) << f.name;
        EXPECT_EQ(e->Genauigkeit(), f.stellen) << f.name;
        EXPECT_EQ(e->LeerErlaubt(), f.leer) << f.name;
        EXPECT_EQ(e->Fehler_Faerben(), f.faerben) << f.name;
        EXPECT_EQ(e->RO(), f.art.nurLesen) << f.name;
        // A read-only input is left out of the Tab order; an editable one keeps Tab focus.
        EXPECT_EQ(bool(e->focusPolicy() & Qt::TabFocus), !f.art.nurLesen) << f.name;
        // The colour is checked at the first row before moving to row 3, because the move
        // recolours the input.
        EXPECT_EQ(Farbe(e), f.beiWert) << f.name;
        ds.setRecNo(3);
        EXPECT_EQ(Farbe(e), f.beiNull) << f.name;
    }
}

TEST_F(FormularTest, TextInputColoursAndReadOnly)
{
    auto* name = dazu(textfeld(fenster.get(), "edtName", &ds, "Name", cnstFaerbenWenn0orLeer));
    // The trailing true makes this second input on the same field read-only.
    auto* gezeigt = dazu(textfeld(fenster.get(), "edtNameRO", &ds, "Name", cnstNichtFaeben, true));
    EXPECT_EQ(Farbe(name), weiss);
    EXPECT_EQ(Farbe(gezeigt), kNurLesenFarbe);
    EXPECT_FALSE(gezeigt->focusPolicy() & Qt::TabFocus);
    // Row 2's blank Name colours the input set to cnstFaerbenWenn0orLeer.
    ds.setRecNo(2); // blanks
    EXPECT_EQ(Farbe(name), kFehlerFarbe);
}

// Caption, input, star of a required value and unit each in their column, so
// the inputs of a panel line up.
TEST_F(FormularTest, RowPlacesCaptionInputStarAndUnit)
{
    auto* g = new QGridLayout;
    spalte->addLayout(g);
    auto* menge = zahlfeld(fenster.get(), "edtMenge", &ds, "Menge", {.pflicht = true});
    auto* name = textfeld(fenster.get(), "edtName", &ds, "Name");
    // The fifth argument adds the red star in column 2; the last one is the unit text in column 3.
    zeile(g, 0, QStringLiteral("Menge"), menge, true, QStringLiteral("(t FM)"));
    zeile(g, 1, QStringLiteral("Name"), name, false);

    auto* titel = qobject_cast<QLabel*>(zelle(g, 0, 0));
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->text(), QStringLiteral("Menge"));
    EXPECT_EQ(titel->buddy(), menge);
    EXPECT_EQ(zelle(g, 0, 1), menge);
    auto* sternchen = qobject_cast<QLabel*>(zelle(g, 0, 2));
    ASSERT_NE(sternchen, nullptr);
    EXPECT_EQ(sternchen->text(), QStringLiteral("*"));
    EXPECT_EQ(sternchen->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(qobject_cast<QLabel*>(zelle(g, 0, 3))->text(), QStringLiteral("(t FM)"));
    EXPECT_EQ(zelle(g, 1, 1), name);
    // Without a star or a unit, columns 2 and 3 of the row stay empty.
    EXPECT_EQ(zelle(g, 1, 2), nullptr);
    EXPECT_EQ(zelle(g, 1, 3), nullptr);
}

// The inputs of an own-entry form beside the numbers: the check box
// "Auswahl" and the radio group "Datenherkunft" with its stored codes.
TEST_F(FormularTest, CheckBoxAndRadioGroupWriteTheirField)
{
    auto* flag = dazu(pruefkasten(fenster.get(), "cbAuswahl", QStringLiteral("Auswahl"), &ds, "Flag"));
    const QStringList texte{QStringLiteral("Analyse"), QStringLiteral("Deklaration")};
    // Codes pair with texts by position: the stored Art 2 selects index 0, and clicking button 1
    // writes code 3.
    auto* herkunft = dazu(radiofeld(fenster.get(), "rgHerkunft", QStringLiteral("Datenherkunft"), texte,
                                    {QStringLiteral("2"), QStringLiteral("3")}, &ds, "Art", 2, cnstFaerbenWenn0orLeer));
    zeigen();
    EXPECT_TRUE(flag->isChecked());
    EXPECT_EQ(herkunft->title(), QStringLiteral("Datenherkunft"));
    EXPECT_EQ(herkunft->ItemIndex(), 0) << "Art 2 is Analyse";
    // The group is kept at least as tall as its size hint, so neither button is squeezed.
    EXPECT_GE(herkunft->minimumHeight(), herkunft->sizeHint().height());
    herkunft->Knopf(1)->click();
    EXPECT_EQ(feld(QStringLiteral("Art")).asInteger(), 3);
    flag->click();
    EXPECT_FALSE(feld(QStringLiteral("Flag")).asBoolean());
    ds.setRecNo(3);
    EXPECT_EQ(Farbe(herkunft, QPalette::Window), kFehlerFarbe) << "no origin chosen";
}

// A choice list shows the text of the stored code, stores the code of the
// chosen text and is coloured while no code is stored.
TEST_F(FormularTest, ChoiceListShowsTextsAndStoresCodes)
{
    auto* art = dazu(wahlfeld(fenster.get(), "cbbArt", {QStringLiteral("1"), QStringLiteral("2")},
                              {QStringLiteral("Tiere"), QStringLiteral("tierische Produkte")}, &ds, "Art",
                              cnstFaerbenWennNull));
    zeigen();
    EXPECT_EQ(art->objectName(), QStringLiteral("cbbArt"));
    EXPECT_EQ(art->currentText(), QStringLiteral("tierische Produkte")) << "Art 2";
    fokus(art);
    // Up from index 1 (code 2) moves to index 0 and stores code 1.
    QTest::keyClick(art, Qt::Key_Up);
    EXPECT_EQ(feld(QStringLiteral("Art")).asInteger(), 1);
    // The edit from the key press is dropped before the row is changed.
    ds.cancel();
    ds.setRecNo(3);
    EXPECT_EQ(Farbe(art, QPalette::Button), kFehlerFarbe) << "no code stored";
}

TEST_F(FormularTest, OkAndAbbruchPostCancelAndHandTheFocusOn)
{
    auto* leiste = new QHBoxLayout;
    spalte->addLayout(leiste);
    auto* name = dazu(textfeld(fenster.get(), "edtName", &ds, "Name"));
    // `vor` is the control that gets the focus after OK or Abbruch. With nullptr and no Abbruch
    // name, only an OK is built.
    const OkAbbruch paar = okAbbruch(fenster.get(), leiste, &ds, vor, "btnOK", "btnAbbruch");
    auto* nurOkLeiste = new QHBoxLayout;
    spalte->addLayout(nurOkLeiste);
    const OkAbbruch nurOk = okAbbruch(fenster.get(), nurOkLeiste, &ds, nullptr, "btnNurOK");
    zeigen();
    EXPECT_EQ(nurOk.abbruch, nullptr);
    EXPECT_EQ(paar.ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(paar.abbruch->text(), QStringLiteral("Abbruch"));
    // OK is not the default button, so Enter in an input does not press it.
    EXPECT_FALSE(paar.ok->isDefault());

    fokus(name);
    QTest::keyClicks(name, QStringLiteral("x"));
    // Abbruch cancels the typed "x": the state returns to Browse and row 1 still stores "Weizen".
    QTest::mouseClick(paar.abbruch, Qt::LeftButton);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_TRUE(vor->hasFocus());
    EXPECT_EQ(gespeichert(QStringLiteral("Name"), 1).toString(), QStringLiteral("Weizen"));

    fokus(name);
    QTest::keyClicks(name, QStringLiteral("Hafer"));
    // OK posts the typed name and, like Abbruch, hands the focus on to `vor`.
    QTest::mouseClick(paar.ok, Qt::LeftButton);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_TRUE(vor->hasFocus());
    EXPECT_EQ(gespeichert(QStringLiteral("Name"), 1).toString(), QStringLiteral("Hafer"));
}
