#pragma once

#include "paramform/containers/QVUXParameterGroup.h"
#include "vuxprompter_export.h"

#include <QButtonGroup>

/// What the form view needs of a group whose children are chosen by radio buttons. Such a group has
/// no cell of its own: the view places its children where it would stand, each with a button for a
/// label.
class VUXPROMPTER_EXPORT QVUXAbstractRadioParameterGroup : public QVUXParameterGroup
{
    Q_OBJECT

public:
    using QVUXParameterGroup::QVUXParameterGroup;

    void layoutParameters() override {}

    /// Keeps the buttons apart from those of another such group in the same grid.
    QButtonGroup &buttonGroup() { return buttons_; }

    /// Called for each child that the view places.
    virtual void addRadioButton(QAbstractButton *button, QVUXParameter *child) = 0;

public slots:
    /// The configuration of the named child changed.
    virtual void onConfigUpdated(const QString &paramName) = 0;

private:
    QButtonGroup buttons_;
};
