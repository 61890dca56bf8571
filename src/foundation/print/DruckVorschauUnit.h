#pragma once

#include <QDialog>
#include <QImage>
#include <QSize>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace tv {

// Size of the page image in the page area and whether it scrolls.
struct SeitenLayout {
    QSize bild;
    bool rollbalken = false;
};

// "Ganze Seite" fits the whole page into the area without scrolling: the
// image keeps the area's full height (or width) and the other side follows
// the page's proportions plus 4 pixels; "Seitenbreite" gives the page the
// full width and scrolls vertically. `verhaeltnis` is page height / width.
SeitenLayout BerechneSeitenLayout(bool ganzeSeite, QSize flaeche, double verhaeltnis);

} // namespace tv

// The preview window of one page: the page image and the buttons that end the
// window with the engine's result codes (TDruckausgabe::VorschauOK ...).
class TVorschauForm : public QDialog {
    Q_OBJECT
public:
    explicit TVorschauForm(QWidget* eltern = nullptr);

    // The page shown; `verhaeltnis` is the paper's height / width.
    void SetzeSeite(const QImage& seite, double verhaeltnis);
    const QImage& Seite() const { return seite_; }
    bool GanzeSeite() const;
    // Lays the page out for the selected display mode and the window size.
    void SeiteAnordnen();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void speichern();

    QImage seite_;
    double verhaeltnis_ = 0.0;
    QScrollArea* sbSeite_;
    QWidget* imgSeite_;
    QGroupBox* rgAnzeigen_;
    QRadioButton* rbGanzeSeite_;
    QRadioButton* rbSeitenbreite_;
    QPushButton* btnSpeichern_;
    QPushButton* btnOK_;
    QPushButton* btnAbbrechen_;
    QPushButton* btnBildschirmdruck_;
    QPushButton* btnVoriger_;
    QPushButton* btnNaechster_;
};
