/*
 * Builds the info window and provides the disclaimer lines that the consent window also shows. The
 * constructor lays out fixed texts and empty labels on one coloured panel. Each time the window is
 * shown, showEvent calls FormShow, which fills the version, date, program directory and contact
 * labels and reloads the logo. The logo is read from the cover sheets' file and shrunk into a 320
 * by 110 box when it is larger.
 */
#include "shell/HinweisUnit.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/controls/Farben.h"
#include "foundation/core/Kontakt.h"
#include "foundation/controls/Fensterlage.h"
#include "foundation/print/Berichtsabschnitt.h"
#include "foundation/print/Bilddatei.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// Room of the logo: a larger picture is shown smaller, keeping its shape.
constexpr int kLogoBreite = 320;
// Both limits apply together: a 640 by 110 picture becomes 320 by 55, and a 300 by 100 one stays
// as it is.
constexpr int kLogoHoehe = 110;
} // namespace

// A new list on every call, one entry per label, in the order shown.
QStringList HaftungsausschlussZeilen()
{
    return {QStringLiteral("Diese Software wurde mit aller Sorgfalt erstellt. "),
            QStringLiteral("Systembedingt kann aber jede Software Fehler enthalten."),
            QStringLiteral("Eine Haftung für die Folgen der Anwendung kann daher nicht übernommen werden."),
            QStringLiteral("Die Benutzung und darauf basierende Entscheidungen geschehen auf eigenes Risiko.")};
}

THinweisForm::THinweisForm(QWidget* eltern)
    : QDialog(eltern)
{
    setObjectName(QStringLiteral("HinweisForm"));
    setWindowTitle(QStringLiteral("HinweisForm"));
    setFont(FensterSchrift());

    // No margin here, so the coloured panel fills the window; the space round the texts comes from
    // the panel's own 40/30 margins.
    auto* rand = new QVBoxLayout(this);
    rand->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    PanelFaerben(panel);
    rand->addWidget(panel);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(40, 30, 40, 30);
    // Adds a word-wrapped label with the given size and weight to the panel's column and returns
    // it, so the labels filled later can be kept.
    auto label = [&](const QString& text, int punkte = 10, bool fett = false) {
        auto* lbl = new QLabel(text, panel);
        lbl->setFont(FensterSchrift(punkte, fett));
        lbl->setWordWrap(true);
        l->addWidget(lbl);
        return lbl;
    };
    label(QStringLiteral("Terravimeter – Nährstoffvergleich nach DüV und Stoffstrombilanz nach StoffBilV"), 16, true);
    lblInfoVersion = label(QString(), 10, true);
    lblInfoVersion->setObjectName(QStringLiteral("lblInfoVersion"));
    lblInfoStand = label(QString());
    lblInfoStand->setObjectName(QStringLiteral("lblInfoStand"));
    l->addSpacing(16);
    label(QStringLiteral("Entwickelt im Auftrag des"), 10);
    label(KontaktDaten().institution, 11, true);
    label(KontaktDaten().anschrift);
    l->addSpacing(16);
    label(QStringLiteral("Ansprechpartner"), 10, true);
    LabelAnsprechpartner_Name = label(QString());
    LabelAnsprechpartner_Name->setObjectName(QStringLiteral("LabelAnsprechpartner_Name"));
    LabelAnsprechpartner_Telefon = label(QString());
    LabelAnsprechpartner_Telefon->setObjectName(QStringLiteral("LabelAnsprechpartner_Telefon"));
    LabelAnsprechpartner_Email = label(QString());
    LabelAnsprechpartner_Email->setObjectName(QStringLiteral("LabelAnsprechpartner_Email"));
    l->addSpacing(16);
    label(QStringLiteral("aktuelles Arbeitsverzeichnis"), 10, true);
    LabelArbeitsverzeichnis = label(QString());
    LabelArbeitsverzeichnis->setObjectName(QStringLiteral("LabelArbeitsverzeichnis"));
    l->addSpacing(16);
    ImageLogo = new QLabel(panel);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    // Hidden until LogoSetzen finds a readable picture, so an absent logo takes no room in the
    // column.
    ImageLogo->hide();
    l->addWidget(ImageLogo, 0, Qt::AlignLeft);
    // Pushes the disclaimer to the bottom when the panel is taller than its contents.
    l->addStretch(1);
    label(QStringLiteral("Haftungsausschluss"), 10, true);
    for (const QString& z : HaftungsausschlussZeilen())
        label(z);
    // Centred on the screen; on a small screen only as large as fits, the
    // texts scrolling.
    Fensterlage::Rollbar(panel);
    Fensterlage::Einpassen(this, QSize(1008, 730));
}

void THinweisForm::showEvent(QShowEvent* e)
{
    // Base class first; the labels are filled on every showing, not only the first, so a changed
    // logo file shows up the next time.
    QDialog::showEvent(e);
    FormShow();
}

void THinweisForm::FormShow()
{
    lblInfoStand->setText(QStringLiteral("Stand: Februar 2019"));
    lblInfoVersion->setText(QStringLiteral("Terravimeter Version 1.3 Datenbankversion 1"));
    LabelArbeitsverzeichnis->setText(ProgrammVerzeichnis());
    KontaktSetzen();
    LogoSetzen();
}

void THinweisForm::LogoSetzen()
{
    // The file the cover sheets print, read where and as they read it; a
    // missing file, or one that cannot be read whole, leaves the place empty,
    // as on paper.
    const QImage bild = tv::BildLesen(tv::LogoDatei());
    if (bild.isNull()) {
        // Clearing drops a picture from an earlier showing whose file is gone now.
        ImageLogo->clear();
        ImageLogo->hide();
        return;
    }
    // Either side over its limit scales the whole picture: 400 by 80 exceeds the width and becomes
    // 320 by 64; smaller pictures are never enlarged.
    const bool zuGross = bild.width() > kLogoBreite || bild.height() > kLogoHoehe;
    ImageLogo->setPixmap(QPixmap::fromImage(
        zuGross ? bild.scaled(kLogoBreite, kLogoHoehe, Qt::KeepAspectRatio, Qt::SmoothTransformation) : bild));
    ImageLogo->show();
}

void THinweisForm::KontaktSetzen()
{
    LabelAnsprechpartner_Name->setText(KontaktDaten().ansprechpartner);
    LabelAnsprechpartner_Telefon->setText(KontaktDaten().telefon);
    LabelAnsprechpartner_Email->setText(KontaktDaten().email);
}
