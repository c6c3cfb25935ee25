#pragma once

#include "vuxplatform_export.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace ui::param::def {

struct Parameter;

/// A table whose columns are parameters, and the codec of its value. Include Parameter.h to use it.
struct VUXPLATFORM_EXPORT TableSettings
{
    /// The prompt of a column is its heading.
    QList<Parameter> columns;
    QStringList guiLines; ///< One a column, each beginning with "GUI".
    char rowDelimiter = ' ';
    char columnDelimiter = ' ';

    QList<int> columnDisplayOrder; ///< Every column once, from left to right.
    QList<int> columnsToHide;      ///< Display positions.
    QList<int> autoNumberColumns;
    std::optional<int> disclosureColumn;
    std::optional<int> stretchColumn;

    bool importEnabled = false;
    bool datasetImportNames = true;
    bool datasetImportValues = true;
    bool cacheImportNames = false;
    bool cacheImportValues = false;
    bool importEmptyValues = false;
    QString defaultAttributeParameter;

    bool showLabel = true;
    bool showHeadings = true;
    bool inlineTable = true;
    bool allowAdd = true;
    bool allowRowMove = true;
    bool allowResize = true;
    int rowsToStart = 4; ///< How many rows high the table is at first.
    bool excludeFromDialogValidation = false;
    bool explicitSupportedValues = false;
    QString mimeType;

    /// Appends a column, rightmost, with its GUI line.
    void addColumn(const Parameter &column);
    bool hideColumn(int displayPosition) const { return columnsToHide.contains(displayPosition); }

    /// All cells, row after row, each row in definition order. Empty cells keep their place.
    QStringList getValueParts(const QString &value) const;
    /// The inverse of getValueParts(). A row whose cells are all empty is left out.
    QString getValueFromParts(const QStringList &cells) const;

    /// The one-line form, with encoded cells decoded, that stands for a table edited in a dialog.
    QString toDisplayString(const QString &value) const;
    QString fromDisplayString(const QString &display) const;
};

} // namespace ui::param::def
