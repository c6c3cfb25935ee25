#pragma once

#include "featuretypes/attributes/QVUXAttributeTable.h"
#include "platform/schema/AttributeTypeTemplate.h"

class QVUXAttributeTableDelegate;
class QVUXDelegate;
class QVUXParameterDelegate;

namespace ui::param::def {
class IUIContext;
}

/// The table in which a user defines a feature type's own attributes: name, type and its
/// arguments, value and index. A blank last row takes a new attribute; it gets the type of the
/// row above, and another blank row follows once it has a name.
///
///     auto *table = new QVUXUserAttributeTable(format, schema, context,
///                                              AttributeTypeEditContext::Table, {}, {}, parent);
///     connect(table, &QVUXAttributeTable::tableDataChanged, this, &Page::update);
class VUXPROMPTER_EXPORT QVUXUserAttributeTable : public QVUXAttributeTable
{
    Q_OBJECT
public:
    QVUXUserAttributeTable(const VUXFormat *format, VUXSchema *schema,
                           ui::param::def::IUIContext *context,
                           AttributeTypeEditContext editContext, const QList<int> &hiddenColumns,
                           Options options, QWidget *parent = nullptr);
    ~QVUXUserAttributeTable() override;

    /// Converts the rows to \a format's types; attributes without a counterpart get its default
    /// type, and the UI context hears which.
    bool setFormat(const VUXFormat *format) override;
    void updateFromSchema() override;
    void updateFromInputSchema() override;

    void setRequireOneExposedAttribute(bool require);
    bool requireOneExposedAttribute() const;
    void resizeColumnsToContents();

public slots:
    void possiblyAppendRow();
    void possiblySetAttributeType(const QModelIndex &current, const QModelIndex &previous);

protected:
    /// For a table that makes its own model and view.
    QVUXUserAttributeTable(const VUXFormat *format, VUXSchema *schema,
                           ui::param::def::IUIContext *context, const QString &attributeType,
                           AttributeTypeEditContext editContext, Options options, QWidget *parent);

    void setupModel() override;
    void setupView() override;
    void showEvent(QShowEvent *event) override;
    void setupColumnDelegates();
    void deleteColumnDelegates();
    void showIndexColumn();

    QVUXAttributeTableDelegate *typeDelegate_ = nullptr;
    QVUXParameterDelegate *valueDelegate_ = nullptr;
    QVUXDelegate *checkDelegate_ = nullptr;
    AttributeTypeEditContext editContext_;
    bool firstShow_ = true;
    ui::param::def::IUIContext *context_;
};
