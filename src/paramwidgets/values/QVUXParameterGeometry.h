#pragma once

#include "paramform/parameter/QVUXParameter.h"

/// Edits a geometry, held as XML, in the geometry dialog. The line edit only names its kind.
class VUXPROMPTER_EXPORT QVUXParameterGeometry : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterGeometry(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override {}
    bool launchEditDialogIfPossible() const override { return true; }
    bool includeBrowseButton() const override { return true; }
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showDialog();
    /// Stores `xmlData` and shows `msg` for it.
    void setValue(const QString &xmlData, const QString &msg);

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void updateFromLiteralParameterValue() override;
};
