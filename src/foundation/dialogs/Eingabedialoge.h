#pragma once

// The run-time input dialogs of the common routines.

#include <QDate>
#include <QSize>
#include <QString>

class QDialog;
class QFontMetrics;
class QPushButton;
class QWidget;

// Returns a null date when not confirmed or when the text is no valid date
// (after the message; then *ungueltig is set).
QDate DatumEingabe(const QString& prompt, bool* ungueltig = nullptr);
QSize DurchschnittsZeichenbreite(const QFontMetrics& metrik);
// The layout the run-time input dialogs share, in units of the window's font:
// the prompt, the input five pixels below it (`eingabeBreite` × X / 4 wide),
// an "OK" button fifteen pixels below that which accepts the window, the
// window fixed in size and centred on the screen. Returns the button.
QPushButton* EingabedialogAnordnen(QDialog& fenster, const QString& prompt, QWidget& eingabe, int eingabeBreite);
// The year dialog "Jahreseingabe": the year typed, after the year edit's
// exit rules; 0 when it is not confirmed or confirmed empty.
int JahrEingabe(const QString& prompt);
