#pragma once

#include "platform/widgets/actions/QVUXAction.h"

/// An action that does its work itself, in onTriggered().
class VUXPLATFORM_EXPORT QVUXAbstractTriggeredAction : public QVUXAction
{
    Q_OBJECT

public:
    QVUXAbstractTriggeredAction(const QString &text, const QString &name, QObject *parent);

public slots:
    virtual void onTriggered() = 0;
};
