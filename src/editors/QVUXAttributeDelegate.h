#pragma once

#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "vuxprompter_export.h"

/// Edits an attribute name in a table cell, and asks for the element when a list attribute is
/// chosen. The attribute names are the delegate's choices.
class VUXPROMPTER_EXPORT QVUXAttributeDelegate : public QVUXChoiceDelegate
{
    Q_OBJECT

public:
    /// `caption` is the title of the prompt for a list element.
    explicit QVUXAttributeDelegate(const QString &caption, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    using QVUXChoiceDelegate::setModelData;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    QVUXComboBox *getComboBox(QWidget *parent) const override;

private:
    QString caption_;
};
