#include "shell/GrussUnit.h"

#include "foundation/controls/Farben.h"
#include "foundation/core/Kontakt.h"
#include "foundation/controls/Fensterlage.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A simple emblem in place of a picture file: a field with furrows and a leaf.
QPixmap Sinnbild(int breite, int hoehe)
{
    QPixmap bild(breite, hoehe);
    bild.fill(QColor(246, 250, 240));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 50), 3));
    for (int i = 0; i < 6; ++i)
        p.drawLine(20 + i * 30, hoehe - 10, breite / 2 - 40 + i * 16, hoehe / 2);
    p.setBrush(QColor(80, 160, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(breite * 0.72, hoehe * 0.45), 46, 24);
    p.setPen(QColor(40, 90, 30));
    p.setFont(FensterSchrift(20, true));
    p.drawText(QRect(0, 4, breite, 40), Qt::AlignCenter, QStringLiteral("Terravimeter"));
    return bild;
}

} // namespace

TGrussForm::TGrussForm(QWidget* eltern)
    : QDialog(eltern)
{
    setObjectName(QStringLiteral("GrussForm"));
    setWindowTitle(QStringLiteral("Terravimeter"));
    // No title-bar buttons: window managers that keep the close button of
    // every framed window whatever the hints say (openbox draws minimise,
    // maximise and close on a dialog asking for a bare title bar) leave a
    // window alone only when it has no frame at all. So the window manager
    // draws nothing, and the window draws its dialog border itself.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(FensterSchrift());

    // A dark outline round a raised edge: the window stands apart from the
    // light window behind it.
    QPalette innen = palette();
    innen.setColor(QPalette::Window, innen.color(QPalette::Window));
    QPalette umriss = palette();
    umriss.setColor(QPalette::Window, QColor(96, 96, 96));
    setPalette(umriss);
    setAutoFillBackground(true);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(1, 1, 1, 1);
    auto* rahmen = new QFrame(this);
    rahmen->setObjectName(QStringLiteral("Rahmen"));
    rahmen->setPalette(innen);
    rahmen->setAutoFillBackground(true);
    rahmen->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rahmen->setLineWidth(2);
    aussen->addWidget(rahmen);
    auto* layout = new QVBoxLayout(rahmen);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* ImageOHP = new QLabel(rahmen);
    ImageOHP->setObjectName(QStringLiteral("ImageOHP"));
    ImageOHP->setPixmap(Sinnbild(420, 150));
    ImageOHP->setAlignment(Qt::AlignCenter);
    layout->addWidget(ImageOHP);

    auto* panel = new QFrame(rahmen);
    PanelFaerben(panel);
    auto* pl = new QVBoxLayout(panel);
    auto* institution = new QLabel(KontaktDaten().institution, panel);
    institution->setFont(FensterSchrift(10, true));
    institution->setAlignment(Qt::AlignCenter);
    auto* zeile1 = new QLabel(QStringLiteral("Programm zur Berechnung von Nährstoffbilanzen nach DüV"), panel);
    auto* zeile2 = new QLabel(QStringLiteral("sowie zur Berechnung von Stoffstrombilanzen nach StoffBilV"), panel);
    for (QLabel* l : {zeile1, zeile2}) {
        l->setFont(FensterSchrift(10));
        l->setAlignment(Qt::AlignCenter);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    pl->addWidget(institution);
    pl->addWidget(zeile1);
    pl->addWidget(zeile2);
    pl->addWidget(ok, 0, Qt::AlignCenter);
    layout->addWidget(panel);
    // A dialog border: the user can neither resize it nor make it an icon.
    aussen->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    Fensterlage::Zentrieren(this);
}
