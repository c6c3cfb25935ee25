/*
 * Supplies the fixed vocabulary of a geometry query clause: axes, left values, operators and
 * closed lists of right values, with their display texts. A clause's left value and its extra
 * datum lead through testTypeMap() to a test type, which picks the list of operators. The chosen
 * operator may then refine the type, and the refined type settles whether the right value is
 * quoted. The appearance data starts as one nested table and is flattened on first use into lists
 * and hashes. The two axis lists correspond by index, as do the lists of appearance elements and
 * their descriptions, so their orders have to change together.
 */
#include "editors/gquery/GQueryVocabulary.h"

#include <QCoreApplication>

namespace gquery {

namespace {

// Both contexts have to match the literals in the QT_TRANSLATE_NOOP marks below, since a text is
// looked up under the context with which it was extracted. A mismatch raises no error; the
// untranslated text is shown.
constexpr char kDialogContext[] = "QVUXGQueryDialog";
constexpr char kOpContext[] = "QVUXGQueryOpDelegate";

// Translates at the moment of the call. Texts that are then kept in a static, such as the axis
// displays, stay in the language that was installed on first use.
QString tr(const char *text)
{
    return QCoreApplication::translate(kDialogContext, text);
}

// The name is the untranslated key that a clause carries as its extra datum; the description is
// source text, still to be translated.
struct Element
{
    const char *name;
    const char *description;
};

struct Appearance
{
    const char *description;
    std::initializer_list<Element> elements;
};

/// The appearance (material) of a geometry part: general descriptions, each with its elements.
const std::initializer_list<Appearance> &appearanceTable()
{
    // The order is part of the data: a placeholder such as NEW_APP_ELEM_2 counts these entries
    // from zero and so means Diffuse Color. An entry inserted before that one would make the same
    // placeholder mean something else. The list is static because a std::initializer_list does not
    // own its elements, and their array has to outlive the returned reference.
    static const std::initializer_list<Appearance> table = {
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Name"),
         {{"name", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Name")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Appearance Reference"),
         {{"appearance_ref", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Appearance Reference")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Diffuse Color"),
         {{"diffuse_r", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Diffuse Color (R)")},
          {"diffuse_g", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Diffuse Color (G)")},
          {"diffuse_b", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Diffuse Color (B)")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Ambient Color"),
         {{"ambient_r", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Ambient Color (R)")},
          {"ambient_g", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Ambient Color (G)")},
          {"ambient_b", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Ambient Color (B)")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Specular Color"),
         {{"specular_r", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Specular Color (R)")},
          {"specular_g", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Specular Color (G)")},
          {"specular_b", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Specular Color (B)")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Emissive Color"),
         {{"emissive_r", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Emissive Color (R)")},
          {"emissive_g", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Emissive Color (G)")},
          {"emissive_b", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Emissive Color (B)")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Shininess"),
         {{"shininess", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Shininess")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Alpha"),
         {{"alpha", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Alpha")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Has Texture"),
         {{"has_texture", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Has Texture")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Reference"),
         {{"texture_ref", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Reference")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Wrap"),
         {{"texture_wrap", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Wrap")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Rotation"),
         {{"texture_transform_rotation_angle",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Rotation")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Offset"),
         {{"texture_transform_offset_u",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Offset (U)")},
          {"texture_transform_offset_v",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Offset (V)")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Scale"),
         {{"texture_transform_scale_u",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Scale (U)")},
          {"texture_transform_scale_v",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Scale (V)")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Center"),
         {{"texture_transform_center_u",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Center (U)")},
          {"texture_transform_center_v",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Center (V)")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Shear"),
         {{"texture_transform_shear_u",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Shear (U)")},
          {"texture_transform_shear_v",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Transformation Shear (V)")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Border Color"),
         {{"texture_border_color_r",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Border Color (R)")},
          {"texture_border_color_g",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Border Color (G)")},
          {"texture_border_color_b",
           QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Texture Border Color (B)")}}},
        {QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Raster Reference"),
         {{"raster_ref", QT_TRANSLATE_NOOP("QVUXGQueryDialog", "Raster Reference")}}},
    };
    return table;
}

// The table flattened for lookup. specificDescs and elements run in parallel: index 3 is Diffuse
// Color (G) in one and diffuse_g in the other. generalDescs counts whole appearances instead, so
// its index 3 is Ambient Color.
struct Appearances
{
    QStringList generalDescs;
    QStringList specificDescs;
    QStringList elements;
    // Keyed by the translated general description, so a lookup needs the text as generalDescs
    // holds it, not the source text.
    QHash<QString, QStringList> elementsOfDesc;
    QHash<QString, QString> descOfElement;
};

const Appearances &appearances()
{
    // The lambda runs once, and the result is never changed or moved afterwards, so the accessors
    // below can hand out references into it.
    static const Appearances built = [] {
        Appearances tables;
        for (const Appearance &appearance : appearanceTable()) {
            const QString general = tr(appearance.description);
            tables.generalDescs.append(general);
            for (const Element &element : appearance.elements) {
                const QString specific = tr(element.description);
                const QString name = QString::fromLatin1(element.name);
                tables.specificDescs.append(specific);
                tables.elements.append(name);
                // The subscript creates the empty list at the first element of a description; for
                // Diffuse Color it then grows to diffuse_r, diffuse_g, diffuse_b.
                tables.elementsOfDesc[general].append(name);
                tables.descOfElement.insert(name, specific);
            }
        }
        return tables;
    }();
    return built;
}

// A key is either a left type alone or a left type joined directly to an extra datum.
// GEOM_APPEARANCE_FRONThas_texture is thus a boolean test, while the bare GEOM_APPEARANCE_FRONT
// makes numeric tests of the elements that have no entry of their own.
const QHash<QString, TestType> &testTypeMap()
{
    static const QHash<QString, TestType> map = {
        {LhsType::kName, TestType::StringTest},
        {LhsType::kType, TestType::GeometryTypeTest},
        {LhsType::kTrait, TestType::TraitTest},
        {LhsType::kDefinitionReference, TestType::NumericTest},
        {LhsType::kTraitType, TestType::TraitStorageTypeTest},
        {LhsType::kHierarchyPosition, TestType::HierarchyTest},
        {QString(LhsType::kAppearanceFront) + "name", TestType::StringTest},
        {QString(LhsType::kAppearanceBack) + "name", TestType::StringTest},
        {QString(LhsType::kAppearanceFront) + "has_texture", TestType::BooleanTest},
        {QString(LhsType::kAppearanceBack) + "has_texture", TestType::BooleanTest},
        {LhsType::kAppearanceFront, TestType::NumericTest},
        {LhsType::kAppearanceBack, TestType::NumericTest},
    };
    return map;
}

} // namespace

const QStringList &GQueryVocabulary::axisChoiceValues()
{
    // The empty value stands for the part itself; it sits in the middle, between the axes that
    // lead up and those that lead down.
    static const QStringList values{"ancestor", "parent", "", "child", "descendant"};
    return values;
}

const QStringList &GQueryVocabulary::axisChoiceDisplays()
{
    // Has to keep the order of axisChoiceValues(), because axisText() takes the index found there
    // and reads the text here.
    static const QStringList displays{tr("An ancestor of this part"), tr("The parent of this part"),
                                      tr("This part"), tr("A child of this part"),
                                      tr("A descendant of this part")};
    return displays;
}

QString GQueryVocabulary::axisText(const QString &axis)
{
    const qsizetype at = axisChoiceValues().indexOf(axis);
    return at < 0 ? tr("This part") : axisChoiceDisplays().at(at);
}

// A type that needs an extra datum and has none yet gets the text that ends in an ellipsis. For
// the appearance types the extra is an element name or a placeholder, which is turned into its
// description first: diffuse_r on the front gives "Front Appearance: Diffuse Color (R)". An
// unknown type gives an empty string.
QString GQueryVocabulary::lhsTextForType(const QString &type, const QString &extra)
{
    const bool withExtra = !extra.isEmpty();
    if (type == LhsType::kName)
        return tr("Geometry Name");
    if (type == LhsType::kType)
        return tr("Geometry Type");
    if (type == LhsType::kTrait)
        return withExtra ? tr("Geometry Trait '%0'").replace("%0", extra) : tr("Geometry Trait...");
    if (type == LhsType::kDefinitionReference)
        return tr("Geometry Definition Reference");
    if (type == LhsType::kTraitType)
        return withExtra ? tr("Geometry Trait Storage Type '%0'").replace("%0", extra)
                         : tr("Geometry Trait Storage Type...");
    if (type == LhsType::kAppearanceFront)
        return withExtra
                   ? tr("Front Appearance: %0").replace("%0", appearanceSpecificDescForElem(extra))
                   : tr("Front Appearance Element...");
    if (type == LhsType::kAppearanceBack)
        return withExtra
                   ? tr("Back Appearance: %0").replace("%0", appearanceSpecificDescForElem(extra))
                   : tr("Back Appearance Element...");
    if (type == LhsType::kHierarchyPosition)
        return tr("Hierarchy Position");
    return {};
}

// These are the types for which lhsTextForType() has two texts, with and without the extra datum;
// a type added here needs both there.
bool GQueryVocabulary::requiresExtraData(const QString &type)
{
    return type == LhsType::kTrait || type == LhsType::kTraitType
           || type == LhsType::kAppearanceFront || type == LhsType::kAppearanceBack;
}

const QStringList &GQueryVocabulary::lhsTypes()
{
    static const QStringList types{LhsType::kName,           LhsType::kType,
                                   LhsType::kTrait,          LhsType::kDefinitionReference,
                                   LhsType::kTraitType,      LhsType::kAppearanceFront,
                                   LhsType::kAppearanceBack, LhsType::kHierarchyPosition};
    return types;
}

// Tries the joined key first and the bare type second. GEOM_APPEARANCE_BACK with "name" finds its
// own entry and is a string test; with "alpha" the joined key is absent and the bare type makes it
// numeric. NoneTest doubles as the mark for "not found", so it cannot be given to a joined key as
// a real result.
TestType GQueryVocabulary::testType(const QString &lhsType, const QString &lhsExtra)
{
    if (!lhsExtra.isEmpty()) {
        const TestType specific = testTypeMap().value(lhsType + lhsExtra, TestType::NoneTest);
        if (specific != TestType::NoneTest)
            return specific;
    }
    return testTypeMap().value(lhsType, TestType::NoneTest);
}

TestType GQueryVocabulary::testType(const TestClause &clause)
{
    return testType(clause.lhsType, clause.lhsExtra);
}

// Refines the type of the left value once the operator is known. GEOM_TYPE with IN becomes a test
// against a list, and a trait becomes a string test for "trait=" but a numeric one for ">". Other
// types come back as they are.
TestType GQueryVocabulary::testTypeAdjustedForOperator(TestType type, const QString &op)
{
    if (type == TestType::GeometryTypeTest && op == Op::kTypeIn)
        return TestType::GeometryTypeListTest;
    if (type == TestType::TraitTest) {
        // Trait operators that are not listed here count as numeric, among them In, Between and
        // HAS_A_VALUE, so a new string operator for traits has to be added to this list too.
        static const QStringList stringOps{Op::kTraitEquals, Op::kTraitNotEquals, Op::kMatches,
                                           Op::kLike,        Op::kContains,       Op::kBeginsWith,
                                           Op::kEndsWith};
        return stringOps.contains(op) ? TestType::StringTest : TestType::NumericTest;
    }
    return type;
}

TestType GQueryVocabulary::testTypeAdjustedForOperator(const TestClause &clause)
{
    return testTypeAdjustedForOperator(testType(clause), clause.op);
}

// Written as a list of exceptions: a new test type is quoted unless it is named here. Pass the
// type adjusted for the operator, because an unadjusted trait test would count as quoted even
// under "<".
bool GQueryVocabulary::isQuotesNeededForTestType(TestType type)
{
    return type != TestType::GeometryTypeListTest && type != TestType::NumericTest
           && type != TestType::HierarchyTest;
}

const QStringList &GQueryVocabulary::opChoiceValues(TestType type)
{
    // Indexed by the numeric value of TestType, so the order has to follow the enum. The empty
    // lists keep the places of NoneTest and GeometryTypeListTest; the latter arises only after IN
    // has been chosen from the list of GeometryTypeTest. The first operator of a list is the
    // default for new and corrected rows.
    static const QList<QStringList> lists = {
        {},
        {Op::kStringEquals, Op::kStringNotEquals, Op::kValueIn, Op::kBetween, Op::kLike,
         Op::kMatches, Op::kContains, Op::kBeginsWith, Op::kEndsWith, Op::kHasAValue,
         Op::kIsMissing},
        {Op::kStringEquals, Op::kStringNotEquals, Op::kTypeIn},
        {},
        {Op::kTraitEquals, Op::kTraitNotEquals, "<", ">", "<=", ">=", Op::kValueIn, Op::kBetween,
         Op::kLike, Op::kMatches, Op::kContains, Op::kBeginsWith, Op::kEndsWith, Op::kHasAValue,
         Op::kIsNull, Op::kIsMissing, Op::kIsEmpty},
        {Op::kBoolEquals},
        {"=", "!=", "<", ">", "<=", ">="},
        {Op::kIs},
        {Op::kIs},
    };
    const int at = int(type);
    // A value outside the enum gets the empty list at index 0, as NoneTest does.
    return at >= 0 && at < lists.size() ? lists.at(at) : lists.first();
}

QString GQueryVocabulary::opDisplayText(const QString &op)
{
    // The keys IN and In are different operators that differ only in case, so lookups must stay
    // case-sensitive. The texts are kept untranslated here and translated on each call.
    static const QHash<QString, const char *> translated = {
        {Op::kMatches, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Contains Regex")},
        {Op::kTypeIn, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Is One Of")},
        {Op::kIs, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Is")},
        {Op::kValueIn, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "In")},
        {Op::kBetween, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Between")},
        {Op::kLike, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Like")},
        {Op::kContains, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Contains")},
        {Op::kBeginsWith, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Begins With")},
        {Op::kEndsWith, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Ends With")},
        {Op::kHasAValue, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Has a value")},
        {Op::kIsNull, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Is Null")},
        {Op::kIsMissing, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Is Missing")},
        {Op::kIsEmpty, QT_TRANSLATE_NOOP("QVUXGQueryOpDelegate", "Is Empty")},
    };
    // The equality of strings, traits and booleans reads as the plain sign, in every language.
    static const QHash<QString, QString> plain = {{Op::kStringEquals, "="},
                                                  {Op::kStringNotEquals, "!="},
                                                  {Op::kTraitEquals, "="},
                                                  {Op::kTraitNotEquals, "!="},
                                                  {Op::kBoolEquals, "="}};
    if (const auto sign = plain.constFind(op); sign != plain.cend())
        return *sign;
    if (const auto text = translated.constFind(op); text != translated.cend())
        return QCoreApplication::translate(kOpContext, *text);
    // Signs such as "<" and ">=" have no entry in either table and are their own display text.
    return op;
}

// The dialog closes and empties the right cell for these operators. None of them stands first in a
// list of opChoiceValues(), so a default operator always takes a right value.
bool GQueryVocabulary::takesNoRightValue(const QString &op)
{
    return op == Op::kHasAValue || op == Op::kIsNull || op == Op::kIsMissing || op == Op::kIsEmpty;
}

// Checks against the unadjusted type, since that is what the operator lists are made for.
// GEOM_TYPE with "Like" becomes "string=". Where nothing is offered there is no default to fall
// back on, and the operator stays.
QString GQueryVocabulary::verifiedOperator(const TestClause &clause)
{
    const QStringList &offered = opChoiceValues(testType(clause));
    return offered.isEmpty() || offered.contains(clause.op) ? clause.op : offered.first();
}

const QStringList &GQueryVocabulary::geometryTypes()
{
    static const QStringList types{
        "IVUXAggregate",     "IVUXArc",           "IVUXBRepSolid",      "IVUXBox",
        "IVUXClothoid",      "IVUXCSGSolid",      "IVUXCompositeSolid", "IVUXCompositeSurface",
        "IVUXDonut",         "IVUXEllipse",       "IVUXExtrusion",      "IVUXFace",
        "IVUXLine",          "IVUXMesh",          "IVUXMultiArea",      "IVUXMultiCurve",
        "IVUXMultiPoint",    "IVUXMultiSolid",    "IVUXMultiSurface",   "IVUXMultiText",
        "IVUXNull",          "IVUXOrientedArc",   "IVUXPath",           "IVUXPipe",
        "IVUXPoint",         "IVUXPointCloud",    "IVUXPolygon",        "IVUXRaster",
        "IVUXRectangleFace", "IVUXText",          "IVUXTriangleFan",    "IVUXTriangleStrip",
        "IVUXVoxelGrid",     "Geometry Instance", "Multiple Geometry",  "Mesh Part"};
    return types;
}

const QStringList &GQueryVocabulary::traitStorageTypes()
{
    static const QStringList types{"string", "boolean", "32 bit unsigned integer", "64 bit real"};
    return types;
}

const QStringList &GQueryVocabulary::hierarchyPositions()
{
    static const QStringList positions{Hierarchy::kRoot, Hierarchy::kInterior, Hierarchy::kLeaf};
    return positions;
}

// A position that is not one of the three comes back unchanged.
QString GQueryVocabulary::hierarchyPositionText(const QString &position)
{
    if (position == Hierarchy::kRoot)
        return tr("Root Node");
    if (position == Hierarchy::kInterior)
        return tr("Interior Node");
    if (position == Hierarchy::kLeaf)
        return tr("Leaf Node");
    return position;
}

const QStringList &GQueryVocabulary::appearanceGeneralDescs()
{
    return appearances().generalDescs;
}

const QStringList &GQueryVocabulary::appearanceSpecificDescs()
{
    return appearances().specificDescs;
}

const QStringList &GQueryVocabulary::appearanceElements()
{
    return appearances().elements;
}

// The description has to be one that appearanceGeneralDescs() returned; any other text gives an
// empty list.
QStringList GQueryVocabulary::appearanceElemsForGeneralDesc(const QString &desc)
{
    return appearances().elementsOfDesc.value(desc);
}

// The placeholder is tried first because it has no entry in descOfElement. An element that is
// neither gives an empty string.
QString GQueryVocabulary::appearanceSpecificDescForElem(const QString &elem)
{
    QString general;
    if (isNewAppearanceElement(elem, general))
        return general;
    return appearances().descOfElement.value(elem);
}

// Writes to desc only when it returns true. NEW_APP_ELEM_8 leaves the digits "8" and gives Has
// Texture.
bool GQueryVocabulary::isNewAppearanceElement(const QString &elem, QString &desc)
{
    if (!elem.startsWith(QLatin1String(kNewAppearanceElementPrefix)))
        return false;
    const QString digits = elem.mid(QLatin1String(kNewAppearanceElementPrefix).size());
    bool isNumber = false;
    const int n = digits.toInt(&isNumber, 10);
    // With the 18 descriptions of the table, numbers 0 to 17 pass. A bare prefix fails as well,
    // since its empty rest is no number.
    if (!isNumber || n < 0 || n >= appearanceGeneralDescs().size())
        return false;
    desc = appearanceGeneralDescs().at(n);
    return true;
}

} // namespace gquery
