/*
 * Declares the widget that keeps a slider, its line edit and one number parameter in step.
 */
#pragma once

#include "paramform/parameter/QVUXParameter.h"

class QVUXSlider;

/// Edits a number between two limits, with a slider beside the line edit.
class VUXPROMPTER_EXPORT QVUXParameterRangeSlider : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterRangeSlider(ui::param::model::Parameter &parameter, QWidget *parent);

    double tickInterval() const;

    void retranslateUi() override;
    void updateFromParameterConfig() override;

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void updateFromLiteralParameterValue() override;
    void updateSliderSettings();

private:
    const ui::param::def::NumberSettings &settings() const;
    void updateParameter(const QString &newValue);

    // Filled by getCustomValueEntryWidget. This initializer runs after the base constructor, so a
    // slider made during that one would be forgotten; setupUi is therefore called from this
    // class's own constructor.
    QVUXSlider *slider_ = nullptr;
};
