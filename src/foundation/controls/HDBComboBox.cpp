/*
 * A pick list over two parallel lists: item i stands for the stored code werte_[i] and shows
 * anzeige_[i], or the code itself when there are fewer labels. FeldAnzeigen maps the field's text
 * to an index; Gewaehlt writes the picked code. DoEnter records the index and text of entry, which
 * Esc and the change tracking compare against.
 */
#include "foundation/controls/HDBComboBox.h"

#include "foundation/data/Datenmenge.h"

THDBComboBox::THDBComboBox(QWidget* eltern)
    : tv::DatenKombi(eltern)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { aenderungVerfolgen(); });
    connect(&verhalten(), &tv::Eingabeverhalten::eingetreten, this, &THDBComboBox::betreten);
    connect(&verhalten(), &tv::Eingabeverhalten::ausgetreten, this, &THDBComboBox::verlassen);
}

void THDBComboBox::setItems(const QStringList& werte)
{
    werte_ = werte;
    listeAufbauen();
}

void THDBComboBox::setAnzeigeListe(const QStringList& zeilen)
{
    anzeige_ = zeilen;
    listeAufbauen();
}

void THDBComboBox::listeAufbauen()
{
    laedt_ = true;
    clear();
    for (qsizetype i = 0; i < werte_.size(); ++i)
        addItem(i < anzeige_.size() ? anzeige_.at(i) : werte_.at(i));
    laedt_ = false;
    FeldAnzeigen();
}

void THDBComboBox::FeldAnzeigen()
{
    const tv::DbField* f = Field();
    laedt_ = true;
    // A code that is not in werte_, like a null field, gives -1: nothing is selected.
    setCurrentIndex(f && !f->isNull() ? int(werte_.indexOf(f->asString())) : -1);
    laedt_ = false;
    Faerben();
}

void THDBComboBox::aenderungVerfolgen()
{
    verhalten().aenderung(currentText() != eintrittsText_ || currentIndex() != eintrittsIndex_);
    Faerben();
}

void THDBComboBox::Gewaehlt(int index)
{
    // A bad index, a field that may not change, or a failed write only shows the field again;
    // OnClick follows only a successful write.
    if (index < 0 || index >= werte_.size() || !AenderungErlaubt() || !bindung().schreibenText(werte_.at(index))) {
        FeldAnzeigen();
        return;
    }
    emit OnClick();
}

void THDBComboBox::EscNehmen()
{
    if (!WertGeaendert())
        return;
    // Esc writes the code of entry back, or null when no item was selected at entry.
    const bool ok = eintrittsIndex_ >= 0 && eintrittsIndex_ < werte_.size()
                        ? bindung().schreibenText(werte_.at(eintrittsIndex_))
                        : bindung().schreiben(QVariant());
    if (!ok)
        FeldAnzeigen();
}

bool THDBComboBox::WertGeaendert() const
{
    return currentIndex() != eintrittsIndex_;
}

void THDBComboBox::DoEnter()
{
    verhalten().hinweisEintritt();
    eintrittsText_ = currentText();
    eintrittsIndex_ = currentIndex();
    ZeilenBegrenzen(count());
    EintrittBearbeiten();
}

void THDBComboBox::DoExit()
{
    hidePopup();
    verhalten().hinweisAustritt();
    eintrittsText_.clear();
    ZeilenZurueck();
    Faerben();
}
