#pragma once

#include <QDialog>

class QLabel;

// Info window: version, date, program directory, contact and liability text.
class THinweisForm : public QDialog {
    Q_OBJECT
public:
    explicit THinweisForm(QWidget* eltern = nullptr);

    QLabel* lblInfoVersion;
    QLabel* lblInfoStand;
    QLabel* LabelArbeitsverzeichnis;
    QLabel* LabelAnsprechpartner_Name;
    QLabel* LabelAnsprechpartner_Telefon;
    QLabel* LabelAnsprechpartner_Email;
    QLabel* ImageLogo; // the logo file of the report cover sheets, when present

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void KontaktSetzen();
    void LogoSetzen();
};

// The four lines of the liability disclaimer, shared with the consent window.
QStringList HaftungsausschlussZeilen();
