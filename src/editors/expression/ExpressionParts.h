#pragma once

#include "vuxprompter_export.h"

#include <QCoreApplication>
#include <QIcon>
#include <QString>

#include <functional>

class QStandardItem;
class QStandardItemModel;

namespace ui::param::model {
class Form;
}

/// The rows of the expression builder's table of string parts, and the two texts that a table
/// stands for: the plain string, and the basic string, which also records where each part ends so
/// that the same rows come back.
///
///     ExpressionParts parts(model, form);
///     parts.load("Hello @Value(name)");
///     parts.generateEditorStringFromTable(ExpressionParts::Spelling::Basic);
///     // _VUX_BASIC_STRING_:6%12:Hello @Value(name)
///
/// A row is a type cell, which keeps its type key under Role::TypeKey and shows its display name,
/// and a value cell: a name, or for a constant the full text under Role::FullText.
class VUXPROMPTER_EXPORT ExpressionParts
{
    Q_DECLARE_TR_FUNCTIONS(ExpressionParts)

public:
    /// Type keys of the rows.
    static constexpr char kAttribute[] = "Attribute";
    static constexpr char kUserParameter[] = "UserParameter";
    static constexpr char kSystem[] = "System";
    static constexpr char kConstant[] = "Constant";
    static constexpr char kLineBreak[] = "LineBreak";

    enum Column { TypeColumn = 0, ValueColumn = 1 };

    enum Role : int {
        TypeKey = Qt::UserRole + 1,
        FullText = Qt::UserRole + 25,
        /// True while a value cell shows that there is nothing to choose from.
        Placeholder = Qt::UserRole + 26,
    };

    enum class Spelling {
        Plain, ///< What the parts make up.
        Basic, ///< The same, behind a record of the parts' lengths.
    };

    enum class Image { Attribute, UserParameter, SystemParameter, Constant, MultiLine, NewLine };
    using IconSource = std::function<QIcon(Image)>;

    /// The model and the form must outlive this. The form supplies the names that cells are
    /// checked against.
    ExpressionParts(QStandardItemModel &model, const ui::param::model::Form &form,
                    IconSource icons = {});

    /// The translated name under which a type key is shown.
    static QString displayName(const QString &key);
    /// The keys in the order in which they are offered.
    static QStringList typeKeys();

    /// Whether the text can be shown as rows: a basic string always can; a plain one when it calls
    /// no function but @Value() of a plain name and @CurrentAttribute().
    static bool canShowInBasicMode(const QString &text);
    static bool isBasicString(const QString &text);

    QString generateEditorStringFromTable(Spelling spelling) const;

    /// Replaces every row by those of the text, with a blank row at the end for adding parts.
    void load(const QString &text);
    void populateModelFromBasicString(const QString &text);
    void populateModelFromRawString(const QString &text);
    void appendBlankRow();

    /// Sets the icon, the enabled look and the validity of a value cell for the type of its row.
    void setItemForValueType(const QString &key, QStandardItem &value) const;

    QString typeKey(int row) const;

private:
    void appendPart(const char *key, const QString &text);

    QStandardItemModel &model_;
    const ui::param::model::Form &form_;
    IconSource icons_;
};
