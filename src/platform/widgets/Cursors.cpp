/*
 * Application-wide override cursors stack up in Qt, so each one set here needs its own restore,
 * which QVUXSetCursor's destructor supplies.
 */
#include "platform/widgets/Cursors.h"

#include <QCursor>
#include <QGuiApplication>

void QVUXSetCursorToWait()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QVUXRestoreCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

QVUXSetCursor::QVUXSetCursor(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(shape);
}

QVUXSetCursor::~QVUXSetCursor()
{
    QVUXRestoreCursor();
}
