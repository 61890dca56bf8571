#pragma once

#include <QDialog>

class QProgressBar;
namespace tv {
class DbConnection;
}

// Progress window of the template-farm copy. It cannot be used: it appears,
// fills its bar while the eight copies run, and disappears.
class TWarteForm : public QDialog {
    Q_OBJECT
public:
    TWarteForm(tv::DbConnection& con, qlonglong betrieb, QWidget* eltern = nullptr);

    // Shows the window while the copy runs. Throws tv::DbError when the copy
    // fails; nothing of it stays then.
    void ausfuehren();
    void VorlageDatenKopieren();

    QProgressBar* pBar;

private:
    tv::DbConnection& con_;
    qlonglong betrieb_;
};
