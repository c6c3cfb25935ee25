#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class QVUXConditionalMap;
class QVUXParameter;

namespace ui::param::model {
class Form;
}

/// Gives one parameter a value that conditions choose when the workspace runs.
///
///     QVUXConditionalDlg dialog(widget, *widget->parameter()->query(), widget);
///     dialog.setValue(widget->parameter()->value());
class VUXPROMPTER_EXPORT QVUXConditionalDlg : public QVUXDialog
{
    Q_OBJECT

public:
    /// \a form, the parameter's own, learns of the user parameters that are created here.
    QVUXConditionalDlg(const QVUXParameter *widget, ui::param::model::Form &form, QWidget *parent);

    /// The empty text starts a new conditional value.
    void setValue(const QString &value);
    /// Empty when there is neither a condition nor an Else value.
    QString getValue() const;

    QSize sizeHint() const override;

protected:
    void loadSettings() override;
    void saveSettings() override;

private:
    QVUXConditionalMap *map_;
};
