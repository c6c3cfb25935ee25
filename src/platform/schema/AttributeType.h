#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

#include <optional>

/// The type of an attribute, written `base[(argument,...)][,index]`: "vux_int32", "number(10,2)",
/// "varchar(80),indexed". The generic types, which all formats share, begin with "vux_".
class VUXPLATFORM_EXPORT AttributeType
{
public:
    /// How arguments are written. Only encoded ones may hold a comma or unmatched parenthesis.
    enum class Encoding { Plain = 0, Qapt = 1 };
    /// Full is the stored text; Display leaves out the index type, as a Type column shows it.
    enum class StringFormat { Full = 0, Display = 1 };

    static std::optional<AttributeType> parse(const QString &text,
                                              Encoding encoding = Encoding::Plain);

    /// The text of a type made of these parts; parse() reads it back.
    static QString createAttributeString(const QString &baseName, const QStringList &arguments,
                                         const QString &indexType,
                                         Encoding encoding = Encoding::Plain);

    explicit AttributeType(const QString &baseName, const QStringList &arguments = {},
                           const QString &indexType = {});

    QString baseName() const { return baseName_; }
    QStringList arguments() const { return arguments_; }
    /// The text of argument \a number, or nothing when the type has no such argument.
    std::optional<QString> getArgument(int number) const;
    QString getIndexType() const { return indexType_; }
    void setIndexType(const QString &indexType) { indexType_ = indexType; }
    bool isGeneric() const;

    QString getAsString(Encoding encoding = Encoding::Plain,
                        StringFormat format = StringFormat::Full) const;

    bool operator==(const AttributeType &) const = default;

private:
    QString baseName_;
    QStringList arguments_;
    QString indexType_;
};
