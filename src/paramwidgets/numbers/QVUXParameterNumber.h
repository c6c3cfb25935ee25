/*
 * Declares the number widget, which adapts the general parameter widget by its tooltip and an
 * extra entry in the value menu.
 */
#pragma once

#include "paramform/parameter/QVUXParameter.h"

/// Edits a whole or a floating-point number.
class VUXPROMPTER_EXPORT QVUXParameterNumber : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterNumber(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
};
