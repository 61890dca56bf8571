#pragma once

// A copy of the shipped database "Terravimeter.upd" (the build writes it beside
// the test programs) with two farms besides the template: each got the
// template's master rows, unselected, as a new farm does. Opened through the
// program's own connection.

#include "foundation/data/ADOModTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class Versuchsbetriebe {
public:
    static constexpr int kBetrieb = 2;
    static constexpr int kNachbar = 3;

    explicit Versuchsbetriebe(int bundesland = 13)
    {
        pfad_ = dir_.path() + QStringLiteral("/Terravimeter.mdb");
        const QString vorlage = QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd");
        if (!QFile::copy(vorlage, pfad_))
            ADD_FAILURE() << "shipped database missing: " << vorlage.toStdString();
        con.setDatenbankName(pfad_);
        con.setConnected(true);
        for (int b : {kBetrieb, kNachbar}) {
            con.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname, Bundesland) values (?, ?, ?)"),
                           {b, QStringLiteral("Betrieb %1").arg(b), bundesland});
            for (const char* t : {"S_Kulturen", "S_Leguminosen", "S_MinDung", "S_OrgDung", "S_Tiere",
                                  "S_Futtermittel", "S_GrobFutter", "S_TierischeProdukte"})
                vorlageKopieren(QString::fromLatin1(t), b);
        }
    }

    QString pfad() const { return pfad_; }

    // Sets Auswahl of one row of a farm, found by a condition over the table.
    void auswaehlen(const QString& tabelle, const QString& bedingung, bool an, int betrieb = kBetrieb)
    {
        const int n = con.ausfuehren(QStringLiteral("update %1 set Auswahl = ? where BetriebsNr = ? and %2")
                                         .arg(tabelle, bedingung),
                                     {an ? 1 : 0, betrieb});
        EXPECT_GE(n, 1) << "no row " << bedingung.toStdString() << " in " << tabelle.toStdString();
    }

    TADOModConnection con;

private:
    void vorlageKopieren(const QString& tabelle, int betrieb)
    {
        QStringList spalten;
        tv::DbStatement info(con.handle(), QStringLiteral("pragma table_info(%1)").arg(tabelle));
        while (info.schritt()) {
            const QString s = info.spalte(1, tv::FeldTyp::String).toString();
            if (s != QLatin1String("ID") && s != QLatin1String("BetriebsNr") && s != QLatin1String("Auswahl"))
                spalten << s;
        }
        const QString liste = spalten.join(QStringLiteral(", "));
        con.ausfuehren(QStringLiteral("insert into %1 (BetriebsNr, Auswahl, %2) select %3, 0, %2 from %1 "
                                      "where BetriebsNr = 1 order by ID")
                           .arg(tabelle, liste)
                           .arg(betrieb));
    }

    QTemporaryDir dir_;
    QString pfad_;
};
