#pragma once

#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"
#include "vuxplatform_export.h"

class QVUXComboBox;

/// Edits a cell with a combo box. The cell holds a choice's value and shows its display text.
class VUXPLATFORM_EXPORT QVUXChoiceDelegate : public QVUXStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QVUXChoiceDelegate(QObject *parent = nullptr);

    /// A value without a display text shows as itself.
    void setChoices(const QStringList &values, const QStringList &displayTexts = {});
    QStringList choices() const;

    /// Whether the user may type a value that is no choice.
    void setEditable(bool editable);
    /// Whether an empty cell is valid; by default it is not.
    void setOptional(bool optional);
    bool isOptional() const;

    /// Keeps the value under @p role, and the display text under the edit role.
    void setValueRole(int role);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void setModelData(const QString &value, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;

protected:
    /// For subclasses that work out the choices of a cell in createEditor().
    void setChoicesInternal(const QStringList &values, const QStringList &displayTexts = {}) const;
    /// Makes the empty editor.
    virtual QVUXComboBox *getComboBox(QWidget *parent) const;
    void updateValidity(const QString &value, QAbstractItemModel *model,
                        const QModelIndex &index) const override;

private:
    QString textOf(const QString &value) const;

    mutable QStringList values_;
    mutable QStringList displayTexts_;
    int valueRole_ = Qt::EditRole;
    bool editable_ = false;
    bool optional_ = false;
};
