#pragma once

#include "foundation/controls/IntEdit.h"

#include <QString>

// Year edit: on exit a two-digit year becomes a four-digit one (0 to 30 give
// 2000 to 2030, 31 to 99 give 1931 to 1999); -1 and 100 or more stay.
class TJahrEdit : public TIntEdit {
    Q_OBJECT
public:
    using TIntEdit::TIntEdit;

protected:
    void DoExit() override;
};
