#pragma once

#include "paramform/parameter/QVUXParameter.h"

/// Edits a font with its size, style and effects, as text or in a font dialog.
class VUXPROMPTER_EXPORT QVUXParameterFont : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterFont(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;
    bool includeBrowseButton() const override { return true; }
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showFontDialog();

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
};
