// Temporary definitions until the common routines land.
#include "foundation/Dialogdienst.h"
#include "foundation/EigeneTools.h"
// These message routines pass straight to the dialog service.
bool FrageJaNein(const QString& t) { return tv::dialogdienst().frageJaNein(t); }
void HinweisOK(const QString& t) { tv::dialogdienst().hinweisOK(t); }
void Piepton() { tv::dialogdienst().piepton(); }
// Each connection string is the given name or directory unchanged, and the password is not used.
QString ConnStrAccess(const QString& n) { return n; }
QString ConnStrAccessPasswort(const QString& n, const QString&) { return n; }
QString ConnStrDBase(const QString& n) { return n; }
