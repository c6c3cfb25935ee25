#include "formatdialogs/actions/QVUXCommandBasedAction.h"

QVUXCommandBasedAction::QVUXCommandBasedAction(QObject *parent)
    : QAction(parent)
{}

void QVUXCommandBasedAction::execute()
{
    emit error(tr("Internal Error: There is no implementation for execute()."));
}

void QVUXCommandBasedAction::unexecute()
{
    if (undoable())
        emit error(tr("Internal Error: There is no implementation for unexecute()."));
}
