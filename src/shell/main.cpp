#include "foundation/EigeneTools.h"
#include "foundation/Druckausgabe.h"
#include "shell/MainUnit.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TMainForm hauptfenster(ProgrammVerzeichnis());
    hauptfenster.show();
    return app.exec();
}
