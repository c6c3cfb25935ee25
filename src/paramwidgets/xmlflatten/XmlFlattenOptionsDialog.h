#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <memory>

class QGroupBox;
class QStackedWidget;
class QVUXCodeEditor;
class QVUXQueryView;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

/// Edits the "structure" element that tells an XML reader how to flatten, through a small form or
/// as text. Each of the two keeps its own state when the user switches.
class VUXPROMPTER_EXPORT XmlFlattenOptionsDialog : public QVUXDialog
{
    Q_OBJECT

public:
    XmlFlattenOptionsDialog(ui::param::def::IUIContext *context, QWidget *parent);
    ~XmlFlattenOptionsDialog() override;

    /// The empty value means no flattening. One that the form did not write opens as text.
    void setValue(const QString &value);
    QString value() const;

protected slots:
    void onSwitchPressed();

private:
    enum class Mode { Basic, Advanced };

    static std::unique_ptr<ui::param::model::Form> createForm(ui::param::def::IUIContext *context);
    void layOut();
    void loadTemplate();
    Mode mode() const;
    void setMode(Mode mode);

    const std::unique_ptr<ui::param::model::Form> form_;
    QGroupBox *const enableBox_;
    QStackedWidget *const pages_;
    QVUXQueryView *const view_;
    QVUXCodeEditor *const editor_;
    QPushButton *const switchButton_;
};
