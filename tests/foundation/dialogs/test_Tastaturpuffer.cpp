/*
 * Tests that TastaturpufferLeeren drops key events that are already posted but not yet delivered.
 * Other posted events must stay in the queue, and keys posted afterwards must be delivered as
 * usual. Keys and a User event are queued in a mixed order, the buffer is flushed, the queue is
 * processed, and both the field text and the delivery count are checked.
 */
#include "foundation/core/EigeneTools.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------
// Keyboard flush

class Empfaenger : public QObject {
public:
    // Counts the User events delivered, to show that the flush leaves non-key events in the queue.
    int erhalten = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++erhalten;
            // Returning true marks the event handled, so it is counted once and not passed on.
            return true;
        }
        return QObject::event(e);
    }
};

void tastePosten(QWidget* ziel, Qt::Key taste, const QString& text)
{
    // Press and release are posted as a pair; the posted events are owned by the event queue once
    // posted.
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyPress, taste, Qt::NoModifier, text));
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyRelease, taste, Qt::NoModifier, text));
}

TEST(TastaturpufferLeeren, VerwirftWartendeTastenUndNurDiese)
{
    QLineEdit eingabe;
    eingabe.show();
    Empfaenger empfaenger;
    tastePosten(&eingabe, Qt::Key_X, QStringLiteral("x"));
    QCoreApplication::postEvent(&empfaenger, new QEvent(QEvent::User));
    tastePosten(&eingabe, Qt::Key_Y, QStringLiteral("y"));

    // Both x and y are pending here, with the User event between them, so the flush must remove
    // keys on either side of it.
    TastaturpufferLeeren();
    QCoreApplication::processEvents();
    EXPECT_EQ(eingabe.text(), QString());
    // The User event posted between the keys still arrives exactly once.
    EXPECT_EQ(empfaenger.erhalten, 1);

    // Afterwards keys arrive again.
    tastePosten(&eingabe, Qt::Key_Z, QStringLiteral("z"));
    QCoreApplication::processEvents();
    // Only z, posted after the flush, reaches the field.
    EXPECT_EQ(eingabe.text(), QStringLiteral("z"));
}

} // namespace
