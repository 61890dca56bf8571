#pragma once

#include "foundation/data/Datenmenge.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// Dataset with a base command text (its SQL without ordering) and a sort
// field that re-queries the rows ordered by it.
class TADODataSetMod : public tv::DbDataSet {
    Q_OBJECT
public:
    using tv::DbDataSet::DbDataSet;

    QString CommandTextBasis() const { return commandTextBasis_; }
    // Keeps the text up to the first " order by " (case-sensitive, one blank
    // on each side), or the whole text.
    void setCommandTextBasis(const QString& sql);

    tv::DbField* SortField() const { return findField(sortFeld_); }
    QString SortFieldName() const { return sortFeld_; }
    void setSortField(tv::DbField* feld);

private:
    QString commandTextBasis_;
    QString sortFeld_;
};

class TADOCommandMod : public tv::DbCommand {
public:
    using tv::DbCommand::DbCommand;
};

// Posts a pending edit (a failure shows "Speichern fehlgeschlagen" and the
// edit is cancelled), then replaces the text and opens the dataset.
void SetzeSQL(TADODataSetMod& ds, const QString& sql);
void SpeichernWennBearbeitet(TADODataSetMod& ds);
// Sets a named parameter's type and value; an unknown name throws tv::DbError.
void SetzeParameter(tv::DbDataSet& ds, const QString& name, tv::FeldTyp typ, const QVariant& wert);
// Executes one statement; an error is shown with HinweisOK and swallowed.
// False when the statement failed (a blank text counts as run), for a caller
// that has to undo what went with it.
bool SQLAusfuehren(tv::DbConnection& c, const QString& sql);
// The same with values bound to the text's named parameters (":ID" is
// bound from the entry "ID"); entries the text does not name are ignored.
bool SQLAusfuehren(tv::DbConnection& c, const QString& sql, const QVariantMap& parameter);
// Executes the statements as one whole, in one transaction (a savepoint of
// one the caller holds): the first that fails ends the run, nothing of the
// run stays, and its tv::DbError goes on to the caller, who tells the user
// once. For work that is wrong in part: a transfer that deleted the old rows
// but could not copy the new ones, a farm with half its master data.
// `nachJeder` runs after each statement (a progress bar).
void SQLGanzAusfuehren(tv::DbConnection& c, const QStringList& sql, const std::function<void()>& nachJeder = {});
