#pragma once

#include "vuxprompter_export.h"

#include <QAction>

/// A menu action whose trigger runs execute(). The ready-made ones are in MenuActions.h.
class VUXPROMPTER_EXPORT QVUXCommandBasedAction : public QAction
{
    Q_OBJECT

public:
    explicit QVUXCommandBasedAction(QObject *parent);

    virtual bool undoable() const = 0;

public slots:
    /// The base version only reports an error.
    virtual void execute() = 0;
    /// The base version reports an error if the action claims to be undoable.
    virtual void unexecute();

signals:
    void error(const QString &message);
};
