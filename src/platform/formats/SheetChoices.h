#pragma once

#include "platform/core/ListCodec.h"
#include "platform/core/QaptCodec.h"
#include "platform/formats/CellRange.h"

#include <QStringList>
#include <QVector>

#include <optional>

/// \file
/// The stored choice of a workbook's sheets (a workbook reader's SCHEMA setting), inline so that
/// the sheet picker writes it and the dataset worker reads it alike.
///
/// The value is a list of parts joined with "," (each part encoded, so it holds no comma), four for
/// each chosen sheet: its name; its attribute definitions, six fields each (column, name, type,
/// two arguments and one left empty); its cell range as start row, end row, start column and end
/// column; and its options: formulas, comments, field names row, workbook, the sheet's extent as
/// start column, start row, end column and end row, the sheets not chosen, hyperlinks and
/// formatting. Only the first sheet records the workbook and the sheets not chosen.
///
///     const auto chosen = workbook::SheetChoice::decode(value);
///     workbook::SheetChoice::encode(chosen) == value; // for a value that encode wrote

namespace workbook {

/// One attribute of a chosen sheet, as the user set it up.
struct AttributeDefinition
{
    int column = -1; ///< 0-based; -1 where the value holds no column
    QString name;    ///< with its derived suffix, such as ".formula"
    QString typeName;
    QStringList arguments; ///< at most two: a width, a precision

    /// "vux_char(20)", "vux_decimal(10, 2)", or the bare name.
    QString typeText(const QString &argumentSeparator = QStringLiteral(", ")) const
    {
        QStringList present;
        for (const QString &argument : arguments.mid(0, 2)) {
            if (argument.isEmpty())
                break;
            present << argument;
        }
        return present.isEmpty() ? typeName
                                 : typeName + '(' + present.join(argumentSeparator) + ')';
    }

    friend bool operator==(const AttributeDefinition &, const AttributeDefinition &) = default;
};

/// One chosen sheet or named range.
struct SheetChoice
{
    QString name;
    QVector<AttributeDefinition> attributes;
    CellRange range; ///< what the user chose to read
    bool formulas = false;
    bool comments = false;
    bool hyperlinks = false;
    bool formatting = false;
    /// 1-based, as the user typed it, empty for none; absent in a value that records none.
    std::optional<QString> fieldNamesRow;
    QString workbook; ///< recorded with the first sheet only
    /// The sheet's used extent when the choice was made: absent in a value that records none, and
    /// empty when the value records one that is not four sides.
    std::optional<std::optional<CellRange>> extent;
    QStringList unchosen; ///< recorded with the first sheet only

    /// The field names row as a number, 1-based; 0 for none.
    int fieldNamesRowNumber() const
    {
        return std::max(fieldNamesRow.value_or(QString()).trimmed().toInt(), 0);
    }

    /// The choices that \a value records, in its order; a group without a name, and what is past
    /// the last whole group, are passed over. A definition's column that is no number is -1.
    static QVector<SheetChoice> decode(const QString &value)
    {
        constexpr int kGroupParts = 4;
        constexpr int kFields = 6;
        const QString comma = QStringLiteral(",");
        QVector<SheetChoice> chosen;
        const QStringList parts = value.split(comma);
        for (int k = 0; k + kGroupParts - 1 < parts.size(); k += kGroupParts) {
            SheetChoice sheet;
            sheet.name = qapt::decode(parts[k]);
            if (sheet.name.isEmpty())
                continue;
            const QStringList fields = listcodec::split(qapt::decode(parts[k + 1]), comma);
            for (int i = 0; i + kFields - 1 < fields.size(); i += kFields) {
                sheet.attributes.append({index(fields[i]),
                                         fields[i + 1],
                                         fields[i + 2],
                                         {fields[i + 3], fields[i + 4]}});
            }
            const QStringList range = qapt::decode(parts[k + 2]).split(comma);
            sheet.range = {index(range.value(2)), index(range.value(0)), index(range.value(3)),
                           index(range.value(1))};
            const QStringList options = listcodec::split(qapt::decode(parts[k + 3]), comma);
            const auto yes = [&](int i) {
                return options.value(i).compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
            };
            sheet.formulas = yes(0);
            sheet.comments = yes(1);
            if (options.size() > 3)
                sheet.fieldNamesRow = options[2];
            sheet.workbook = qapt::decode(options.value(3));
            if (options.size() > 4) {
                const QStringList sides = options[4].split(comma);
                sheet.extent =
                    sides.size() == 4 ? std::optional<CellRange>(CellRange{
                        index(sides[0]), index(sides[1]), index(sides[2]), index(sides[3])})
                                      : std::nullopt;
            }
            sheet.unchosen = listcodec::split(options.value(5), comma);
            sheet.hyperlinks = yes(6);
            sheet.formatting = yes(7);
            chosen.append(sheet);
        }
        return chosen;
    }

    /// The value of \a chosen; the empty text when nothing is chosen. The workbook and the sheets
    /// not chosen are written with the first sheet alone.
    static QString encode(const QVector<SheetChoice> &chosen)
    {
        const QString comma = QStringLiteral(",");
        const auto number = [](int n) { return n < 0 ? QString() : QString::number(n); };
        const auto yesNo = [](bool on) {
            return on ? QStringLiteral("YES") : QStringLiteral("NO");
        };
        QStringList parts;
        for (const SheetChoice &sheet : chosen) {
            const bool isFirst = parts.isEmpty();
            QStringList fields;
            for (const AttributeDefinition &attribute : sheet.attributes) {
                fields << QString::number(attribute.column) << attribute.name << attribute.typeName
                       << attribute.arguments.value(0) << attribute.arguments.value(1) << QString();
            }
            const CellRange &range = sheet.range;
            QString extent;
            if (sheet.extent && *sheet.extent) {
                const CellRange &sides = **sheet.extent;
                extent = QStringList{number(sides.startColumn), number(sides.startRow),
                                     number(sides.endColumn), number(sides.endRow)}
                             .join(comma);
            }
            const QStringList options{
                yesNo(sheet.formulas),
                yesNo(sheet.comments),
                sheet.fieldNamesRow.value_or(QString()),
                isFirst ? qapt::encode(sheet.workbook) : QString(),
                extent,
                listcodec::join(isFirst ? sheet.unchosen : QStringList(), comma),
                yesNo(sheet.hyperlinks),
                yesNo(sheet.formatting),
            };
            parts << qapt::encode(sheet.name) << qapt::encode(listcodec::join(fields, comma))
                  << qapt::encode(QStringList{number(range.startRow), number(range.endRow),
                                              number(range.startColumn), number(range.endColumn)}
                                      .join(comma))
                  << qapt::encode(listcodec::join(options, comma));
        }
        return parts.join(comma);
    }

    /// The workbook that \a value records with its first sheet; empty when it records none.
    static QString workbookOf(const QString &value)
    {
        const QStringList parts = value.split(',');
        if (parts.size() < 4)
            return {};
        return qapt::decode(listcodec::split(qapt::decode(parts[3]), QStringLiteral(",")).value(3));
    }

private:
    /// A 0-based index; -1 for what is none.
    static int index(const QString &text)
    {
        bool isNumber = false;
        const int n = text.trimmed().toInt(&isNumber);
        return isNumber && n >= 0 ? n : -1;
    }
};

} // namespace workbook
