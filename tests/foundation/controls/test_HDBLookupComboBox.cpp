#include "DatenSteuerHilfe.h"

#include "foundation/controls/Farben.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "support/Fenstereingabe.h"

#include <QAbstractItemView>
#include <QSignalSpy>

using namespace tv;

namespace {

QStringList hinweisAufrufe;
void hinweisMerken(const QString& text)
{
    hinweisAufrufe << text;
}

class LookupTest : public DatenSteuerTest {
protected:
    DbDataSet orte;
    DbDataSet teile;

    void SetUp() override
    {
        DatenSteuerTest::SetUp();
        orte.setConnection(&con);
        orte.setCommandText(QStringLiteral("SELECT OrtsNr, trim(Ort) AS Ort FROM Orte ORDER BY Ort"));
        orte.open();
        teile.setConnection(&con);
        teile.setCommandText(QStringLiteral("SELECT * FROM Ortsteile ORDER BY OrtsNr, OrtsteilNr"));
        teile.open();
        hinweisAufrufe.clear();
        HinweisProc = &hinweisMerken;
    }
    void TearDown() override
    {
        HinweisProc = &KeinHinweis;
        DatenSteuerTest::TearDown();
    }

    THDBLookUpComboBox* ortBox()
    {
        auto* box = dazu(new THDBLookUpComboBox(fenster.get()));
        box->setObjectName(QStringLiteral("ort"));
        box->setToolTip(QStringLiteral("Ort wählen"));
        box->setDataSet(&ds);
        box->setDataField(QStringLiteral("OrtNr"));
        box->setListDataSet(&orte);
        box->setKeyField(QStringLiteral("OrtsNr"));
        box->setListField(QStringLiteral("Ort"));
        return box;
    }
    THDBLookUpComboBox* teilBox()
    {
        auto* box = dazu(new THDBLookUpComboBox(fenster.get()));
        box->setObjectName(QStringLiteral("teil"));
        box->setDataSet(&ds);
        box->setDataField(QStringLiteral("TeilNr"));
        box->setListDataSet(&teile);
        box->setKeyField(QStringLiteral("OrtsteilNr"));
        box->setListField(QStringLiteral("Ortsteil"));
        return box;
    }
    // Entering by Tab opens the list, which then holds the focus.
    static void eintreten(QComboBox* box)
    {
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(box->hasFocus() || box->view()->hasFocus());
    }
    static QStringList eintraege(const QComboBox* box)
    {
        QStringList l;
        for (int i = 0; i < box->count(); ++i)
            l << box->itemText(i);
        return l;
    }
    // A click on row `zeile` of the open list.
    static void waehlen(QComboBox* box, int zeile)
    {
        if (!box->view()->isVisible())
            box->showPopup();
        QAbstractItemView* liste = box->view();
        ASSERT_TRUE(liste->isVisible());
        const QRect r = liste->visualRect(liste->model()->index(zeile, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(LookupTest, ShowsTheTextOfTheKeyAndKeepsTheListOnIt)
{
    auto* box = ortBox();
    zeigen();
    EXPECT_EQ(eintraege(box), (QStringList{"Altdorf", "Birkenhain", "Criewen"}));
    EXPECT_EQ(box->currentText(), QStringLiteral("Birkenhain"));
    EXPECT_EQ(orte.fieldByName(QStringLiteral("OrtsNr")).asInteger(), 20);

    ds.setRecNo(3);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->currentText(), QString());
    ds.setRecNo(1);
    orte.first();
    ds.edit();
    feld(QStringLiteral("OrtNr")).setAsInteger(30); // a write by code
    EXPECT_EQ(box->currentText(), QStringLiteral("Criewen"));
    EXPECT_EQ(orte.fieldByName(QStringLiteral("Ort")).asString(), QStringLiteral("Criewen"));

    // A new list (requery, filter) is taken over.
    orte.setFilter(QStringLiteral("OrtsNr <> 20"));
    orte.setFiltered(true);
    EXPECT_EQ(eintraege(box), (QStringList{"Altdorf", "Criewen"}));
    EXPECT_EQ(box->currentText(), QStringLiteral("Criewen"));
}

TEST_F(LookupTest, EnteringAnEmptyFieldFillsTheFirstEntryAndOpensTheList)
{
    auto* box = ortBox();
    box->setDropDownRows(30);
    QLineEdit* nach = zeigen();
    QSignalSpy geaendert(box, &THDBLookUpComboBox::OnIsGeaendert);
    ds.setRecNo(2);
    orte.setRecNo(3);
    eintreten(box);
    EXPECT_EQ(ds.state(), DsZustand::Edit);
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 10);
    EXPECT_EQ(box->currentText(), QStringLiteral("Altdorf"));
    EXPECT_EQ(orte.recNo(), 1);
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_EQ(box->DropDownRows(), 3);
    EXPECT_EQ(hinweisAufrufe, QStringList{QStringLiteral("Ort wählen")});
    EXPECT_TRUE(EingabeGeaendert) << "the key differs from the one at entry";
    EXPECT_EQ(geaendert.count(), 0);

    QTest::keyClick(box->view(), Qt::Key_Tab); // Tab in the open list moves on
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_TRUE(nach->hasFocus());
    EXPECT_EQ(box->DropDownRows(), 30);
    EXPECT_EQ(geaendert.count(), 1) << "leaving with another key than at entry";
    EXPECT_EQ(hinweisAufrufe, (QStringList{QStringLiteral("Ort wählen"), QString()}));
    EXPECT_FALSE(EingabeGeaendert);

    // A field with a key over a list standing on a row stays as it is.
    ds.setRecNo(1);
    eintreten(box);
    box->hidePopup();
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 20);
    fokus(nach);
    EXPECT_EQ(geaendert.count(), 1);
}

TEST_F(LookupTest, PickWritesTheKeyAndTheWindowReadsTheListRow)
{
    auto* box = ortBox();
    zeigen();
    QString gelesenOrt;
    qlonglong gelesenNr = 0;
    QObject::connect(box, &THDBLookUpComboBox::OnClick, [&] {
        // What a window does on a pick: copy columns of the list's row.
        gelesenOrt = orte.fieldByName(QStringLiteral("Ort")).asString();
        gelesenNr = feld(QStringLiteral("OrtNr")).asInteger();
    });
    QSignalSpy geaendert(box, &THDBLookUpComboBox::OnIsGeaendert);
    eintreten(box);
    waehlen(box, 2);
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 30);
    EXPECT_EQ(gelesenNr, 30);
    EXPECT_EQ(gelesenOrt, QStringLiteral("Criewen"));
    EXPECT_EQ(orte.fieldByName(QStringLiteral("OrtsNr")).asInteger(), 30);
    EXPECT_EQ(box->currentText(), QStringLiteral("Criewen"));
    ASSERT_EQ(geaendert.count(), 1);
    EXPECT_EQ(geaendert.at(0).at(0).value<THDBLookUpComboBox*>(), box);

    // The keyboard picks as well; the same entry again clicks again but
    // changes nothing.
    box->hidePopup();
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 20);
    EXPECT_EQ(gelesenOrt, QStringLiteral("Birkenhain"));
    EXPECT_EQ(geaendert.count(), 2);
    gelesenOrt.clear();
    waehlen(box, 1);
    EXPECT_EQ(gelesenOrt, QStringLiteral("Birkenhain"));
    EXPECT_EQ(geaendert.count(), 2);
    ds.post();
    EXPECT_EQ(gespeichert(QStringLiteral("OrtNr"), 1).toInt(), 20);
}

TEST_F(LookupTest, EscBringsBackTheKeyOfEntryOnlyWhenChanged)
{
    auto* box = ortBox();
    zeigen();
    eintreten(box);
    box->hidePopup();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 30);
    EXPECT_TRUE(EingabeGeaendert);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 20);
    EXPECT_EQ(orte.fieldByName(QStringLiteral("OrtsNr")).asInteger(), 20);
    EXPECT_EQ(box->currentText(), QStringLiteral("Birkenhain"));
    EXPECT_FALSE(EingabeGeaendert);
    EXPECT_EQ(abgebrochen, 0);
    QTest::keyClick(box, Qt::Key_Escape); // unchanged: the window's
    EXPECT_EQ(abgebrochen, 1);
}

TEST_F(LookupTest, PickResetsTheChainOfFollowingBoxes)
{
    auto* ort = ortBox();
    auto* teil = teilBox();
    ort->setNaechstes(teil);
    teil->setNaechstes(ort); // a chain back to the start must not loop
    zeigen();
    // The window narrows the parts to the place picked.
    QObject::connect(ort, &THDBLookUpComboBox::OnIsGeaendert, [&] {
        teile.setFilter(QStringLiteral("OrtsNr = %1").arg(feld(QStringLiteral("OrtNr")).asInteger()));
        teile.setFiltered(true);
    });
    QSignalSpy teilGeaendert(teil, &THDBLookUpComboBox::OnIsGeaendert);
    QSignalSpy teilKlick(teil, &THDBLookUpComboBox::OnClick);
    QSignalSpy ortKlick(ort, &THDBLookUpComboBox::OnClick);
    eintreten(ort);
    waehlen(ort, 0);
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 10);
    EXPECT_EQ(feld(QStringLiteral("TeilNr")).asInteger(), 1);
    EXPECT_EQ(teil->currentText(), QStringLiteral("Altdorf-Nord"));
    EXPECT_EQ(eintraege(teil), (QStringList{"Altdorf-Nord", "Altdorf-Süd"}));
    EXPECT_EQ(teile.fieldByName(QStringLiteral("PLZ")).asString(), QStringLiteral("11111"));
    EXPECT_GE(teilGeaendert.count(), 1);
    EXPECT_EQ(teilKlick.count(), 1);
    EXPECT_EQ(ortKlick.count(), 1);
}

TEST_F(LookupTest, NothingChangesAFieldThatCannotChange)
{
    auto* box = ortBox();
    box->setFehler_Faerben(cnstFaerbenWennNull);
    box->setRO(true);
    QLineEdit* nach = zeigen();
    EXPECT_EQ(Farbe(box, QPalette::Button), kNurLesenFarbe);
    EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    ds.setRecNo(2);
    eintreten(box);
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_TRUE(feld(QStringLiteral("OrtNr")).isNull()) << "an RO box is not pre-filled";
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_TRUE(feld(QStringLiteral("OrtNr")).isNull());
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    fokus(nach);

    box->setRO(false);
    EXPECT_EQ(Farbe(box, QPalette::Button), kFehlerFarbe) << "null under cnstFaerbenWennNull";
    ds.setRecNo(1);
    EXPECT_EQ(Farbe(box, QPalette::Button), QColor(255, 255, 255));
}

// A list whose keys repeat across kinds (parts of places numbered per
// place): the box shows, picks and stands the list on the entry of the row's
// kind, never on the first entry with the key.
TEST_F(LookupTest, RepeatedKeysAreToldApartByTheirKind)
{
    auto* box = teilBox();
    box->setArtFelder(QStringLiteral("OrtsNr"), QStringLiteral("OrtNr"));
    zeigen();
    // Row 1: place 20, part 1.
    EXPECT_EQ(box->currentText(), QStringLiteral("Birkenhain"));
    EXPECT_EQ(teile.fieldByName(QStringLiteral("Ortsteil")).asString(), QStringLiteral("Birkenhain"));
    QString gelesen;
    QObject::connect(box, &THDBLookUpComboBox::OnClick,
                     [&] { gelesen = teile.fieldByName(QStringLiteral("Ortsteil")).asString(); });
    eintreten(box);
    waehlen(box, 3); // "Heide": place 20, part 2
    EXPECT_EQ(feld(QStringLiteral("TeilNr")).asInteger(), 2);
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 20);
    EXPECT_EQ(gelesen, QStringLiteral("Heide"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Heide"));
    waehlen(box, 1); // "Altdorf-Süd": the same part number in place 10
    EXPECT_EQ(feld(QStringLiteral("TeilNr")).asInteger(), 2);
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 10);
    EXPECT_EQ(gelesen, QStringLiteral("Altdorf-Süd"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Altdorf-Süd"));
    ds.post();
    EXPECT_EQ(gespeichert(QStringLiteral("OrtNr"), 1).toInt(), 10);
    EXPECT_EQ(gespeichert(QStringLiteral("TeilNr"), 1).toInt(), 2);
}

// The wheel turned over a box that does not have the focus, as when
// scrolling a page: the box takes neither the focus nor the wheel, which
// goes on to what lies under it. A box the user entered turns as before.
TEST_F(LookupTest, OnlyABoxTheUserEnteredTakesTheWheel)
{
    auto* ort = ortBox();
    auto* art = dazu(new THDBComboBox(fenster.get()));
    art->setDataSet(&ds);
    art->setDataField(QStringLiteral("Art"));
    art->setItems({"0", "1", "2"});
    zeigen();
    int beimFenster = 0;
    struct Zaehler : QObject {
        int* n;
        explicit Zaehler(int* z) : n(z) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Wheel)
                ++*n;
            return false;
        }
    } zaehler(&beimFenster);
    fenster->installEventFilter(&zaehler);
    for (QComboBox* box : {static_cast<QComboBox*>(ort), static_cast<QComboBox*>(art)}) {
        fokus(vor);
        beimFenster = 0;
        Fenstereingabe::rad(box, -1);
        Fenstereingabe::abarbeiten();
        EXPECT_TRUE(vor->hasFocus()) << box->objectName().toStdString();
        EXPECT_EQ(beimFenster, 1) << "the wheel goes on to the window under the box";
        EXPECT_EQ(ds.state(), DsZustand::Browse);
    }
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 20);
    EXPECT_EQ(feld(QStringLiteral("Art")).asInteger(), 2);

    eintreten(ort);
    ort->hidePopup();
    Fenstereingabe::rad(ort, -1);
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 30);
}

// Esc after a pick takes back all the pick did to the row: the key and the
// values the window copied from the entry, also when the entry picked was
// the one of entry. The window hears of it; a second Esc is the window's.
TEST_F(LookupTest, EscAfterAPickBringsBackTheWholeRow)
{
    auto* box = ortBox();
    zeigen();
    QObject::connect(box, &THDBLookUpComboBox::OnClick, [&] {
        feld(QStringLiteral("Name")).setAsString(orte.fieldByName(QStringLiteral("Ort")).asString());
        feld(QStringLiteral("Anzahl")).setAsInteger(0);
    });
    QSignalSpy zurueck(box, &THDBLookUpComboBox::zurueckgenommen);
    for (const int zeile : {2, 1}) {
        eintreten(box);
        EXPECT_FALSE(box->NeuGewaehlt());
        waehlen(box, zeile);
        ASSERT_EQ(feld(QStringLiteral("Name")).asString(), box->itemText(zeile));
        EXPECT_TRUE(box->NeuGewaehlt());
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(feld(QStringLiteral("OrtNr")).asInteger(), 20) << zeile;
        EXPECT_EQ(feld(QStringLiteral("Name")).asString(), QStringLiteral("Weizen")) << zeile;
        EXPECT_EQ(feld(QStringLiteral("Anzahl")).asInteger(), 12) << zeile;
        EXPECT_FALSE(box->NeuGewaehlt());
        EXPECT_EQ(abgebrochen, 0);
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(abgebrochen, 1);
        abgebrochen = 0;
        fokus(vor);
    }
    EXPECT_EQ(zurueck.count(), 2);
    ds.post();
    EXPECT_EQ(gespeichert(QStringLiteral("Name"), 1).toString(), QStringLiteral("Weizen"));
    EXPECT_EQ(gespeichert(QStringLiteral("Anzahl"), 1).toInt(), 12);

    // An empty row: Esc after the pick leaves it empty, the first entry it
    // took on entering included.
    ds.setRecNo(3);
    eintreten(box);
    waehlen(box, 2);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(feld(QStringLiteral("OrtNr")).isNull());
    EXPECT_TRUE(feld(QStringLiteral("Name")).isNull());
    EXPECT_TRUE(feld(QStringLiteral("Anzahl")).isNull());
}
