/*
 * Tests that a live SkriptDialoge takes the place of the global tv::dialogdienst(). It answers
 * yes/no questions from its queue in order and records the texts of questions and hints. It also
 * passes modal dialogs to its hook instead of showing them. When it is destroyed, the previous
 * service is back.
 */
#include "foundation/core/Dialogdienst.h"
#include "support/SkriptDialoge.h"

#include <QDialog>
#include <gtest/gtest.h>

TEST(Dialogdienst, ScriptAnswersQuestionsInOrderAndRecordsTexts)
{
    SkriptDialoge skript;
    // frage returns the script, so answers chain; they are used in queue order, so the second
    // question gets false whatever its text.
    skript.frage(true, QStringLiteral("Erste?")).frage(false);
    EXPECT_TRUE(tv::dialogdienst().frageJaNein(QStringLiteral("Erste?")));
    EXPECT_FALSE(tv::dialogdienst().frageJaNein(QStringLiteral("Zweite?")));
    tv::dialogdienst().hinweisOK(QStringLiteral("Hinweis"));
    EXPECT_EQ(skript.fragen, (QStringList{QStringLiteral("Erste?"), QStringLiteral("Zweite?")}));
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Hinweis")});
}

TEST(Dialogdienst, ModalWindowIsHandledByScriptNotShown)
{
    SkriptDialoge skript;
    QDialog d;
    d.setObjectName(QStringLiteral("TestFenster"));
    skript.modal([](QDialog& dlg) {
        EXPECT_EQ(dlg.objectName(), QStringLiteral("TestFenster"));
        return int(QDialog::Accepted);
    });
    // zeigeModal returns the hook's value, and the dialog's object name is recorded.
    EXPECT_EQ(tv::dialogdienst().zeigeModal(d), int(QDialog::Accepted));
    EXPECT_EQ(skript.modaleFenster, QStringList{QStringLiteral("TestFenster")});
}

TEST(Dialogdienst, ServiceIsRestoredWhenScriptEnds)
{
    tv::Dialogdienst* vorher = &tv::dialogdienst();
    {
        SkriptDialoge skript;
        // Identity is compared by address: the script object itself is the service while it lives.
        EXPECT_EQ(&tv::dialogdienst(), &skript);
    }
    EXPECT_EQ(&tv::dialogdienst(), vorher);
}
