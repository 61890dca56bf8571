#!/usr/bin/env python3
# Writes the expected export file of the sample farm (tests/field_balance/
# FlBeispielbetrieb.h, year 2020) from the grid texts worked out by hand
# there, with the checksum computed here independently of the program:
#   python3 flbil_golden.py > FLBIL_DE123_J2020.TXT
# The hand edit: "Vorjahr 5" (2015) P typed over as "12,5", so P counts six
# years: (12.5 + 0 + 2 - 0.2 + 0 - 2.5) / 6 = 1.97 -> "2,0".
import sys

bilanz = [
    ["", "Zufuhr auf die Gesamtfläche", "N", "P", "K", "Abfuhr von der Gesamtfläche", "N", "P", "K"],
    ["", "", "in kg", "in kg", "in kg", "", "in kg", "in kg", "in kg"],
    ["1.", "Mineraldünger", "154", "42", "82", "Ernteprodukte incl. Weidehaltung Nichtwiederkäuer", "174", "28", "40"],
    ["2.", "Wirtschaftsdünger eigener Tierhaltung incl. Weidehaltung", "5308", "1050", "6000",
     "Abgabe tierischer Wirtschaftsdünger", "2656", "458", "2790"],
    ["3.", "Aufnahme betriebsfremde Wirtschaftsdünger tier. Herkunft", "550", "120", "360",
     "Grobfutteraufnahme Wiederkäuer incl. Weidehaltg.", "5875", "881", "7050"],
    ["4.", "erworbendes Grobfutter für Wiederkäuer", "59", "12", "75",
     "abgegebenes Grobfutter von der Grobfutterfläche", "18", "4", "23"],
    ["5.", "sonstige organische Düngemittel ² und sonstige Stoffe ³", "90", "24", "38", "", "", "", ""],
    ["6.", "N-Bindung Leguminosen", "1000", "0", "0", "", "", "", ""],
    ["7.", "unvermeidliche Verluste/erforderliche Zuschläge", "-150", "-5", "-8", "", "", "", ""],
    ["8.", "Summe der Zufuhr", "7011", "1243", "6548", "Summe der Abfuhr", "8723", "1371", "9903"],
    ["9.", "Differenz zwischen Zufuhr und Abfuhr", "-1712", "-128", "-3355", "", "", "", ""],
    ["10.", "LF ohne Brache (ha)", "", "51", "", "", "", "", ""],
    ["11.", "Differenz zwischen Zufuhr und Abfuhr (kg/ha)", "-33,8", "-3", "-66", "", "", "", ""],
]
vergleich = [
    ["Bezugsjahr", "", "Stickstoff", "Phosphor", "Kalium"],
    ["", "", "Düngejahr und 2 Vorjahre", "Düngejahr und 5 Vorjahre", "Düngejahr und 5 Vorjahre"],
    ["Vorjahr 5", "2015", "", "12,5", "0"],
    ["Vorjahr 4", "2016", "", "0,0", "0,0"],
    ["Vorjahr 3", "2017", "", "2,0", "4,0"],
    ["Vorjahr 2", "2018", "-1,0", "-0,2", "-0,5"],
    ["Vorjahr 1", "2019", "10,0", "0,0", "0,0"],
    ["Düngejahr", "2020", "-33,8", "-2,5", "-66,3"],
    ["Durchschnittlicher betrieblicher Saldo je Jahr und Hektar", "", "-8,3", "2,0", "-12,6"],
]


def gitter(zeilen):
    return "".join("".join(z + "\t" for z in zeile) + "\r\n" for zeile in zeilen)


def pruefsumme(daten):
    # Bytes 0 to 32 off both ends; h = h * 128 + byte in wrapping 32-bit
    # signed arithmetic, remainder by 33554393 with the sign of the dividend.
    daten = daten.strip(bytes(range(33)))
    if not daten:
        return 0
    h = 0
    for b in daten:
        v = (((h & 0xFFFFFFFF) << 7) + b) & 0xFFFFFFFF
        if v >= 2**31:
            v -= 2**32
        r = abs(v) % 33554393
        h = r if v >= 0 else -r
    return 1 if h == 0 else h


# The routine's own examples.
assert pruefsumme(b"abc") == 1601891
assert pruefsumme(b" abc\r\n\t") == 1601891
assert pruefsumme(b"zzzz") == 22986379
assert pruefsumme(b"zzzzz") == -10534942

text = ("Flaechenbilanz\tHofgut Müller\tDüngebilanzjahr\t2020\tEU-Nummer\t DE123 \r\n"
        "Flächenbilanz\r\n" + gitter(bilanz) + "\r\n" + "mehrjähriger Vergleich\r\n" + gitter(vergleich))
inhalt = text.encode("cp1252")
sys.stdout.buffer.write(inhalt + str(pruefsumme(inhalt)).rjust(10).encode("ascii"))
