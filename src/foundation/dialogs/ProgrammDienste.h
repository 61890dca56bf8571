#pragma once

// Installs what a program with windows needs before its first window: the Qt
// dialog service as the default, and the calculator and date-picker hooks
// through which the input controls reach those dialogs.
void ProgrammDiensteEinrichten();
