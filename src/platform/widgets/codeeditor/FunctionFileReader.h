#pragma once

#include "vuxplatform_export.h"

#include <QFlags>
#include <QStringList>
#include <QVector>

namespace ui::param::model {

/// The functions, operators and special characters of the expression language, as listed in the
/// home folder's expressions/ files.
class VUXPLATFORM_EXPORT FunctionFileReader
{
public:
    /// What kind of value is being edited, or what a function returns.
    enum class VuxParameterType { Text = 0, Float = 1, Integer = 2 };

    enum class Category { Math = 0, Feature = 1, String = 2, DateTime = 3 };

    /// The places in which a function or operator is not available.
    enum Exclusion {
        PointCloudExpression = 0x1,
        WithoutFeatureFunctions = 0x2,
        RasterExpression = 0x4,
    };
    Q_DECLARE_FLAGS(Exclusions, Exclusion)

    struct Function
    {
        QString name;
        QString insertText;
        QString description;
        QStringList parameters;
        Category category = Category::Feature;
        VuxParameterType kind = VuxParameterType::Text;
        Exclusions exclusions;
        bool hidden = false;
    };

    struct Operator
    {
        QString text;
        QString insertText;
        QString description;
        Exclusions exclusions;
    };

    struct SpecialCharacter
    {
        QString name;
        QChar character;
        QString description;
    };

    /// The installation's lists, read on first use.
    static const FunctionFileReader &getReader();

    /// The placeholder that stands for a parameter in an insert text.
    static QString parameterUserReplaceString(const QString &parameter);

    const QVector<Function> &functions() const { return functions_; }
    const QVector<Operator> &operators() const { return operators_; }
    const QVector<SpecialCharacter> &specialCharacters() const { return specialCharacters_; }

private:
    explicit FunctionFileReader(const QString &folder);

    QVector<Function> functions_;
    QVector<Operator> operators_;
    QVector<SpecialCharacter> specialCharacters_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FunctionFileReader::Exclusions)

} // namespace ui::param::model
