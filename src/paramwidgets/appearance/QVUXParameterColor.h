#pragma once

#include "paramform/parameter/QVUXParameter.h"

#include <QPixmap>

/// Edits a colour, typed as its components or picked in a dialog, and shows a swatch of it.
class VUXPROMPTER_EXPORT QVUXParameterColor : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterColor(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;
    void updateFromParameterConfig() override;
    QIcon currentIcon(ValueTypes types) const override;
    bool launchEditDialogIfPossible() const override { return true; }
    bool includeBrowseButton() const override { return true; }
    bool doEditDialog(QWidget *parent) override;

public slots:
    void promptForColor();
    /// Shows the swatch of a colour, and stores the colour in its usual spelling.
    void changeColor(const QString &text);

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void updateFromLiteralParameterValue() override;

private:
    const ui::param::def::ColorSettings &settings() const;

    QPixmap swatch_;
};
