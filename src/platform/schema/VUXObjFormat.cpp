/*
 * Turns a flat hash of format properties into answers about one format in one direction. The
 * constructor splits the larger comma-separated lists once and keeps the results. The other
 * getters look their key up at each call, mostly through property() or flag(), where the reader's
 * or writer's own list comes before the record; a few read the record directly. The direction is
 * fixed at construction by the SOURCE entry and decides which of the paired reader and writer keys
 * are used.
 */
#include "platform/schema/VUXObjFormat.h"

#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/paramdef/Parser.h"

namespace {

// The words are in upper case, so callers upper-case the property before the lookup; an empty or
// unlisted word becomes CaseAsIs at both call sites.
const QHash<QString, unsigned> &caseRulesByWord()
{
    static const QHash<QString, unsigned> rules{
        {"UPPER", AttributeNameLegalizer::CaseUpper},
        {"LOWER", AttributeNameLegalizer::CaseLower},
        {"AS_IS", AttributeNameLegalizer::CaseAsIs},
        {"FIRST_LOWER", AttributeNameLegalizer::CaseFirstLower},
        {"FIRST_UPPER", AttributeNameLegalizer::CaseFirstUpper},
        {"LETTER_FIRST", AttributeNameLegalizer::CaseLetterFirst},
        {"UPPER_LETTER_FIRST", AttributeNameLegalizer::CaseUpperLetterFirst},
        {"LOWER_LETTER_FIRST", AttributeNameLegalizer::CaseLowerLetterFirst},
        {"NO_NUMBER_FIRST", AttributeNameLegalizer::CaseNoNumberFirst},
    };
    return rules;
}

QSet<QString> nameSet(const QString &list, bool folded)
{
    QSet<QString> names;
    for (const QString &name : QVUXStringToList(list, ",", QVUXSplitOption::SkipEmptyItems))
        names.insert(folded ? AttributeNameLegalizer::fold(name) : name);
    return names;
}

} // namespace

VUXFormat::~VUXFormat() = default;

std::unique_ptr<VUXObjFormat> VUXObjFormat::create(const QString &format, FormatDirection direction)
{
    // References to the reader's or writer's settings stand for their defaults.
    const QStringList defaults =
        QVUXBuildParametersListForGetProperties(format, {}, direction == FormatDirection::Reader);
    auto info = QVUXFormatMetafile::instance(format, defaults).formatMetafileInfo();
    // An unknown format still gets its name, which keyword() and description() then fall back to.
    // The test has to come before the SOURCE entry is inserted, since the hash is never empty
    // after that.
    if (info.isEmpty())
        info.insert(kNameKey, format);
    info.insert(kSourceKey, direction == FormatDirection::Reader ? QString("yes") : QString("no"));
    return std::make_unique<VUXObjFormat>(info);
}

VUXObjFormat::VUXObjFormat(const QHash<QString, QString> &info)
    : info_(info)
    , format_(info.value(kNameKey))
    , isSource_(QVUXStringToBoolean(info.value(kSourceKey)))
    , dataTypeMgr_()
{
    // The direction's own rules must be in place before the steps below, because property()
    // consults them for ATTRIBUTE_DEFAULT_TYPE and throughout readNameRules().
    rules_ = QVUXNameValuePairStringListToDict(
        QVUXStringToList(info.value(isSource_ ? kReaderRulesKey : kWriterRulesKey), ","));
    dataTypeMgr_ = VUXDataTypeMgr(QVUXStringToList(info.value(kTypeMapKey), ","),
                                  QVUXStringToList(info.value(kArgumentsKey), ","),
                                  property("ATTRIBUTE_DEFAULT_TYPE"));
    geometryTypeMgr_ = VUXGeomTypeMgr(QVUXStringToList(info.value(kGeometryMapKey), ","));

    const QString list =
        isSource_ ? info.value(kReaderAttributesKey) : info.value(kWriterAttributesKey);
    const QStringList namesAndTypes = QVUXStringToList(list, ",");
    attributeTypes_ = QVUXNameValuePairStringListToDict(namesAndTypes);
    // The hash loses the order, so the names are also kept in a list as given; a last name without
    // a type is left out of that list.
    for (int i = 0; i + 1 < namesAndTypes.size(); i += 2)
        attributeNames_ << namesAndTypes[i];
    deflineParameters_ =
        QVUXStringToList(info.value(isSource_ ? kReaderDeflineKey : kWriterDeflineKey), ",");
    nameRules_ = readNameRules();
}

QString VUXObjFormat::property(const QString &key, const QString &fallback) const
{
    // A key in the direction's list wins even when its value is empty; the fallback is returned
    // only when neither hash has the key. With ATTRIBUTE_NAME_MAX_LENGTH 10 in the writer's list
    // and 64 in the record, a writer gets 10.
    const auto own = rules_.constFind(key);
    if (own != rules_.constEnd())
        return *own;
    return info_.value(key, fallback);
}

bool VUXObjFormat::flag(const QString &key, bool fallback) const
{
    // An empty value counts as unset, so a key that stands in the direction's list without a value
    // yields the fallback, not the record's value.
    const QString value = property(key);
    return value.isEmpty() ? fallback : QVUXStringToBoolean(value);
}

AttributeNameLegalizer VUXObjFormat::readNameRules() const
{
    AttributeNameLegalizer rules;
    rules.maxLength = property("ATTRIBUTE_NAME_MAX_LENGTH").toUInt();
    rules.limitWholeName = flag("ATTRIBUTE_NAME_LIMIT_WHOLE_NAME", true);
    rules.caseSensitive = flag("ATTRIBUTE_NAME_CASE_SENSITIVE", true);
    rules.caseRule = caseRulesByWord().value(property("ATTRIBUTE_NAME_CASE").toUpper(),
                                             AttributeNameLegalizer::CaseAsIs);
    // Going through UCS-4 makes a character outside the basic plane one entry instead of two
    // surrogate halves.
    for (const uint point : QVUXQaptDecode(property("ATTRIBUTE_NAME_INVALID_CHARS")).toUcs4())
        rules.invalidChars << point;
    const QVector<uint> replacement = property("ATTRIBUTE_NAME_REPLACEMENT", "_").toUcs4();
    // The underscore applies only when the key is absent. A key with an empty value leaves
    // replacementChar as the legalizer initialises it, and of a longer text only the first
    // character counts.
    if (!replacement.isEmpty())
        rules.replacementChar = replacement.front();
    rules.reservedNames = nameSet(property("ATTRIBUTE_NAME_RESERVED"), true);
    rules.keptNames = nameSet(property("ATTRIBUTE_NAME_KEPT"), false);
    // Reserved names are always folded and kept names never; protected names follow caseSensitive,
    // which therefore has to be read before this line.
    rules.protectedNames = nameSet(property("ATTRIBUTE_NAME_PROTECTED"), !rules.caseSensitive);
    return rules;
}

QString VUXObjFormat::keyword() const
{
    return info_.value(kKeywordKey, format_);
}

QString VUXObjFormat::description() const
{
    return info_.value("FORMAT_LONG_NAME", format_);
}

bool VUXObjFormat::isDatabase() const
{
    return info_.value("DATASET_TYPE") == "DATABASE";
}

bool VUXObjFormat::isSchemaReader() const
{
    return isSource_ && flag("SCHEMA_READER", false);
}

QStringList VUXObjFormat::attributeIndexTypes() const
{
    return QVUXStringToList(property("ATTRIBUTE_INDEX_TYPES"), ",",
                            QVUXSplitOption::SkipEmptyItems);
}

QString VUXObjFormat::defaultAttributeType() const
{
    const auto type = dataTypeMgr_.defaultAttributeType();
    return type ? type->getAsString(getAttrTypeEncoding()) : QString();
}

AttributeType::Encoding VUXObjFormat::getAttrTypeEncoding() const
{
    return property("ATTRIBUTE_TYPE_ENCODING").toUpper() == "QAPT" ? AttributeType::Encoding::Qapt
                                                                   : AttributeType::Encoding::Plain;
}

bool VUXObjFormat::supportsDeflineAttrs() const
{
    return flag("DEFLINE_ATTRIBUTES", true);
}

bool VUXObjFormat::supportsFeatureTypeFanout() const
{
    return flag("FEATURE_TYPE_FANOUT", false);
}

bool VUXObjFormat::supportsMultiGeomType() const
{
    return flag("MULTI_GEOMETRY_TYPE", false);
}

bool VUXObjFormat::allowReaderFeatureTypeEditing() const
{
    // A writer's feature types are edited as its own rule says; a reader's only when it allows.
    return isSource_ ? flag("READER_FEATURE_TYPE_EDITING", false) : writerFeatureTypeEditing();
}

bool VUXObjFormat::writerFeatureTypeEditing() const
{
    return flag("WRITER_FEATURE_TYPE_EDITING", true);
}

bool VUXObjFormat::needDefs() const
{
    return flag("WRITER_USES_DEF", true);
}

QString VUXObjFormat::fixedSchemaFile() const
{
    return property("FIXED_SCHEMA_FILE");
}

QStringList VUXObjFormat::allowedFeatureTypes() const
{
    return QVUXStringToList(property("ALLOWED_FEATURE_TYPES"), ",",
                            QVUXSplitOption::SkipEmptyItems);
}

// The pointer refers to a member, so it is valid only as long as this format lives; callers must
// expect null when the format lists no geometry types.
const VUXGeomTypeMgr *VUXObjFormat::getGeometryTypeMgr() const
{
    return geometryTypeMgr_.isEmpty() ? nullptr : &geometryTypeMgr_;
}

// The list alternates GUI lines and default values, so a match is an even index and index + 1 is
// sure to exist. A line that does not parse is skipped. Each call parses the lines anew until the
// name matches.
int VUXObjFormat::deflineIndex(const QString &name) const
{
    for (int i = 0; i + 1 < deflineParameters_.size(); i += 2) {
        const auto parameter = ui::param::def::parseGuiLine(deflineParameters_[i]);
        if (parameter && parameter->name == name)
            return i;
    }
    return -1;
}

QString VUXObjFormat::deflineParmGuiLine(const QString &name) const
{
    const int index = deflineIndex(name);
    return index < 0 ? QString() : deflineParameters_.at(index);
}

QString VUXObjFormat::deflineParmDefaultValue(const QString &name) const
{
    const int index = deflineIndex(name);
    return index < 0 ? QString() : deflineParameters_.at(index + 1);
}

QString VUXObjFormat::featTypeValidationScript() const
{
    return property("FEATURE_TYPE_VALIDATION_SCRIPT");
}

unsigned VUXObjFormat::featureTypeCase() const
{
    return caseRulesByWord().value(property("FEATURE_TYPE_CASE").toUpper(),
                                   AttributeNameLegalizer::CaseAsIs);
}

// Gives 0 when the property is missing or not a number.
int VUXObjFormat::featureTypeMaxLength() const
{
    return property("FEATURE_TYPE_MAX_LENGTH").toInt();
}

bool VUXObjFormat::featureTypeMaxLengthIncludesPrefix() const
{
    return flag("FEATURE_TYPE_MAX_LENGTH_INCLUDES_PREFIX", false);
}

QString VUXObjFormat::featureTypeInvalidChars() const
{
    return QVUXQaptDecode(property("FEATURE_TYPE_INVALID_CHARS"));
}

QStringList VUXObjFormat::featureTypeReservedWords() const
{
    return QVUXStringToList(property("FEATURE_TYPE_RESERVED_WORDS"), ",",
                            QVUXSplitOption::SkipEmptyItems);
}
