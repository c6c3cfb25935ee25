#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "platform/coordsys/CoordSysNames.h"

/// A horizontal coordinate system of the Vorn catalogue, or one imported from a .prj file. The
/// value holds its name and its whole definition; the line edit shows the name and cannot be
/// edited.
class VUXPROMPTER_EXPORT QVUXParameterVornCoordSys : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterVornCoordSys(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;
    bool launchEditDialogIfPossible() const override { return true; }
    bool includeBrowseButton() const override { return true; }
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showDialog();

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;

private:
    bool isEncoded() const;
    QString dialogTitle() const;
    QString valueText() const;

    VornCoordSysValue system_;
};
