/*
 * Implements the dataset's re-sort by a field and the helpers that replace a dataset's SQL, post
 * pending edits, bind named parameters and run statements. setCommandTextBasis keeps the SQL
 * without its ordering, and setSortField appends a fresh "order by" to that base and reopens the
 * rows. SetzeSQL sets the command text and the base together, so a later sort starts from the new
 * text. SQLAusfuehren shows an error to the user and returns false. SQLGanzAusfuehren lets the
 * error leave its transaction guard, which rolls the run back.
 */
#include "foundation/data/ADOModDataSet.h"

#include "foundation/core/EigeneTools.h"

void TADODataSetMod::setCommandTextBasis(const QString& sql)
{
    // Example: "select * from T order by Name" keeps "select * from T"; "ORDER BY" in capitals is
    // not found and stays in the base.
    const qsizetype pos = sql.indexOf(QStringLiteral(" order by "));
    commandTextBasis_ = pos >= 0 ? sql.left(pos) : sql;
}

void TADODataSetMod::setSortField(tv::DbField* feld)
{
    // The name is stored even when no re-query follows, so SortFieldName reports it; a null field
    // clears it.
    sortFeld_ = feld ? feld->fieldName() : QString();
    // Without a base text, or for a calculated field that has no column to order by, only the name
    // changes and the rows stay as they are.
    if (commandTextBasis_.trimmed().isEmpty() || !feld || feld->isCalculated())
        return;
    // Text sorts German: the file's columns carry no collation.
    const bool text = feld->dataType() == tv::FeldTyp::String || feld->dataType() == tv::FeldTyp::Memo;
    const QString name = text ? sortFeld_ + QStringLiteral(" collate DEUTSCH") : sortFeld_;
    // A failing post throws here, before the dataset is closed, so the edit and the old rows stay.
    if (isEditing())
        post();
    close();
    setCommandText(commandTextBasis_ + QStringLiteral(" order by ") + name);
    open();
}

void SetzeSQL(TADODataSetMod& ds, const QString& sql)
{
    // Either way the dataset has left editing before it is closed: an abort cancels quietly, a
    // database error shows a message first.
    if (ds.isEditing()) {
        try {
            ds.post();
        } catch (const tv::DbAbort&) {
            ds.cancel();
        } catch (const tv::DbError&) {
            // Losing the user's edit silently would be worse than the message.
            HinweisOK(QStringLiteral("Speichern fehlgeschlagen"));
            ds.cancel();
        }
    }
    ds.close();
    ds.setCommandText(sql);
    // The base comes from the same text, so a later sort replaces its ordering instead of adding a
    // second one.
    ds.setCommandTextBasis(sql);
    ds.open();
}

void SpeichernWennBearbeitet(TADODataSetMod& ds)
{
    if (ds.isEditing())
        ds.post();
}

void SetzeParameter(tv::DbDataSet& ds, const QString& name, tv::FeldTyp typ, const QVariant& wert)
{
    tv::DbParameter& p = ds.parameters().parameter(name);
    p.typ = typ;
    // The value is bound as the given type, as the original's parameter did.
    switch (wert.isNull() ? tv::FeldTyp::Unbekannt : typ) {
    case tv::FeldTyp::Integer:
        p.wert = QVariant(wert.toLongLong());
        break;
    case tv::FeldTyp::Float:
        p.wert = QVariant(wert.toDouble());
        break;
    case tv::FeldTyp::Boolean:
        p.wert = QVariant(wert.toBool());
        break;
    case tv::FeldTyp::String:
    case tv::FeldTyp::Memo:
        p.wert = QVariant(wert.toString());
        break;
    default:
        p.wert = wert;
        break;
    }
}

bool SQLAusfuehren(tv::DbConnection& c, const QString& sql)
{
    return SQLAusfuehren(c, sql, {});
}

bool SQLAusfuehren(tv::DbConnection& c, const QString& sql, const QVariantMap& parameter)
{
    if (sql.trimmed().isEmpty())
        return true;
    // setCommandText builds the parameter list from the text, so finde only finds names the text
    // uses.
    TADOCommandMod befehl(&c);
    befehl.setCommandText(sql);
    for (auto it = parameter.begin(); it != parameter.end(); ++it)
        if (tv::DbParameter* p = befehl.parameters().finde(it.key()))
            p->wert = it.value();
    try {
        befehl.execute();
        return true;
    } catch (const tv::DbError& e) {
        HinweisOK(e.text());
        return false;
    }
}

void SQLGanzAusfuehren(tv::DbConnection& c, const QStringList& sql, const std::function<void()>& nachJeder)
{
    // If a statement or `nachJeder` throws, bestaetigen is never reached and the guard's
    // destructor rolls the run back.
    tv::DbTransaktion t(c);
    for (const QString& s : sql) {
        c.ausfuehren(s);
        if (nachJeder)
            nachJeder();
    }
    t.bestaetigen();
}
