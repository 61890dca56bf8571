#pragma once

class QTranslator;
class QObject;

// Loads Qt's own German texts (print, page set-up and file dialogs, the
// standard buttons) from the system's Qt translations and installs them in
// the application. Returns the installed translator (owned by `eltern`), or
// nullptr when the translations are not installed; the dialogs then stay
// English and the program works on.
QTranslator* QtUebersetzungLaden(QObject* eltern);
