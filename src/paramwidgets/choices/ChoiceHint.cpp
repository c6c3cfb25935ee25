/*
 * Chooses the sentence that tells the user what an editable choice accepts. The kind of choice
 * settings decides first; number settings count only when no listed kind matches, and a general
 * sentence covers the rest. The strings are translated in the context QVUXParameterChoice, and
 * each is its own lookup key, so rewording one loses its translation until the catalogues follow.
 */
#include "paramwidgets/choices/ChoiceHint.h"

#include "platform/paramdef/Parameter.h"

using namespace ui::param::def;

QString ChoiceHint::forDefinition(const Parameter &definition)
{
    const ChoiceSettings &choices = definition.choiceSettings;
    if (choices.is<AttributeSettings>())
        return tr("Enter an attribute name or select one from the list");
    if (choices.is<CoordinateSystemSettings>())
        return tr("Enter a coordinate system or select one from the list");
    if (choices.is<DbConnectionSettings>())
        return tr("Enter a database connection or select one from the list");
    if (choices.is<DynamicObjectBrowserSettings>())
        return tr("Enter a service value or select one from the list");
    if (choices.is<EncodingSettings>())
        return tr("Enter an encoding or select one from the list");
    if (choices.is<ExposableFormatAttributeSettings>())
        return tr("Enter an exposable format attribute or select one from the list");
    if (choices.is<GeometryTransformationSettings>())
        return tr("Enter a geometry transformation or select one from the list");
    if (choices.is<PointCloudComponentSettings>())
        return tr("Enter an point cloud component or select one from the list");
    if (choices.is<PointCloudTypeSettings>())
        return tr("Enter a point cloud type or select one from the list");
    if (choices.is<ReaderSettings>())
        return tr("Enter a reader or select one from the list");
    if (choices.is<ReaderValueSettings>())
        return tr("Enter a reader parameter or select one from the list");
    if (choices.is<WebConnectionSettings>())
        return tr("Enter a web connection or select one from the list");
    if (choices.is<WriterSettings>())
        return tr("Enter a writer or select one from the list");

    // A numeric definition gets this far only without one of the choice kinds above; one with
    // ReaderSettings, for instance, is told to enter a reader.
    const auto *number = definition.settingsIf<NumberSettings>();
    if (!number)
        return tr("Select an item from the list or enter a text string");
    if (!number->integerMultipleOf())
        return tr("Enter a floating point value or choose a value");
    // The steps from here on dereference multipleOf, which relies on the integerMultipleOf() test
    // above. A step of 1 admits every integer and gets the plain wording, while a step of 5 gives
    // "Enter a multiple of 5 or choose a value".
    if (*number->multipleOf == 1)
        return tr("Enter an integer or select a value");
    return tr("Enter a multiple of %0 or choose a value").arg(*number->multipleOf);
}
