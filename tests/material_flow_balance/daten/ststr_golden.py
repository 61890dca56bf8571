#!/usr/bin/env python3
# Writes the expected material-flow export files from grid texts worked out
# by hand, with the checksum computed here independently of the program:
#   python3 ststr_golden.py betrieb > STSTR_DE0123_J2020.TXT
#   python3 ststr_golden.py hektar  > STSTR__J2020.TXT
#
# "betrieb": farm 6 "Hofgut Müller", EU number " DE0123 " as stored, 2020, per
# farm; the year with items in every material group (StoffstromPosten.h,
# JahrMitAllenGruppen), 2019 with one fertiliser of 27000 kg N and 5000 kg P
# and no livestock units or permitted value, 2018 without a year record; the
# deposition typed as "12,5".
#   Mean over 2019 and 2020 (2018 has no area): LF (80 + 80) / 2 = 80,
#   GV not a number in 2019 -> empty, in N (27000 + 8255) / 2 = 17627.5,
#   out N 5182 / 2 = 2591, difference (27000 + 3072) / 2 = 15036,
#   permitted value 6542.5 / 2 = 3271.25 -> "3271,3", in P (5000 + 1026) / 2 = 3013,
#   out P 894 / 2 = 447, difference P (5000 + 132) / 2 = 2566.
#
# "hektar": farm 8 "Gut Ährenfeld" without EU number, 2020, per hectare, only
# the selected year: 40 ha, 20 GV; fertiliser in 100 x 27 = 2700 N, x 2 = 200 P;
# grain out 500 x 2 = 1000 N, x 0.375 = 187.5 P. Per hectare 2700 / 40 = 67.5,
# 200 / 40 = 5, 1000 / 40 = 25, 187.5 / 40 = 4.6875, difference N 1700 / 40 = 42.5,
# P 12.5 / 40 = 0.3125; GV 20 / 40 = 0.5. The mean row repeats the year.
import sys

ZUFUHR = [
    "Düngemittel insgesamt, einschl. Mineraldünger",
    "davon Wirtschaftsdünger tierischer Herkunft",
    "davon sonstige organische Düngemittel",
    "Bodenhilfsstoffe",
    "Kultursubstrate",
    "Pflanzenhilfsmittel",
    "Futtermittel",
    "Saatgut einschl. Pflanzgut und Vermehrungsmaterial",
    "Landwirtschaftliche Nutztiere",
    "Stickstoffzufuhr durch Leguminosen",
    "Sonstige Stoffe",
    "unvermeidliche Verluste/erforderliche Zuschläge",
    "Summe Nährstoffzufuhr (kg/Betrieb) Zeilen 1 und 4-12",
    "Summe Nährstoffzufuhr (kg/Hektar)",
    "",
    "Differenz zw. Nährstoffzufuhr u. -abgabe in kg/Betrieb",
    "Differenz zw. Nährstoffzufuhr und -abgabe in kg/ha",
    "Stickstoffdeposition über den Luftpfad in kg/ha",
]
ABGABE = [
    "Pflanzliche Erzeugnisse",
    "Tierische Erzeugnisse",
    "Düngemittel insgesamt, einschließlich Mineraldünger",
    "davon Wirtschaftsdünger tierischer Herkunft",
    "davon sonstige organische Düngemittel",
    "Bodenhilfsstoffe",
    "Kultursubstrate",
    "Pflanzenhilfsmittel",
    "Futtermittel",
    "Saatgut einschließlich Pflanzgut u. Vermehrungsmaterial",
    "Landwirtschaftliche Nutztiere",
    "Sonstige Stoffe",
    "Summe Nährstoffabgabe (kg/Betrieb) Zeilen 1-3/6-12",
    "Summe Nährstoffabgabe (kg/Hektar)",
]
NUMMERN = ["1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10.", "11.", "12.", "13.", "14.", "",
           "15.", "16.", "17."]


def bilanzgitter(zufuhr, abgabe, deposition):
    """zufuhr: 17 pairs (N, P) for rows 2 to 18; abgabe: 14 pairs for rows 2 to 15."""
    zeilen = [["", "Zufuhr", "N", "P", "Abgabe", "N", "P"],
              ["", "", "in kg", "in kg", "", "in kg", "in kg"]]
    for i in range(18):
        zu = zufuhr[i] if i < 17 else (deposition, "")
        ab = abgabe[i] if i < 14 else ("", "")
        zeilen.append([NUMMERN[i], ZUFUHR[i], zu[0], zu[1], ABGABE[i] if i < 14 else "", ab[0], ab[1]])
    return zeilen


def vergleichsgitter(einheit_gv, einheit_n, einheit_p, jahre, mittel):
    kopf = ["", "", "Bezugsjahr", "LF", "GV", "Zufuhr", "Abgabe", "Differenz", "Zulässiger Bilanzwert",
            "Zufuhr", "Abgabe", "Differenz"]
    einheiten = ["", "", "", "ha", einheit_gv] + [einheit_n] * 4 + [einheit_p] * 3
    namen = ["1. Bezugsjahr", "2. Bezugsjahr", "3. Bezugsjahr", "Betriebsdurchschnitt"]
    zeilen = [kopf, einheiten]
    for i, werte in enumerate(jahre + [[""] + mittel]):
        zeilen.append([str(i + 1) + ".", namen[i]] + werte)
    return zeilen


def betrieb():
    zufuhr = [("4050", "475"), ("1000", "200"), ("350", "75"), ("15", "8"), ("15", "5"), ("20", "0"),
              ("3160", "520"), ("35", "8"), ("50", "8"), ("1000", "0"), ("15", "5"), ("-105", "-2"),
              ("8255", "1026"), ("103,2", "13"), ("", ""), ("3072", "132"), ("38,4", "2")]
    abgabe = [("1300", "238"), ("2212", "362"), ("1324", "240"), ("1200", "225"), ("70", "15"), ("0", "0"),
              ("6", "2"), ("0", "0"), ("80", "10"), ("7", "2"), ("250", "40"), ("3", "1"), ("5182", "894"),
              ("64,8", "11")]
    jahre = [["", "", "", "0", "0", "0", "0,0", "0", "0", "0"],
             ["2019", "80", "", "27000", "0", "27000", "0,0", "5000", "0", "5000"],
             ["2020", "80", "45,5", "8255", "5182", "3072", "6542,5", "1026", "894", "132"]]
    mittel = ["80,0", "", "17627,5", "2591,0", "15036,0", "3271,3", "3013,0", "447,0", "2566,0"]
    return ("Hofgut Müller", " DE0123 ", bilanzgitter(zufuhr, abgabe, "12,5"),
            vergleichsgitter("GV/Betrieb", "kg N/Betrieb", "kg P/Betrieb", jahre, mittel))


def hektar():
    null = ("0", "0")
    zufuhr = [("2700", "200")] + [null] * 11 + [("2700", "200"), ("67,5", "5"), ("", ""), ("1700", "12"),
                                                ("42,5", "0")]
    abgabe = [("1000", "188")] + [null] * 11 + [("1000", "188"), ("25,0", "5")]
    fehlt = ["", "", "0,0", "0,0", "0,0", "0,0", "175,0", "0,0", "0,0", "0,0"]
    jahr = ["2020", "40", "0,5", "67,5", "25,0", "42,5", "175,0", "5,0", "4,7", "0,3"]
    return ("Gut Ährenfeld", "", bilanzgitter(zufuhr, abgabe, ""),
            vergleichsgitter("GV/ha", "kg N/ha", "kg P/ha", [fehlt, fehlt, jahr], jahr[1:]))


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


assert pruefsumme(b"abc") == 1601891
assert pruefsumme(b" abc\r\n\t") == 1601891
assert pruefsumme(b"zzzzz") == -10534942

name, eu, bilanz, vergleich = {"betrieb": betrieb, "hektar": hektar}[sys.argv[1]]()
assert len(bilanz) == 20 and all(len(z) == 7 for z in bilanz)
assert len(vergleich) == 6 and all(len(z) == 12 for z in vergleich)
text = ("Stoffstrombilanz\t" + name + "\tDüngebilanzjahr\t2020\tEU-Nummer\t" + eu + "\r\n"
        "Stoffstrombilanz\r\n" + gitter(bilanz) + "\r\n" + "mehrjähriger Vergleich\r\n" + gitter(vergleich))
inhalt = text.encode("cp1252")
sys.stdout.buffer.write(inhalt + str(pruefsumme(inhalt)).rjust(10).encode("ascii"))
