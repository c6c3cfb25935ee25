#pragma once

#include "paramform/parameter/QVUXParameter.h"

/// Edits a geometry as GeoJSON, in the line edit or the code editor.
class VUXPROMPTER_EXPORT QVUXParameterGeometryPick : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterGeometryPick(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;
    bool launchEditDialogIfPossible() const override { return true; }
    bool includeBrowseButton() const override { return true; }
    bool doEditDialog(QWidget *parent) override;
};
