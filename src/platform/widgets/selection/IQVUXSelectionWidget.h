#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QIcon>
#include <QWidget>

/// What all widgets have in common in which the user picks from a list of texts.
class VUXPLATFORM_EXPORT IQVUXSelectionWidget : public QWidget
{
    Q_OBJECT

public:
    struct ItemProperties
    {
        QIcon icon = {};
        /// Items are listed by this number first, then by name.
        qint64 order = 0;
        /// When not empty, what selection() reports in place of the item's text.
        QString value = {};
        /// When not empty, what the user sees in place of the item's text.
        QString displayText = {};
        QString toolTip = {};
    };
    /// By item text.
    using ItemPropertiesMap = QHash<QString, ItemProperties>;

    using QWidget::QWidget;

    /// Replaces the items; nothing is selected afterwards.
    virtual void setItems(const QStringList &items, const ItemPropertiesMap &properties = {}) = 0;
    /// Marks these items as invalid, for @p reason. Those that are not listed yet are added.
    virtual void setInvalidItems(const QStringList &items, const QString &reason) = 0;

    /// Takes item texts or values, and ignores unknown ones.
    virtual void setSelection(const QStringList &items) = 0;
    virtual QStringList selection() const = 0;

    /// Selects just @p item.
    void setSingleSelection(const QString &item);
    /// The first selected item, or an empty text.
    QString singleSelection() const;

signals:
    void selectionChanged();
    /// An item of a single-selection widget was double-clicked, which usually accepts the dialog.
    void doubleClicked();
};
