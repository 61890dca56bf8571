/*
 * Builds the application, loads translations and program services, shows the main window on the
 * program directory and runs the event loop until the window closes.
 */
#include "foundation/controls/Anwendung.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/dialogs/ProgrammDienste.h"
#include "shell/MainUnit.h"
#include "shell/Uebersetzung.h"

#include <QApplication>

int main(int argc, char** argv)
{
    tv::Anwendung app(argc, argv);
    QtUebersetzungLaden(&app);
    ProgrammDiensteEinrichten();
    TMainForm hauptfenster(ProgrammVerzeichnis());
    hauptfenster.show();
    return app.exec();
}
