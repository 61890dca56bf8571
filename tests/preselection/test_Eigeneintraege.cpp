// Own entries are stored only whole: a double click on an add button gives
// one entry, a new entry without a name is dropped however it is left, an
// entry with a name but without its required values is told (OK) or asked
// about (any other way out) and never stored half, a name the farm already
// uses for the same kind is refused, and the procedure of an own organic
// fertiliser follows its group. Every kind of own entry runs through the
// same table; the database rows are checked after each step.

#include "VorauswahlFenster.h"

#include "preselection/Eigeneintraege.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HRadioGroup.h"

#include "support/Fenstereingabe.h"
#include "support/SkriptDialoge.h"

#include <QItemSelectionModel>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Vorauswahl;

namespace {

const QString kLeguminosenFrage = QStringLiteral(
    "Anlegen eigener Leguminosen ist nur in Abstimmung mit der zuständigen Stelle zulässig. Fortfahren?");

struct Art {
    const char* name;
    Liste liste;
    const char* knopf;  // add button
    const char* seite;  // caption of the list in the messages: its page
    const char* gespeichert; // the name "Neu" as stored
    // What "OK" names for an entry that has only its name, in the order of
    // the form; the Anbauverfahren of a crop comes from the year.
    const char* fehlt;
    const char* erstes; // the input the user is sent to
    // After that input was visited and left empty: a required number then
    // holds 0, a choice stays empty.
    const char* danach;
    const char* zweites;
};

const Art kArten[] = {
    {"crop", Liste::Kulturen, "btnEigeneKulturAnlegen", "Kulturen", "_Neu",
     "Hauptprodukt TM (%), Hauptprodukt N, Hauptprodukt P, Hauptprodukt K, Nebenprodukt TM (%), Nebenprodukt N, "
     "Nebenprodukt P, Nebenprodukt K, NP-HP-Verhältnis, Datenherkunft",
     "edtVKE_TM_HP",
     "Hauptprodukt N, Hauptprodukt P, Hauptprodukt K, Nebenprodukt TM (%), Nebenprodukt N, Nebenprodukt P, "
     "Nebenprodukt K, NP-HP-Verhältnis, Datenherkunft",
     "edtVKE_N_HP"},
    {"legume", Liste::Leguminosen, "btnLeguminosenHinzu", "N-Bindung Leguminosen", "_Neu",
     "TM (%), mittlerer Ertrag (dt/ha FM), N-Bindung (kg/ha), N-Bindung (kg/dt FM)", "edtVLE_TM",
     "mittlerer Ertrag (dt/ha FM), N-Bindung (kg/ha), N-Bindung (kg/dt FM)", "edtVLE_Ertrag"},
    {"mineral", Liste::MinDung, "btnMinDungDazu", "Mineraldünger", "_Neu", "N, P, K, Datenherkunft", "edtVME_N", "P, K, Datenherkunft", "edtVME_P"},
    {"organic", Liste::OrgDung, "btnOrgDungDazu", "organische Dünger", "_Neu",
     "Dünger-Gruppe, Tierart/Verfahren, Trockenmasse (%), N, P, K, Datenherkunft", "cbbVOS_Gruppe",
     "Dünger-Gruppe, Tierart/Verfahren, Trockenmasse (%), N, P, K, Datenherkunft", "cbbVOS_Gruppe"},
    {"other material", Liste::Andere, "btnBodenhilfDazu1", "andere Stoffe", "Neu", "N, P, K, TM (%), Datenherkunft",
     "DBFlexEdit35", "P, K, TM (%), Datenherkunft", "DBFlexEdit34"},
    {"feed", Liste::Futtermittel, "btnFutterDazu", "Einzelfuttermittel/Substrate", "_Neu", "TM (%), N, P, Datenherkunft",
     "edtVFM_TM", "N, P, Datenherkunft", "edtVFM_N"},
    {"roughage", Liste::GrobFutter, "btnGrobfutterDazu", "Grobfuttermittel", "_Neu", "TM (%), N, P, K, Datenherkunft",
     "edtVGF_TM", "N, P, K, Datenherkunft", "edtVGF_N"},
    {"product", Liste::TierProdukte, "btnProdukteDazu", "Tiere/tierische Erzeugnisse", "_Neu",
     "Erzeugnisart, N, P, Datenherkunft", "cbbProduktArt", "Erzeugnisart, N, P, Datenherkunft", "cbbProduktArt"},
};

// The window of a conventional year whose farm already has one own entry of
// every kind, "_Vorhanden" ("Vorhanden" among the other materials).
struct Fenster : VorauswahlFenster {
    Fenster()
    {
        for (const Art& a : kArten) {
            const Stammliste& s = stammliste(a.liste);
            if (a.liste == Liste::Andere)
                db.con.ausfuehren(QStringLiteral("insert into S_AndereStoffe (BetriebsNr, Stoff, StoffGruppeNr) "
                                                 "values (2, 'Vorhanden', 1)"));
            else
                db.con.ausfuehren(QStringLiteral("insert into %1 (BetriebsNr, %2, %3%4) values (2, 999, '_Vorhanden'%5)")
                                      .arg(s.tabelle, s.gruppenSpalte, s.namensSpalte,
                                           s.oeko ? QStringLiteral(", OEKO_GRUPPE") : QString(),
                                           s.oeko ? QStringLiteral(", 1") : QString()));
            ds(a.liste).requery();
        }
    }

    // Own rows of farm 2 in the list's table.
    int eigene(Liste l)
    {
        const Stammliste& s = stammliste(l);
        return wert(QStringLiteral("select count(*) from %1 where BetriebsNr = 2%2")
                        .arg(s.tabelle, s.gruppenSpalte.isEmpty()
                                            ? QString()
                                            : QStringLiteral(" and %1 = 999").arg(s.gruppenSpalte)))
            .toInt();
    }

    // Rows of farm 2 of the list with a name, as stored.
    int mitNamen(Liste l, const QString& name)
    {
        const Stammliste& s = stammliste(l);
        const QString spalte = s.namensSpalte.isEmpty() ? s.namensFeld : s.namensSpalte;
        return wert(QStringLiteral("select count(*) from %1 where BetriebsNr = 2 and %2 = '%3'")
                        .arg(s.tabelle, spalte, name))
            .toInt();
    }

    QPushButton* knopf(Liste l, const char* welcher)
    {
        return kind<QPushButton>(stammliste(l).datenmenge + QString::fromLatin1(welcher));
    }

    // The add button, once, clicked as a user does.
    void hinzu(const Art& a, SkriptDialoge& skript)
    {
        if (a.liste == Liste::Leguminosen)
            skript.frage(true, kLeguminosenFrage);
        klick(kind<THTBitBtn>(QString::fromUtf8(a.knopf)));
    }

    QString fokus() const
    {
        QApplication::processEvents();
        QWidget* w = QApplication::focusWidget();
        // A radio group or a combo box: the control itself.
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    // A click on a row of the list's grid.
    void zeileKlicken(Liste l, int zeile)
    {
        tv::DatenGitter* g = gitter(l);
        g->scrollTo(g->model()->index(zeile, 1)); // as the user scrolls to it
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(zeile, 1)).center());
        QApplication::processEvents();
    }

    // Clicks the tab of another main page than the list's.
    void andereSeite(Liste l)
    {
        seite(l == Liste::Kulturen ? 1 : 0);
    }
};

QString meldung(const Art& a, const QString& gruende)
{
    return QStringLiteral("Der eigene Eintrag \"%1\" (%2) kann so nicht gespeichert werden.\n%3")
        .arg(QString::fromUtf8(a.gespeichert), QString::fromUtf8(a.seite), gruende);
}

QString fehltText(const Art& a, const char* fehlt)
{
    return meldung(a, QStringLiteral("Bitte geben Sie noch ein: %1.").arg(QString::fromUtf8(fehlt)));
}

QString fehltText(const Art& a)
{
    return fehltText(a, a.fehlt);
}

} // namespace

// Two presses on an add button in quick succession, delivered as two clicks
// or as the window system's double click: one new row, and "Abbruch" leaves
// the list as it was.
TEST(Eigeneintraege, DoubleClickOnAnAddButtonGivesOneEntry)
{
    for (const Art& a : kArten) {
        for (const bool doppelklick : {false, true}) {
            SCOPED_TRACE(std::string(a.name) + (doppelklick ? ", double click" : ", two clicks"));
            Fenster f;
            SkriptDialoge skript;
            f.zeigen(a.liste);
            THTBitBtn* knopf = f.kind<THTBitBtn>(QString::fromUtf8(a.knopf));
            // The lists of crops and fertilisers turn to their own entries,
            // as the add button does.
            const std::optional<Leiste> leiste = a.liste == Liste::Kulturen  ? std::optional(Leiste::Kulturen)
                                                 : a.liste == Liste::MinDung ? std::optional(Leiste::MinDung)
                                                 : a.liste == Liste::OrgDung ? std::optional(Leiste::OrgDung)
                                                                             : std::nullopt;
            if (leiste)
                VorauswahlFenster::klick(f.filter(*leiste, QStringLiteral("Eigene")));
            const int zeilen = f.ds(a.liste).recordCount() + 1;
            if (a.liste == Liste::Leguminosen)
                skript.frage(true, kLeguminosenFrage).frage(true, kLeguminosenFrage);
            if (doppelklick) {
                Fenstereingabe::doppelklick(knopf);
                Fenstereingabe::abarbeiten();
            } else {
                VorauswahlFenster::klick(knopf);
                VorauswahlFenster::klick(knopf);
            }
            EXPECT_EQ(f.ds(a.liste).state(), tv::DsZustand::Insert);
            EXPECT_EQ(f.ds(a.liste).recordCount(), zeilen);
            EXPECT_EQ(f.eigene(a.liste), 1);
            VorauswahlFenster::klick(f.knopf(a.liste, "FormularAbbruch"));
            EXPECT_EQ(f.ds(a.liste).recordCount(), zeilen - 1);
            EXPECT_EQ(f.eigene(a.liste), 1);
            EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(skript.skriptVerbraucht());
        }
    }
}

// A new entry nobody typed into is dropped without a word however it is
// left, as "Abbruch" drops it.
TEST(Eigeneintraege, AnEmptyNewEntryIsDroppedHoweverItIsLeft)
{
    struct Weg {
        const char* name;
        std::function<void(Fenster&, const Art&)> verlassen;
    };
    const Weg wege[] = {
        {"another row", [](Fenster& f, const Art& a) { f.zeileKlicken(a.liste, 0); }},
        {"another page", [](Fenster& f, const Art& a) { f.andereSeite(a.liste); }},
        {"closing the window", [](Fenster& f, const Art&) { VorauswahlFenster::klick(f.form->btnBeenden); }},
        {"Abbruch", [](Fenster& f, const Art& a) { VorauswahlFenster::klick(f.knopf(a.liste, "FormularAbbruch")); }},
    };
    for (const Art& a : kArten) {
        for (const Weg& w : wege) {
            SCOPED_TRACE(std::string(a.name) + ", " + w.name);
            Fenster f;
            SkriptDialoge skript;
            f.zeigen(a.liste);
            f.hinzu(a, skript);
            ASSERT_EQ(f.ds(a.liste).state(), tv::DsZustand::Insert);
            w.verlassen(f, a);
            EXPECT_TRUE(!f.ds(a.liste).active() || !f.ds(a.liste).isEditing());
            EXPECT_EQ(f.eigene(a.liste), 1);
            EXPECT_EQ(skript.fragen, a.liste == Liste::Leguminosen ? QStringList{kLeguminosenFrage} : QStringList());
            EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
        }
    }
}

// A name typed and the contents never visited: "OK" says what is missing
// and goes there; another page and closing the window ask whether to drop
// the entry, "Nein" goes back to it; "Ja" drops it. Nothing is stored
// until it is whole, and then every required value is.
TEST(Eigeneintraege, AnIncompleteEntryIsNeverStoredHalf)
{
    for (const Art& a : kArten) {
        SCOPED_TRACE(a.name);
        Fenster f;
        SkriptDialoge skript;
        f.zeigen(a.liste);
        const int seite = f.form->pgcGesamtVA->currentIndex();
        f.hinzu(a, skript);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Neu"));

        VorauswahlFenster::klick(f.knopf(a.liste, "FormularOK"));
        EXPECT_EQ(skript.hinweise, QStringList{fehltText(a)});
        EXPECT_EQ(f.fokus(), QString::fromLatin1(a.erstes));
        EXPECT_TRUE(f.ds(a.liste).isEditing());
        EXPECT_EQ(f.mitNamen(a.liste, QString::fromUtf8(a.gespeichert)), 0);

        const QString frage = fehltText(a, a.danach) + QStringLiteral("\n\nNeuen Eintrag verwerfen?");
        skript.frage(false, frage);
        f.andereSeite(a.liste);
        EXPECT_EQ(f.form->pgcGesamtVA->currentIndex(), seite);
        EXPECT_EQ(f.fokus(), QString::fromLatin1(a.zweites));
        EXPECT_TRUE(f.ds(a.liste).isEditing());

        // Another row: "Nein" keeps the entry, and the grid shows it again.
        skript.frage(false);
        f.zeileKlicken(a.liste, 0);
        EXPECT_TRUE(f.ds(a.liste).isEditing());
        const QModelIndexList markiert = f.gitter(a.liste)->selectionModel()->selectedRows();
        ASSERT_EQ(markiert.size(), 1);
        EXPECT_EQ(markiert.first().row(), f.ds(a.liste).recNo() - 1);

        // The input the user was sent to and left holds 0 now: the question
        // names what is still missing.
        skript.frage(false);
        VorauswahlFenster::klick(f.form->btnBeenden);
        EXPECT_TRUE(skript.fragen.last().startsWith(meldung(a, QStringLiteral("Bitte geben Sie noch ein: "))));
        EXPECT_TRUE(skript.fragen.last().endsWith(QStringLiteral("\n\nNeuen Eintrag verwerfen?")));
        EXPECT_TRUE(f.form->isVisible());
        EXPECT_TRUE(f.ds(a.liste).isEditing());
        EXPECT_EQ(f.mitNamen(a.liste, QString::fromUtf8(a.gespeichert)), 0);
        EXPECT_EQ(f.eigene(a.liste), 1);

        // Made whole, it is stored with every required value.
        f.vervollstaendigen(a.liste);
        VorauswahlFenster::klick(f.form->btnBeenden);
        EXPECT_FALSE(f.form->isVisible());
        ASSERT_EQ(f.mitNamen(a.liste, QString::fromUtf8(a.gespeichert)), 1);
        const Stammliste& s = stammliste(a.liste);
        for (const Pflichtangabe& p : pflichtangaben(a.liste))
            EXPECT_EQ(f.wert(QStringLiteral("select count(*) from %1 where BetriebsNr = 2 and %2 = '%3' and %4 is null")
                                 .arg(s.tabelle, s.namensSpalte.isEmpty() ? s.namensFeld : s.namensSpalte,
                                      QString::fromUtf8(a.gespeichert), p.feld))
                          .toInt(),
                      0)
                << p.feld.toStdString();
        EXPECT_TRUE(skript.skriptVerbraucht());
    }
}

// "Ja" to the question drops the new entry and the user goes where he
// went; on an entry already stored it drops the changes only.
TEST(Eigeneintraege, DroppingAnIncompleteEntryKeepsWhatWasStored)
{
    for (const Art& a : kArten) {
        SCOPED_TRACE(a.name);
        Fenster f;
        SkriptDialoge skript;
        f.zeigen(a.liste);
        const int seite = f.form->pgcGesamtVA->currentIndex();
        f.hinzu(a, skript);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Neu"));
        skript.frage(true, fehltText(a) + QStringLiteral("\n\nNeuen Eintrag verwerfen?"));
        f.andereSeite(a.liste);
        EXPECT_NE(f.form->pgcGesamtVA->currentIndex(), seite);
        EXPECT_FALSE(f.ds(a.liste).isEditing());
        EXPECT_EQ(f.mitNamen(a.liste, QString::fromUtf8(a.gespeichert)), 0);
        EXPECT_EQ(f.eigene(a.liste), 1);
        EXPECT_TRUE(skript.skriptVerbraucht());
    }

    // The name of a stored entry cleared, another row: the stored entry
    // stays as it was.
    Fenster f;
    SkriptDialoge skript;
    f.zeigen(Liste::MinDung);
    VorauswahlFenster::klick(f.filter(Leiste::MinDung, QStringLiteral("Eigene")));
    // An entry an older version stored half is still marked and unmarked
    // without a word: that finishes no form.
    const QString auswahl = QStringLiteral("select Auswahl from S_MinDung where Duengemittel = '_Vorhanden'");
    const int vorher = f.wert(auswahl).toInt();
    f.doppelklick(Liste::MinDung, 0);
    EXPECT_EQ(f.wert(auswahl).toInt(), 1 - vorher);
    QTest::keyClick(f.gitter(Liste::MinDung), Qt::Key_Return);
    EXPECT_EQ(f.wert(auswahl).toInt(), vorher);
    EXPECT_TRUE(skript.fragen.isEmpty() && skript.hinweise.isEmpty());
    f.vervollstaendigen(Liste::MinDung);
    VorauswahlFenster::klick(f.knopf(Liste::MinDung, "FormularOK"));
    ASSERT_FALSE(f.ds(Liste::MinDung).isEditing());
    auto* name = static_cast<QLineEdit*>(f.form->seite(Liste::MinDung).nameFeld);
    VorauswahlFenster::klick(name);
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    skript.frage(true, QStringLiteral("Der eigene Eintrag (Mineraldünger) kann so nicht gespeichert werden.\n"
                                      "Bitte geben Sie noch ein: Düngemittel.\n\n"
                                      "Änderungen an diesem Eintrag verwerfen?"));
    VorauswahlFenster::klick(f.filter(Leiste::MinDung, QStringLiteral("Alle")));
    EXPECT_EQ(f.mitNamen(Liste::MinDung, QStringLiteral("_Vorhanden")), 1);
    EXPECT_TRUE(skript.skriptVerbraucht());
}

// The choices that re-read the list ask as well: the farming type and the
// group filters. "Nein" leaves the list and the choice as they were.
TEST(Eigeneintraege, ChoicesThatReReadTheListAskFirst)
{
    Fenster f;
    SkriptDialoge skript;
    TADODataSetMod& ds = f.ds(Liste::Kulturen);
    VorauswahlFenster::klick(f.form->seite(Liste::Kulturen).hinzu[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Neu"));
    const QString frage = fehltText(kArten[0]) + QStringLiteral("\n\nNeuen Eintrag verwerfen?");

    skript.frage(false, frage);
    VorauswahlFenster::radio(f.form->rgKulturOekoKonv->Knopf(bwAlle));
    EXPECT_EQ(f.form->rgKulturOekoKonv->ItemIndex(), bwKonventionell);
    EXPECT_EQ(ds.state(), tv::DsZustand::Insert);

    skript.frage(false);
    VorauswahlFenster::klick(f.filter(Leiste::Kulturen, QStringLiteral("Getreide")));
    EXPECT_TRUE(f.filter(Leiste::Kulturen, QStringLiteral("Eigene"))->palette().color(QPalette::ButtonText)
                == QColor(Qt::red));
    EXPECT_EQ(ds.state(), tv::DsZustand::Insert);

    skript.frage(true);
    VorauswahlFenster::radio(f.form->rgKulturOekoKonv->Knopf(bwAlle));
    EXPECT_EQ(f.form->rgKulturOekoKonv->ItemIndex(), bwAlle);
    EXPECT_FALSE(ds.isEditing());
    EXPECT_EQ(f.mitNamen(Liste::Kulturen, QStringLiteral("_Neu")), 0);
    EXPECT_TRUE(skript.skriptVerbraucht());
}

// A name the farm already uses for an entry of the same kind is refused,
// whatever its case; the same name for another farm, or for a crop of the
// other farming type, is not.
TEST(Eigeneintraege, ANameTheFarmUsesIsRefused)
{
    for (const Art& a : kArten) {
        SCOPED_TRACE(a.name);
        Fenster f;
        SkriptDialoge skript;
        f.zeigen(a.liste);
        f.hinzu(a, skript);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" vorhanden"));
        f.vervollstaendigen(a.liste);
        VorauswahlFenster::klick(f.knopf(a.liste, "FormularOK"));
        const QString name = a.liste == Liste::Andere ? QStringLiteral("vorhanden") : QStringLiteral("_vorhanden");
        Art mitName = a;
        const QByteArray gespeichert = name.toUtf8();
        mitName.gespeichert = gespeichert.constData();
        EXPECT_EQ(skript.hinweise,
                  QStringList{meldung(mitName, QStringLiteral("Der Name \"%1\" ist in der Liste \"%2\" dieses Betriebs "
                                                              "schon vergeben. Bitte wählen Sie einen anderen Namen.")
                                                   .arg(name, QString::fromUtf8(a.seite)))});
        EXPECT_EQ(f.fokus(), f.form->seite(a.liste).nameFeld->objectName());
        EXPECT_EQ(f.eigene(a.liste), 1);

        auto* feld = static_cast<QLineEdit*>(f.form->seite(a.liste).nameFeld);
        feld->selectAll();
        QTest::keyClicks(feld, QStringLiteral("Anders"));
        VorauswahlFenster::klick(f.knopf(a.liste, "FormularOK"));
        EXPECT_EQ(f.eigene(a.liste), 2);
        EXPECT_EQ(skript.hinweise.size(), 1);
    }

    // Another farm's entry and the other farming type do not count.
    Fenster f;
    SkriptDialoge skript;
    f.db.con.ausfuehren(
        QStringLiteral("insert into S_MinDung (BetriebsNr, DuengerGruppeNr, Duengemittel) values (3, 999, '_Nachbar')"));
    f.zeigen(Liste::MinDung);
    VorauswahlFenster::klick(f.form->seite(Liste::MinDung).hinzu[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nachbar"));
    f.vervollstaendigen(Liste::MinDung);
    VorauswahlFenster::klick(f.knopf(Liste::MinDung, "FormularOK"));
    EXPECT_EQ(f.mitNamen(Liste::MinDung, QStringLiteral("_Nachbar")), 1);

    f.zeigen(Liste::Kulturen);
    VorauswahlFenster::klick(f.form->seite(Liste::Kulturen).hinzu[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Vorhanden"));
    auto* anbau = f.kind<TDBRadioGroupMod>(QStringLiteral("rgAnbauverfahren"), f.form->seite(Liste::Kulturen).detail);
    VorauswahlFenster::radio(anbau->Knopf(1)); // "ökologisch"
    f.vervollstaendigen(Liste::Kulturen);
    VorauswahlFenster::klick(f.knopf(Liste::Kulturen, "FormularOK"));
    EXPECT_EQ(f.wert(QStringLiteral("select group_concat(OEKO_GRUPPE) from (select OEKO_GRUPPE from S_Kulturen "
                                    "where BetriebsNr = 2 and KULTUR = '_Vorhanden' order by OEKO_GRUPPE)"))
                  .toString(),
              QStringLiteral("0,1"));
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}

// The group of an own organic fertiliser changed after its procedure: the
// procedure of the same animal kind in the new group, with that row's
// losses of the loss table; none when the new group has no such kind.
TEST(Eigeneintraege, TheProcedureFollowsTheGroupOfAnOrganicFertiliser)
{
    // Indexes of the group box: Stallmist, Gülle, Jauche, Geflügelkot,
    // Gärrückstände tierisch, andere, Gärrückstände pflanzlich, sonstige.
    struct Fall {
        const char* name;
        int gruppe;       // index in the group box
        int verfahren;    // index in the procedure box of that group
        int neueGruppe;   // index
        QVariant taVerfNr; // expected, from the loss table: null when cleared
        const char* text;
        QVariant abzug;
        const char* abzugText; // what the form shows
    };
    const Fall faelle[] = {
        {"slurry of cattle to solid manure", 1, 0, 0, 3, "Rinder", 10.0, "10,00"},
        {"slurry of pigs to liquid manure", 1, 1, 2, 7, "Schweine", 10.0, "10,00"},
        {"solid manure of other animals to slurry: none", 0, 2, 1, QVariant(), "", QVariant(), ""},
        {"slurry of cattle to poultry droppings: none", 1, 0, 3, QVariant(), "", QVariant(), ""},
        {"digestate of animal to plant origin", 4, 0, 6, 12, "Betrieb einer Biogasanlage", 10.0, "10,00"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        VorauswahlFenster f;
        SkriptDialoge skript;
        TADODataSetMod& ds = f.ds(Liste::OrgDung);
        f.zeigen(Liste::OrgDung);
        VorauswahlFenster::klick(f.form->seite(Liste::OrgDung).hinzu[0]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Mist"));
        QWidget* form = f.form->seite(Liste::OrgDung).detail->currentWidget();
        auto* gruppe = f.kind<QComboBox>(QStringLiteral("cbbVOS_Gruppe"), form);
        auto* verfahren = f.kind<QComboBox>(QStringLiteral("cbbTaVerf"), form);
        gruppe->setFocus(Qt::TabFocusReason);
        VorauswahlFenster::waehlen(gruppe, c.gruppe);
        verfahren->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        VorauswahlFenster::waehlen(verfahren, c.verfahren);
        VorauswahlFenster::klick(f.form->seite(Liste::OrgDung).nameFeld);
        gruppe->setFocus(Qt::TabFocusReason);
        VorauswahlFenster::waehlen(gruppe, c.neueGruppe);
        VorauswahlFenster::klick(f.form->seite(Liste::OrgDung).nameFeld);

        // The form shows what the row holds.
        EXPECT_EQ(verfahren->currentText(), QString::fromUtf8(c.text));
        EXPECT_EQ(f.kind<QLineEdit>(QStringLiteral("edtVOS_Abzug"), form)->text(), QString::fromUtf8(c.abzugText));
        EXPECT_EQ(ds.fieldByName(QStringLiteral("TaVerfNr")).value(), c.taVerfNr);
        f.vervollstaendigen(Liste::OrgDung, {QStringLiteral("TaVerfNr")});
        VorauswahlFenster::klick(f.kind<QPushButton>(QStringLiteral("dsODVAFormularOK")));
        if (c.taVerfNr.isNull()) {
            EXPECT_EQ(skript.hinweise,
                      QStringList{QStringLiteral("Der eigene Eintrag \"_Mist\" (organische Dünger) kann so nicht "
                                                 "gespeichert werden.\nBitte geben Sie noch ein: Tierart/Verfahren.")});
            EXPECT_EQ(f.wert(QStringLiteral("select count(*) from S_OrgDung where OrgDng = '_Mist'")).toInt(), 0);
            continue;
        }
        EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.wert(QStringLiteral("select OrgDngGrpNummer || '/' || GruppeNr || '/' || TaVerfNr || '/' || "
                                        "TaVerfNrNeu || '/' || TaVerf || '/' || Abzug from S_OrgDung where OrgDng = "
                                        "'_Mist'"))
                      .toString(),
                  QStringLiteral("%1/%1/%2/%2/%3/%4")
                      .arg(f.wert(QStringLiteral("select GruppeNr from S_OD_AusbringVerluste where TaVerfNr = %1")
                                      .arg(c.taVerfNr.toInt()))
                               .toInt())
                      .arg(c.taVerfNr.toInt())
                      .arg(QString::fromUtf8(c.text))
                      .arg(c.abzug.toDouble(), 0, 'f', 1));
    }
}

// What the group change decides, without a window.
TEST(Eigeneintraege, ProcedureOfTheSameAnimalKind)
{
    const std::vector<Verfahren> tabelle = {
        {1, 1, QStringLiteral("Rinder")},   {1, 2, QStringLiteral("Schweine")}, {2, 3, QStringLiteral("Rinder")},
        {2, 4, QStringLiteral("Schweine")}, {2, 5, QStringLiteral("Andere Tierarten")},
        {4, 9, QStringLiteral("Geflügel")}, {9, 20, QStringLiteral("Rinder")},   {9, 21, QStringLiteral("Rinder ")},
    };
    EXPECT_EQ(verfahrenNachGruppenwechsel(tabelle, 1, 2), std::optional<int>(3));
    EXPECT_EQ(verfahrenNachGruppenwechsel(tabelle, 4, 1), std::optional<int>(2));
    EXPECT_EQ(verfahrenNachGruppenwechsel(tabelle, 5, 1), std::nullopt);
    EXPECT_EQ(verfahrenNachGruppenwechsel(tabelle, 1, 4), std::nullopt);
    EXPECT_EQ(verfahrenNachGruppenwechsel(tabelle, QVariant(), 2), std::nullopt);
    // Two of the kind in the new group: the user chooses.
    EXPECT_EQ(verfahrenNachGruppenwechsel(tabelle, 1, 9), std::nullopt);
    // The procedure's number and losses are cleared together, the plant
    // origin stays the user's.
    const QStringList felder = verfahrenFelder();
    for (const char* f : {"TaVerfNr", "TaVerfNrNeu", "TaVerf", "Abzug", "Aufbringverluste2020", "GruppeNr"})
        EXPECT_TRUE(felder.contains(QString::fromLatin1(f))) << f;
    EXPECT_FALSE(felder.contains(QStringLiteral("IstPflanzlich")));
}
