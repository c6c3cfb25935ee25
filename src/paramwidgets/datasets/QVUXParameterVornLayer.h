#pragma once

#include "paramform/parameter/QVUXParameter.h"

/// Names one or several layers of the Tramik platform, typed or picked through a VornLayerProvider.
class VUXPROMPTER_EXPORT QVUXParameterVornLayer : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterVornLayer(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;
    bool includeBrowseButton() const override { return true; }
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showDialog();

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;

private:
    QString contextName() const;
};
