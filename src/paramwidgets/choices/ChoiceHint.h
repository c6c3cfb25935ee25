#pragma once

#include <QCoreApplication>

namespace ui::param::def {
struct Parameter;
}

/// What an editable choice tells the user to enter.
class ChoiceHint
{
    Q_DECLARE_TR_FUNCTIONS(QVUXParameterChoice)

public:
    static QString forDefinition(const ui::param::def::Parameter &definition);
};
