/*
 * Supplies the choices that can be worked out from a parameter's attributes, from Qt's text codecs
 * or from fixed lists of names. The kind of the choice settings selects a function, which is
 * handed out in a provider and runs only when a choice set asks for its elements. Attribute
 * choices are computed from the parameter at each call, while the encoding names are gathered once
 * and shared.
 */
#include "platform/parammodel/BuiltInChoices.h"

#include "platform/core/Strings.h"
#include "platform/parammodel/Parameter.h"

#include <QTextCodec>

#include <algorithm>

namespace ui::param::model {

namespace {

using Choices = QList<def::ChoiceElement>;

constexpr char kListMark[] = "{}";
// Must stay the length of kListMark, since names are cut right after the mark.
constexpr int kListMarkLength = 2;

Choices choicesOf(const QStringList &values)
{
    Choices choices;
    for (const QString &value : values)
        choices.append({.value = value});
    return choices;
}

/// `a{}.b{}.c` lies in the list `a{}` and in the nested list `a{}.b{}`.
QStringList listNamesIn(const QString &attribute, bool nested)
{
    QStringList names;
    // For `a{}.b{}.c` the marks stand at 1 and 5, which gives `a{}` and, if nested lists are
    // wanted, `a{}.b{}`. An attribute without a mark gives no names and so drops out of the
    // choices.
    for (int mark = attribute.indexOf(kListMark); mark >= 0;
         mark = attribute.indexOf(kListMark, mark + 1)) {
        names.append(attribute.left(mark + kListMarkLength));
        if (!nested)
            break;
    }
    return names;
}

QStringList offeredNames(const QString &attribute, const def::AttributeSettings &settings)
{
    using ListMode = def::AttributeSettings::ListMode;
    if (settings.listMode == ListMode::ListNames)
        return listNamesIn(attribute, settings.nestedLists);

    // The depth is the number of list marks. When only lists are wanted, `a` is dropped, `a{}.b`
    // is kept, and `a{}.b{}.c` is kept only with nested lists allowed.
    const int depth = attribute.count(kListMark);
    if (settings.listMode == ListMode::ListsOnly
        && (depth == 0 || (depth > 1 && !settings.nestedLists)))
        return {};
    return {attribute};
}

Choices attributeChoices(const Parameter &parameter)
{
    const def::AttributeSettings &settings =
        parameter.definition().choiceSettings.attributeSettings();
    QStringList names;
    for (const QString &attribute : parameter.getAttributes())
        names += offeredNames(attribute, settings);
    // Several attributes can lead to one list name: `a{}.x` and `a{}.y` both give `a{}`. The first
    // of equal names stays, so an unsorted list keeps the order of the attributes.
    names.removeDuplicates();
    if (parameter.sorted())
        std::sort(names.begin(), names.end(), QVUXAttributeStringCompare);

    Choices choices = choicesOf(names);
    if (settings.showIcon) {
        for (def::ChoiceElement &choice : choices)
            choice.icon = ":/images/attributereference.png";
    }
    return choices;
}

/// The names of the codecs that Qt offers, UTF-8 first. Looking each codec up takes about ten
/// milliseconds in all, and every encoding row of a form asks; the process defines no codec of
/// its own, so the list is the same all along.
const QStringList &encodingNames()
{
    // Filled by the first call and only read afterwards; the language makes this initialization
    // run once, even with several threads.
    static const QStringList names = [] {
        QStringList found;
        for (const int mib : QTextCodec::availableMibs()) {
            if (const QTextCodec *codec = QTextCodec::codecForMib(mib))
                found.append(QString::fromLatin1(codec->name()));
        }
        // The system's codec goes, because encodingChoices() adds an entry of its own for it.
        found.removeAll("System");
        QVUXSortStringList(found);
        // UTF-8 is put in front only after sorting, which would otherwise move it. Removing
        // duplicates then drops the sorted occurrence, because the first one is kept.
        found.prepend("UTF-8");
        found.removeDuplicates();
        return found;
    }();
    return names;
}

Choices encodingChoices(const Parameter &)
{
    Choices choices = choicesOf(encodingNames());
    // The choices are a fresh list, so the shared names stay as they are. The system entry ends up
    // before UTF-8; its display text is translated, its value is not.
    choices.prepend({.value = "SYSTEM", .writtenDisplay = Parameter::tr("System Default")});
    return choices;
}

Choices pointCloudComponentChoices(const Parameter &)
{
    // The choices appear in the order written here, as the parameter and its sorting wish are not
    // consulted.
    return choicesOf({"x",
                      "y",
                      "z",
                      "intensity",
                      "color_red",
                      "color_green",
                      "color_blue",
                      "classification",
                      "return",
                      "number_of_returns",
                      "angle",
                      "flight_line_edge",
                      "scan_direction",
                      "point_source_id",
                      "posix_time",
                      "user_data",
                      "gps_time",
                      "gps_week",
                      "normal_x",
                      "normal_y",
                      "normal_z"});
}

Choices pointCloudTypeChoices(const Parameter &)
{
    return choicesOf({"Real64", "Real32", "UInt8", "UInt16", "UInt32", "UInt64", "Int8", "Int16",
                      "Int32", "Int64", "String"});
}

} // namespace

ChoiceSet::Provider builtInChoices(const def::ChoiceSettings &settings)
{
    // Case matters for attributes and point cloud components, so "X" does not find "x". Encodings
    // and point cloud types leave the flag off, and "utf-8" finds "UTF-8".
    if (settings.is<def::AttributeSettings>())
        return {.elements = attributeChoices, .caseSensitive = true};
    if (settings.is<def::EncodingSettings>())
        return {.elements = encodingChoices};
    if (settings.is<def::PointCloudComponentSettings>())
        return {.elements = pointCloudComponentChoices, .caseSensitive = true};
    if (settings.is<def::PointCloudTypeSettings>())
        return {.elements = pointCloudTypeChoices};
    // Without an elements function, ChoiceSet::elements() yields an empty list.
    return {};
}

} // namespace ui::param::model
