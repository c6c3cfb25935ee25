#pragma once

#include "vuxplatform_export.h"

#include <QAction>

/// An action that a host can ask to bring itself up to date, say before its menu shows.
class VUXPLATFORM_EXPORT IVUXUpdatableAction
{
public:
    virtual ~IVUXUpdatableAction() = default;

    virtual void updateState() = 0;
};

/// An action with a name, by which a host can store the layout of its menus and tool bars.
class VUXPLATFORM_EXPORT QVUXAction : public QAction, public IVUXUpdatableAction
{
    Q_OBJECT

public:
    QVUXAction(const QString &text, const QString &name, QObject *parent);

    /// The text beside the icon in a tool bar.
    virtual QString toolbarText() const;
    /// An action whose state never changes has nothing to do here.
    void updateState() override {}

protected:
    /// Sets both the status tip and the tool tip.
    void setTips(const QString &tip);
};
