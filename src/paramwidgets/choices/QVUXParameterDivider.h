#pragma once

#include "paramform/parameter/QVUXParameter.h"

/// A horizontal line across the form. It has no value.
class VUXPROMPTER_EXPORT QVUXParameterDivider : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterDivider(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override {}
    void updateFromParameter() override {}

protected:
    void setupUi() final;
};
