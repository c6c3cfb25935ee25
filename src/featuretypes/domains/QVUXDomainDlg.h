#pragma once

#include "platform/schema/AttributeTypeTemplate.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class QDialogButtonBox;
class QGroupBox;
class QVBoxLayout;
class QVUXAttributeTypeWidget;
class QVUXLineEdit;
class VUXFormat;
class VUXSchema;

/// What the coded and range domain dialogs share: the domain's name and the "Create Domain" box
/// with the type of its values. The value list is name, field type, then the entries; without
/// "Create Domain" it is the name alone.
class VUXPROMPTER_EXPORT QVUXDomainDlg : public QVUXDialog
{
    Q_OBJECT
public:
    QVUXDomainDlg(QStringList values, const VUXFormat *format, VUXSchema *schema, bool editable,
                  AttributeTypeEditContext context, QWidget *parent = nullptr);

    virtual QStringList data() const;
    virtual QStringList tableData() const { return {}; }
    virtual void setTableData(const QStringList &) {}

protected:
    /// Takes the name and the field type out of \a values.
    virtual void setupUi(QStringList &values);
    QVBoxLayout *domainLayout() const { return domainLayout_; }
    QGroupBox *createBox() const { return createBox_; }
    bool isEditable() const { return editable_; }

    /// What is left of the value list for the derived dialog: the entries.
    QStringList entries_;

private:
    bool editable_;
    QVUXLineEdit *nameField_ = nullptr;
    QGroupBox *createBox_ = nullptr;
    const VUXFormat *format_;
    VUXSchema *schema_;
    QVUXAttributeTypeWidget *typeWidget_ = nullptr;
    QDialogButtonBox *buttons_ = nullptr;
    AttributeTypeEditContext context_;
    QVBoxLayout *domainLayout_ = nullptr;
};
