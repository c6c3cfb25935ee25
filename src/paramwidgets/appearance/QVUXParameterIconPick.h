#pragma once

#include "paramform/parameter/QVUXParameter.h"

#include <QDir>
#include <QPixmap>

/// Edits the name of a bitmap below an icons folder, and shows the bitmap.
class VUXPROMPTER_EXPORT QVUXParameterIconPick : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterIconPick(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;
    bool launchEditDialogIfPossible() const override { return true; }
    bool includeBrowseButton() const override { return true; }
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showIconDialog();
    /// Takes the choice of the icon dialog that is open on this widget, if there is one.
    void getDialogResults();
    void onTextEdit();

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void updateFromLiteralParameterValue() override;

private:
    QDir iconsFolder_;
    QPixmap swatch_;
};
