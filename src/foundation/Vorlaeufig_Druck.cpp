// TEMPORARY: stand-ins for two message routines until their own unit is
// merged; delete this file then.
#include "foundation/Dialogdienst.h"
#include "foundation/EigeneTools.h"

bool FrageJaNein(const QString& text)
{
    return tv::dialogdienst().frageJaNein(text);
}

void HinweisOK(const QString& text)
{
    tv::dialogdienst().hinweisOK(text);
}
