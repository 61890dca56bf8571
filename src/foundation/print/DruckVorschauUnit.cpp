/*
 * Shows one rendered page image in a modal dialog and ends it with the engine's result codes. The
 * dialog keeps the image in seite_, and the Seitenbild child holds a reference to that member and
 * scales it while painting, so SetzeSeite only has to replace seite_ and ask for a repaint.
 * BerechneSeitenLayout sizes the child for "Ganze Seite" or "Seitenbreite", and SeiteAnordnen
 * applies it again on a mode change, a resize and when the dialog is shown. The other buttons save
 * the image to a file or print the window itself.
 */
#include "foundation/print/DruckVorschauUnit.h"

#include "foundation/core/Dialogdienst.h"
#include "foundation/print/Druckausgabe.h"
#include "foundation/core/EigeneTools.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The page image, stretched into its rectangle with its proportions kept.
class Seitenbild : public QWidget {
public:
    // Keeps a reference to the form's seite_, so a new page assigned there is painted without
    // handing it to this widget again.
    explicit Seitenbild(const QImage& seite)
        : seite_(seite)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // An empty image (a preview page too large to allocate, or no page yet) leaves the widget
        // blank.
        if (seite_.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QSize ziel = seite_.size().scaled(size(), Qt::KeepAspectRatio);
        // Centred in the widget. Example: 1000x700 in 800x800 scales to 800x560 and starts 120
        // pixels down.
        const QRect r(QPoint((width() - ziel.width()) / 2, (height() - ziel.height()) / 2), ziel);
        p.drawImage(r, seite_);
    }

private:
    const QImage& seite_;
};

// lrint rounds halves to even in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int runde(double wert)
{
    return static_cast<int>(std::lrint(wert));
}

} // namespace

namespace tv {

SeitenLayout BerechneSeitenLayout(bool ganzeSeite, QSize flaeche, double verhaeltnis)
{
    const int b = flaeche.width();
    const int h = flaeche.height();
    // No usable ratio or area: the area's size, clamped at 0, with scrolling only in width mode.
    if (verhaeltnis <= 0.0 || b <= 0 || h <= 0)
        return {QSize(std::max(0, b), std::max(0, h)), !ganzeSeite};
    // Width mode: full width, height from the ratio. Example: width 800, ratio 0.707 gives
    // 800x566.
    if (!ganzeSeite)
        return {QSize(b, runde(b * verhaeltnis)), true};
    // Fitting by height is chosen when the height, less the 4-pixel margin, fits the width.
    // Example: area 1000x600, ratio 0.707: 596 <= 704, so the image is 853x600.
    if (h - 4 <= (b - 4) * verhaeltnis)
        return {QSize(runde(h / verhaeltnis) + 4, h), false};
    // Otherwise the width limits it. Example: area 500x800, ratio 1.414: 796 > 701, so 500x711.
    return {QSize(b, runde(b * verhaeltnis) + 4), false};
}

} // namespace tv

TVorschauForm::TVorschauForm(QWidget* eltern)
    : QDialog(eltern)
{
    setObjectName(QStringLiteral("VorschauForm"));
    setWindowTitle(QStringLiteral("Druckvorschau"));

    sbSeite_ = new QScrollArea(this);
    sbSeite_->setObjectName(QStringLiteral("sbSeite"));
    // Not resizable, so the size SeiteAnordnen gives the image stays; horizontal scrolling is off
    // because the image never gets wider than the viewport.
    sbSeite_->setWidgetResizable(false);
    sbSeite_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sbSeite_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // seite_ is already constructed here, so the child can take its reference.
    imgSeite_ = new Seitenbild(seite_);
    imgSeite_->setObjectName(QStringLiteral("imgSeite"));
    sbSeite_->setWidget(imgSeite_);

    rgAnzeigen_ = new QGroupBox(QStringLiteral("Anzeigen"), this);
    rgAnzeigen_->setObjectName(QStringLiteral("rgAnzeigen"));
    rbGanzeSeite_ = new QRadioButton(QStringLiteral("Ganze Seite"), rgAnzeigen_);
    rbGanzeSeite_->setObjectName(QStringLiteral("rbGanzeSeite"));
    rbSeitenbreite_ = new QRadioButton(QStringLiteral("Seitenbreite"), rgAnzeigen_);
    rbSeitenbreite_->setObjectName(QStringLiteral("rbSeitenbreite"));
    rbGanzeSeite_->setChecked(true);
    auto* anzeigen = new QVBoxLayout(rgAnzeigen_);
    anzeigen->addWidget(rbGanzeSeite_);
    anzeigen->addWidget(rbSeitenbreite_);

    // autoDefault off on every button, so only OK, made the default below, answers Enter.
    auto knopf = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    btnSpeichern_ = knopf("btnSpeichern", QStringLiteral("Speichern"));
    btnOK_ = knopf("btnOK", QStringLiteral("OK"));
    btnAbbrechen_ = knopf("btnAbbrechen", QStringLiteral("Abbrechen"));
    btnBildschirmdruck_ = knopf("btnBildschirmdruck", QStringLiteral("Bildschirmdruck"));
    btnVoriger_ = knopf("btnVoriger", QStringLiteral("Voriger   "));
    btnNaechster_ = knopf("btnNaechster", QStringLiteral("Nächster"));
    btnOK_->setDefault(true);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(rgAnzeigen_);
    for (QPushButton* b : {btnSpeichern_, btnOK_, btnAbbrechen_, btnBildschirmdruck_, btnVoriger_, btnNaechster_})
        rechts->addWidget(b);
    rechts->addStretch(1);

    auto* haupt = new QHBoxLayout(this);
    haupt->addWidget(sbSeite_, 1);
    haupt->addLayout(rechts);

    // The two radio buttons share one group, so either click toggles rbGanzeSeite_ and this one
    // connection covers both modes.
    connect(rbGanzeSeite_, &QRadioButton::toggled, this, [this] { SeiteAnordnen(); });
    // Each button ends the modal run with its code, which becomes the result of VorschauZeigen.
    connect(btnOK_, &QPushButton::clicked, this, [this] { done(TDruckausgabe::VorschauOK); });
    connect(btnAbbrechen_, &QPushButton::clicked, this, [this] { done(TDruckausgabe::VorschauAbbrechen); });
    connect(btnVoriger_, &QPushButton::clicked, this, [this] { done(TDruckausgabe::VorschauVoriger); });
    connect(btnNaechster_, &QPushButton::clicked, this, [this] { done(TDruckausgabe::VorschauNaechster); });
    connect(btnSpeichern_, &QPushButton::clicked, this, [this] { speichern(); });
    // The button is handed over so that it is hidden in the captured window image.
    connect(btnBildschirmdruck_, &QPushButton::clicked, this,
            [this] { tv::Bildschirmdruck(*this, btnBildschirmdruck_); });

    resize(1024, 768);
    // Opens maximised; 1024x768 is the size when the window is restored.
    setWindowState(Qt::WindowMaximized);
}

void TVorschauForm::SetzeSeite(const QImage& seite, double verhaeltnis)
{
    seite_ = seite;
    verhaeltnis_ = verhaeltnis;
    // Laid out again before the repaint because the new page may have another ratio.
    SeiteAnordnen();
    imgSeite_->update();
}

bool TVorschauForm::GanzeSeite() const
{
    return rbGanzeSeite_->isChecked();
}

void TVorschauForm::SeiteAnordnen()
{
    const bool ganz = GanzeSeite();
    // Set before measuring, since the viewport size depends on the scroll bar policy.
    sbSeite_->setVerticalScrollBarPolicy(ganz ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    // Already without the scroll bar when it is always on.
    const QSize flaeche = sbSeite_->maximumViewportSize();
    // Only the size is used; the scroll bar policy already follows the mode.
    imgSeite_->resize(tv::BerechneSeitenLayout(ganz, flaeche, verhaeltnis_).bild);
}

void TVorschauForm::reject()
{
    // Closing the window any other way than by its buttons.
    done(TDruckausgabe::VorschauGeschlossen);
}

void TVorschauForm::keyPressEvent(QKeyEvent* e)
{
    // Escape without modifiers counts as Abbrechen, not as a closed window, so it ends the
    // preview.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        btnAbbrechen_->click();
        return;
    }
    // Other keys go to QDialog, where Enter triggers the default OK button.
    QDialog::keyPressEvent(e);
}

void TVorschauForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // After the base call, so the layout is taken from the new window size.
    SeiteAnordnen();
}

void TVorschauForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // On showing, the viewport has its real size for the first time.
    SeiteAnordnen();
}

void TVorschauForm::speichern()
{
    QString pfad = tv::dialogdienst().dateiSpeichern(this, QStringLiteral("Speichern unter"), QString(), QString(),
                                                     QStringLiteral("JPEG-Grafikdatei (*.jpg)"));
    // An empty path means the dialog was cancelled.
    if (pfad.isEmpty())
        return;
    // Without a suffix the file is saved as .jpg under the completed name.
    if (QFileInfo(pfad).suffix().isEmpty()) {
        pfad += QStringLiteral(".jpg");
        // The dialog asked about the name as typed, not about the completed one.
        if (QFileInfo::exists(pfad)
            && !FrageJaNein(QFileInfo(pfad).fileName()
                            + QStringLiteral(" ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?")))
            return;
    }
    // JPEG unless the name asks for another format Qt can write.
    QByteArray format = QFileInfo(pfad).suffix().toLower().toLatin1();
    // A suffix Qt cannot write keeps the name but writes JPEG. Example: "seite.png" is written as
    // PNG if that format is available, "seite.txt" as JPEG.
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "jpg";
    QImageWriter schreiber(pfad, format);
    // The meaning of the quality value depends on the format written.
    schreiber.setQuality(90);
    // On failure only a message is shown; the window stays open.
    if (!schreiber.write(seite_))
        HinweisOK(QStringLiteral("Die Datei \"") + pfad + QStringLiteral("\" konnte nicht gespeichert werden."));
}
