#pragma once

#include "vuxprompter_export.h"

#include <QHash>
#include <QStringList>

/// \file
/// What a clause of the geometry query dialog is made of: the parts of a geometry that it looks at,
/// what of them it tests, the operators that each kind of test offers, and the fixed right values.
/// The tables are built once, on first use, on the GUI thread.
///
///     GQueryVocabulary::lhsTextForType("GEOM_TRAIT", "height"); // Geometry Trait 'height'
///     GQueryVocabulary::testType(clause);                       // TestType::TraitTest

namespace gquery {

/// The kind of a clause, which decides its operators, its right value's editor and its quoting.
enum class TestType : int {
    NoneTest = 0,
    StringTest = 1,
    GeometryTypeTest = 2,
    GeometryTypeListTest = 3,
    TraitTest = 4,
    BooleanTest = 5,
    NumericTest = 6,
    HierarchyTest = 7,
    TraitStorageTypeTest = 8,
};

/// One row of the clause table, as its cells hold it. The right value is in the form that its cell
/// editor writes: a literal of a quoted test type in single quotes, an attribute as
/// vux:get-attribute('name'), a user parameter as $(NAME).
struct TestClause
{
    QString axis;
    QString lhsType;
    QString op;
    QString rhs;
    QString lhsExtra;
    bool negated = false;

    friend bool operator==(const TestClause &, const TestClause &) = default;
};

namespace LhsType {
inline constexpr char kName[] = "GEOM_NAME";
inline constexpr char kType[] = "GEOM_TYPE";
inline constexpr char kTrait[] = "GEOM_TRAIT";
inline constexpr char kDefinitionReference[] = "GEOM_DEFINITION_REFERENCE";
inline constexpr char kTraitType[] = "GEOM_TRAIT_TYPE";
inline constexpr char kAppearanceFront[] = "GEOM_APPEARANCE_FRONT";
inline constexpr char kAppearanceBack[] = "GEOM_APPEARANCE_BACK";
inline constexpr char kHierarchyPosition[] = "HIERARCHY_POS";
} // namespace LhsType

/// Operator values that the code looks at by name.
namespace Op {
inline constexpr char kStringEquals[] = "string=";
inline constexpr char kStringNotEquals[] = "string!=";
inline constexpr char kTraitEquals[] = "trait=";
inline constexpr char kTraitNotEquals[] = "trait!=";
inline constexpr char kBoolEquals[] = "bool=";
inline constexpr char kMatches[] = "MATCHES";
inline constexpr char kTypeIn[] = "IN";
inline constexpr char kIs[] = "IS";
inline constexpr char kValueIn[] = "In";
inline constexpr char kBetween[] = "Between";
inline constexpr char kLike[] = "Like";
inline constexpr char kContains[] = "Contains";
inline constexpr char kBeginsWith[] = "Begins With";
inline constexpr char kEndsWith[] = "Ends with";
inline constexpr char kHasAValue[] = "HAS_A_VALUE";
inline constexpr char kIsNull[] = "IS_NULL";
inline constexpr char kIsMissing[] = "IS_MISSING";
inline constexpr char kIsEmpty[] = "IS_EMPTY";
} // namespace Op

namespace Hierarchy {
inline constexpr char kRoot[] = "Root_Node";
inline constexpr char kInterior[] = "Interior_Node";
inline constexpr char kLeaf[] = "Leaf_Node";
} // namespace Hierarchy

/// Marks an appearance element that still stands for a general description, by its number.
inline constexpr char kNewAppearanceElementPrefix[] = "NEW_APP_ELEM_";

class VUXPROMPTER_EXPORT GQueryVocabulary
{
public:
    GQueryVocabulary() = delete;

    static const QStringList &axisChoiceValues();
    static const QStringList &axisChoiceDisplays();
    /// "This part" for anything that is not an axis.
    static QString axisText(const QString &axis);

    /// The left value as the table shows it. "%0" in the text takes the trait name, or the
    /// description of the appearance element.
    static QString lhsTextForType(const QString &type, const QString &extra);
    static bool requiresExtraData(const QString &type);
    /// The types in the order in which the left value's chooser offers them.
    static const QStringList &lhsTypes();

    static TestType testType(const QString &lhsType, const QString &lhsExtra);
    static TestType testType(const TestClause &clause);
    /// A trait is compared as a string or as a number by its operator; a type against a list.
    static TestType testTypeAdjustedForOperator(TestType type, const QString &op);
    static TestType testTypeAdjustedForOperator(const TestClause &clause);
    /// Whether a literal right value of the type goes into the query as a string.
    static bool isQuotesNeededForTestType(TestType type);

    /// The operators offered for a test type; the first is its default.
    static const QStringList &opChoiceValues(TestType type);
    /// The display text of an operator value; a value without one shows as itself.
    static QString opDisplayText(const QString &op);
    /// Whether the operator compares with no right value.
    static bool takesNoRightValue(const QString &op);
    /// The clause's operator, or the default operator of its test type when that offers another.
    static QString verifiedOperator(const TestClause &clause);

    static const QStringList &geometryTypes();
    static const QStringList &traitStorageTypes();
    static const QStringList &hierarchyPositions();
    static QString hierarchyPositionText(const QString &position);

    static const QStringList &appearanceGeneralDescs();
    static const QStringList &appearanceSpecificDescs();
    static QStringList appearanceElemsForGeneralDesc(const QString &desc);
    /// A placeholder gives the general description it stands for, an element its own description.
    static QString appearanceSpecificDescForElem(const QString &elem);
    static bool isNewAppearanceElement(const QString &elem, QString &desc);
    /// Every element of every appearance, in the order of their descriptions.
    static const QStringList &appearanceElements();
};

} // namespace gquery
