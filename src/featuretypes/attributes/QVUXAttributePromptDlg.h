#pragma once

#include "featuretypes/attributes/AttributeDef.h"
#include "platform/paramdef/PublishedParameter.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <memory>

class IVUXSession;
class QVUXAttributeTypeWidget;
class QVUXQueryView;
class QVUXSchema;
class VUXObjFormat;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

/// Asks for one attribute: its name, and its type, arguments and value in the terms of the
/// attribute's format.
///
///     QVUXAttributePromptDlg dialog({"road", "char(20)", {}, "SHAPEFILE"}, {}, context,
///                                   session, parent);
///     if (dialog.exec() == QDialog::Accepted)
///         attribute = dialog.attribute();
class VUXPROMPTER_EXPORT QVUXAttributePromptDlg : public QVUXDialog
{
    Q_OBJECT
public:
    QVUXAttributePromptDlg(const ftprops::AttributeDef &attribute, const QList<int> &hiddenColumns,
                           ui::param::def::IUIContext *context, IVUXSession *session,
                           QWidget *parent = nullptr);
    ~QVUXAttributePromptDlg() override;

    /// The attribute as edited. When its type could not be read, the given attribute with only
    /// the name changed.
    ftprops::AttributeDef attribute() const;
    QList<ui::param::def::PublishedParameter> createdParameters() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ftprops::AttributeDef given_;
    ui::param::def::IUIContext *context_;
    IVUXSession *session_;
    std::unique_ptr<VUXObjFormat> format_;
    std::unique_ptr<QVUXSchema> schema_;
    ui::param::model::Form *form_;
    QVUXQueryView *view_;
    QVUXAttributeTypeWidget *typeWidget_;
};
