#pragma once

#include "paramwidgets/choices/QVUXParameterChoice.h"

/// Edits the name of an ODBC data source, and offers those that this machine has.
class QVUXParameterOdbc : public QVUXParameterChoice
{
    Q_OBJECT

public:
    QVUXParameterOdbc(ui::param::model::Parameter &parameter, QWidget *parent);

protected:
    ChoiceElements getChoices(bool &translate) override;
};
