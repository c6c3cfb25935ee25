#pragma once

#include "platform/commands/QVUXCommand.h"
#include "vuxplatform_export.h"

#include <QList>

/// Runs commands in sequence until one fails. Those that ran announce their outcomes, and then this
/// one finishes, once, with the status of the last.
class VUXPLATFORM_EXPORT QVUXMacroCommand : public QVUXCommand
{
    Q_OBJECT

public:
    QVUXMacroCommand();

    void setCommands(const QList<QVUXCommandPtr> &commands) { commands_ = commands; }

    QString name() const override;
    void notify() override;

protected:
    VUX_Status executeImp() override;

private:
    QList<QVUXCommandPtr> commands_;
    QList<QVUXCommandPtr> executed_;
};
