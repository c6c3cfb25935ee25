#pragma once

#include "paramform/parameter/QVUXParameter.h"

/// Edits the name of a font family, typed or chosen among those that are installed.
class VUXPROMPTER_EXPORT QVUXParameterFontName : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterFontName(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
};
