/*
 * Works out how a list attribute such as a{} has to change to hold a given number of elements, and
 * counts the elements a schema has. Both rest on the same name matching. The expansion only
 * records additions and removals in the info it is given and leaves the schema as it is.
 */
#include "platform/schema/VUXSchema.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

constexpr char kListMarker[] = "{}";

/// The index of \a name when it is an element of the list \a listName: "a{3}" of "a{}". Only the
/// name before the braces tells the lists apart.
std::optional<int> elementIndex(const QString &name, const QString &listName)
{
    static const QRegularExpression element(R"(^(.*?)\{([0-9]+)\})");
    const QRegularExpressionMatch match = element.match(name);
    const int marker = listName.indexOf(kListMarker);
    if (!match.hasMatch() || marker < 0 || match.captured(1) != listName.left(marker))
        return std::nullopt;
    bool ok = false;
    const int index = match.captured(2).toInt(&ok);
    // An index too large for int fails the conversion and counts as no match.
    return ok ? std::optional<int>(index) : std::nullopt;
}

} // namespace

VUXSchema::~VUXSchema() = default;

bool VUXSchema::attributesToReadEnabled() const
{
    return false;
}

bool VUXSchema::exposedAttributesOnly() const
{
    return false;
}

void VUXSchema::expandListAttribute(const QString &name, const QString &type, int count,
                                    FeatureTypeFormatAttrInfo *info) const
{
    if (!info || !name.contains(kListMarker))
        return;
    const QStringList present = getAttrList(true, true);
    for (const QString &attribute : present) {
        // With a{0}, a{1} and a{4} present and a count of 3, a{4} is removed because 4 + 1 > 3,
        // and the loop below adds a{2}.
        const auto index = elementIndex(attribute, name);
        if (index && *index + 1 > count && !info->attrsToRemove.contains(attribute))
            info->attrsToRemove << attribute;
    }
    const QSet<QString> presentSet(present.begin(), present.end());
    for (int i = 0; i < count; ++i) {
        QString element = name;
        element.replace(kListMarker, QString("{%1}").arg(i));
        if (!presentSet.contains(element))
            info->attrsToAdd << FeatureTypeAttrToAddInfo{element, type, {}, true};
    }
}

int listElementCount(const VUXSchema *schema, const QString &name)
{
    if (!schema || !name.contains(kListMarker))
        return 0;
    int count = 0;
    for (const QString &attribute : schema->getAttrList(true, true)) {
        // Gaps count too: a{0} and a{4} alone give 5.
        if (const auto index = elementIndex(attribute, name))
            count = std::max(count, *index + 1);
    }
    return count;
}
