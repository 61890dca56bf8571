/*
 * Tests the environment checks. LaendereinstellungAus reads the currency, thousands, decimal,
 * date, time and list separators of a QLocale into a Laendereinstellung.
 * LaendereinstellungFehlerhaft compares that against the German set and, on any mismatch, posts
 * one notice, which a SkriptMeldungen instance collects. MacAdresse picks a hardware address from
 * a list of Netzadapter records, and RechnerKennung turns that address into a machine number
 * through TextPruefsumme. Each SkriptMeldungen is created before the call it watches, so its
 * hinweise hold only that call's notices.
 */
#include "foundation/core/EigeneTools.h"
#include "support/kern/SkriptMeldungen.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Found by argument lookup, so beside the type.
void PrintTo(const Laendereinstellung& e, std::ostream* os)
{
    *os << QStringList{e.waehrung, e.tausender, e.dezimal, e.datum, e.zeit, e.liste}
               .join(QLatin1Char('|'))
               .toStdString();
}

namespace {

// The exact notice that every failing locale check must post, once.
const QString meldung = QStringLiteral(
    "Fehlerhafte Ländereinstellung gefunden. Bitte stellen Sie vor der Verwendung des Programms in der "
    "Systemsteuerung im Unterpunkt Region und Sprache auf der Seite Formate dasFormat einmal auf "
    "\"Englisch (USA)\" um dann wieder zurück auf \"Deutsch (Deutschland)\".");

// The separators a de_DE locale yields; the single-field cases start from this set and change one
// field each.
Laendereinstellung deutsch()
{
    return {QStringLiteral("€"), QStringLiteral("."), QStringLiteral(","),
            QStringLiteral("."), QStringLiteral(":"), QStringLiteral(";")};
}

// ---------------------------------------------------------------------------
// Locale check

TEST(Laendereinstellung, LaufendesDeutschesGebietsschemaBesteht)
{
    SkriptMeldungen skript;
    EXPECT_FALSE(LaendereinstellungFehlerhaft());
    // The parameterless call checks the locale the process runs under. The test expects it to pass
    // like the explicit de_DE check, and neither may post a notice.
    EXPECT_FALSE(LaendereinstellungFehlerhaft(LaendereinstellungAus(QLocale(QStringLiteral("de_DE")))));
    EXPECT_TRUE(skript.hinweise.isEmpty());
}

TEST(Laendereinstellung, WerteAusDemGebietsschema)
{
    EXPECT_EQ(LaendereinstellungAus(QLocale(QStringLiteral("de_DE"))), deutsch());
    const Laendereinstellung us = {QStringLiteral("$"), QStringLiteral(","), QStringLiteral("."),
                                   QStringLiteral("/"), QStringLiteral(":"), QStringLiteral(",")};
    EXPECT_EQ(LaendereinstellungAus(QLocale(QStringLiteral("en_US"))), us);
    // Finnish times are written "H.mm".
    EXPECT_EQ(LaendereinstellungAus(QLocale(QStringLiteral("fi_FI"))).zeit, QStringLiteral("."));
}

TEST(Laendereinstellung, FremdeGebietsschemataFallenDurch)
{
    // de_CH and de_AT fail too, so the check compares the separator and currency values, not the
    // language.
    for (const char* name : {"en_US", "de_CH", "de_AT", "fr_FR", "nl_NL", "fi_FI"}) {
        SkriptMeldungen skript;
        EXPECT_TRUE(LaendereinstellungFehlerhaft(LaendereinstellungAus(QLocale(QString::fromLatin1(name)))))
            << name;
        EXPECT_EQ(skript.hinweise, QStringList{meldung}) << name;
    }
}

TEST(Laendereinstellung, JedeEinzelneAbweichungFaelltAuf)
{
    struct Fall {
        const char* was;
        // A pointer to member lets one loop overwrite a different field of the German set in each
        // case.
        QString Laendereinstellung::*feld;
        QString wert;
    };
    // The cases include a trailing blank and an empty value, so the comparison is exact string
    // equality, with no trimming or tolerance for empty fields.
    const Fall faelle[] = {
        {"Währung", &Laendereinstellung::waehrung, QStringLiteral("EUR")},
        {"Währung mit Zusatz", &Laendereinstellung::waehrung, QStringLiteral("€ ")},
        {"Tausender", &Laendereinstellung::tausender, QStringLiteral("'")},
        {"Tausender leer", &Laendereinstellung::tausender, QString()},
        {"Dezimal", &Laendereinstellung::dezimal, QStringLiteral(".")},
        {"Datum", &Laendereinstellung::datum, QStringLiteral("/")},
        {"Zeit", &Laendereinstellung::zeit, QStringLiteral(".")},
        {"Liste", &Laendereinstellung::liste, QStringLiteral(",")},
    };
    for (const Fall& f : faelle) {
        SkriptMeldungen skript;
        Laendereinstellung e = deutsch();
        e.*f.feld = f.wert;
        EXPECT_TRUE(LaendereinstellungFehlerhaft(e)) << f.was;
        EXPECT_EQ(skript.hinweise, QStringList{meldung}) << f.was;
    }
}

// ---------------------------------------------------------------------------
// Network address and machine number

Netzadapter adapter(const char* name, QByteArray adresse, bool loopback = false)
{
    // Builds one test interface; loopback defaults to false, so only the loopback cases pass it.
    Netzadapter a;
    a.name = QString::fromLatin1(name);
    a.hardwareAdresse = std::move(adresse);
    a.loopback = loopback;
    return a;
}

TEST(MacAdresse, OhneAdapterMacNotFound)
{
    // With no adapters, the address falls back to a fixed text and the machine number to a fixed
    // value.
    EXPECT_EQ(MacAdresse({}), QStringLiteral("mac not found"));
    EXPECT_EQ(RechnerKennung({}), -7317731);
    // Only unusable interfaces: loopback, zero, empty and longer addresses.
    const QList<Netzadapter> unbrauchbar = {
        adapter("lo", QByteArray::fromHex("000000000000"), true),
        adapter("lo2", QByteArray::fromHex("0a0b0c0d0e0f"), true),
        adapter("dummy0", QByteArray::fromHex("000000000000")),
        adapter("tun0", QByteArray()),
        adapter("ib0", QByteArray::fromHex("80000028fe800000000000000002c9030001e2b1")),
    };
    EXPECT_EQ(MacAdresse(unbrauchbar), QStringLiteral("mac not found"));
    // Unusable interfaces give the same fallback number as an empty list.
    EXPECT_EQ(RechnerKennung(unbrauchbar), -7317731);
}

TEST(MacAdresse, ErsterBrauchbarerAdapterNachNamen)
{
    const QList<Netzadapter> liste = {
        adapter("wlan0", QByteArray::fromHex("a1b2c3d4e5f6")),
        adapter("lo", QByteArray::fromHex("000000000000"), true),
        adapter("eth1", QByteArray::fromHex("02fc00000001")),
        adapter("eth0", QByteArray::fromHex("000000000000")),
        adapter("enp3s0", QByteArray::fromHex("f255d6afd53b")),
    };
    // wlan0, eth1 and enp3s0 are the usable candidates; enp3s0 sorts first by name, so its bytes
    // are written as upper-case hex pairs joined by hyphens.
    EXPECT_EQ(MacAdresse(liste), QStringLiteral("F2-55-D6-AF-D5-3B"));
    // The machine number is the checksum of that address text, which is why it differs from the
    // empty-list fallback.
    EXPECT_EQ(RechnerKennung(liste), TextPruefsumme(QStringLiteral("F2-55-D6-AF-D5-3B")));
    EXPECT_NE(RechnerKennung(liste), RechnerKennung({}));
}

TEST(MacAdresse, DieserRechnerLiefertAdresseOderMacNotFound)
{
    // Reads the real interfaces of the machine running the test, so only the form is checked:
    // either the fallback text or six hyphen-joined upper-case hex pairs.
    const QString adresse = MacAdresse();
    static const QRegularExpression form(QStringLiteral("^([0-9A-F]{2}-){5}[0-9A-F]{2}$"));
    EXPECT_TRUE(adresse == QStringLiteral("mac not found") || form.match(adresse).hasMatch()) << adresse.toStdString();
    // The machine number is recomputed from the upper-cased address text, in the same way as in
    // the list-based cases.
    EXPECT_EQ(RechnerKennung(), TextPruefsumme(adresse.toUpper()));
}

} // namespace
