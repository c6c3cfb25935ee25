/*
 * Chooses the widget class for a parameter from its definition and has a registered factory build
 * it. decide() sends the definition's settings through DecisionTable, which gives the keyword of a
 * class, or an empty Decision to leave the choice to the registry. createParameter() builds from
 * that result, while makesSelfContainedRow() uses the same decision to tell, without building
 * anything, whether the row stands alone. A change to the table therefore affects both. Default
 * macros get a factory of their own here, which makes no widget.
 */
#include "paramform/parameter/QVUXParameterFactory.h"

#include "paramform/parameter/QVUXParameter.h"
#include "platform/paramdef/Parameter.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/TypeRegistry.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <variant>

using namespace ui::param;

namespace {

/// A widget class, named by one of the keywords under which it is registered.
struct WidgetClass
{
    // The key that createParameter() looks up in the TypeRegistry. A keyword with no factory
    // behind it gives no widget.
    const char *keyword;
};

constexpr WidgetClass kAttr{"ATTR"};
constexpr WidgetClass kAuthenticator{"AUTHENTICATOR"};
constexpr WidgetClass kCheckbox{"CHECKBOX"};
constexpr WidgetClass kChoice{"CHOICE"};
constexpr WidgetClass kColor{"COLOR"};
constexpr WidgetClass kCoordSys{"COORDSYS"};
constexpr WidgetClass kCorvaleCoordSys{"CORVALE_COORDSYS"};
constexpr WidgetClass kDatetime{"DATETIME"};
constexpr WidgetClass kFeatureTypes{"FEATURE_TYPES"};
constexpr WidgetClass kFloatOrChoice{"FLOAT_OR_CHOICE"};
constexpr WidgetClass kFont{"FONT"};
constexpr WidgetClass kFontName{"FONTNAME"};
constexpr WidgetClass kFormatPick{"READERPICK"};
constexpr WidgetClass kFormatPrompt{"READERPROMPT"};
constexpr WidgetClass kGDQVersion{"GDQ_VERSION_LIST"};
constexpr WidgetClass kGeometry{"GEOMETRY"};
constexpr WidgetClass kGeometryPick{"GEOMETRY_PICK"};
constexpr WidgetClass kGroup{"GROUP"};
constexpr WidgetClass kGTrans{"GTRANS"};
constexpr WidgetClass kGuiLineTable{"GUI_LINE_TABLE"};
constexpr WidgetClass kIconPick{"ICONPICK"};
constexpr WidgetClass kListBox{"LISTBOX"};
constexpr WidgetClass kMessage{"MESSAGE"};
constexpr WidgetClass kMultiDir{"MULTIDIR"};
constexpr WidgetClass kMultiFile{"MULTIFILE"};
constexpr WidgetClass kMultiParam{"MULTIPARAMETER"};
constexpr WidgetClass kNamedConnection{"NAMED_CONNECTION"};
constexpr WidgetClass kNumber{"FLOAT"};
constexpr WidgetClass kNumericRange{"NUMERIC_RANGE"};
constexpr WidgetClass kOdbc{"ODBC"};
constexpr WidgetClass kPassword{"PASSWORD"};
constexpr WidgetClass kPceTextEdit{"TEXT_EDIT_PCE"};
constexpr WidgetClass kRadioGroup{"RADIO_GROUP"};
constexpr WidgetClass kRadioParameterGroup{"RADIOPARAMETERGROUP"};
constexpr WidgetClass kRangeSlider{"RANGE_SLIDER"};
constexpr WidgetClass kRasterTextEdit{"TEXT_EDIT_RASTER"};
constexpr WidgetClass kTextEdit{"TEXT_EDIT"};
constexpr WidgetClass kTextEditR{"TEXT_EDIT_RSTATS"};
constexpr WidgetClass kTextEditSql{"TEXT_EDIT_SQL"};
constexpr WidgetClass kTextEditWebSocket{"TEXT_EDIT_WEBSOCKET"};
constexpr WidgetClass kTextEditXQuery{"TEXT_EDIT_XQUERY"};
constexpr WidgetClass kTransformation{"XFORMATION"};
constexpr WidgetClass kVornCoordSys{"VORN_COORDSYS"};
constexpr WidgetClass kVornLayer{"VORN_LAYER"};
constexpr WidgetClass kWebSelect{"WEB_SELECT"};
constexpr WidgetClass kXmlFlattenOptions{"XML_FLATTEN_OPTIONS"};

using Decision = std::optional<WidgetClass>;
// Names no class: createParameter() then turns to TypeRegistry::createParameter(), and
// makesSelfContainedRow() answers false.
constexpr Decision kByTypeKeyword;

/// Visits a definition's settings and names the widget class for them.
class DecisionTable
{
public:
    explicit DecisionTable(const def::Parameter &definition)
        : definition_(definition)
    {}

    Decision operator()(const def::ColorSettings &) const { return kColor; }
    Decision operator()(const def::DatetimeSettings &) const { return kDatetime; }
    Decision operator()(const def::IconSettings &) const { return kIconPick; }
    Decision operator()(const def::MessageSettings &) const { return kMessage; }
    Decision operator()(const def::PasswordSettings &) const { return kPassword; }
    Decision operator()(const def::RadioSettings &) const { return kRadioGroup; }
    Decision operator()(const def::RangeSettings &) const { return kNumericRange; }
    Decision operator()(const def::HeldApart<def::TableSettings> &) const { return kGuiLineTable; }

    Decision operator()(const def::CheckboxSettings &) const
    {
        // Types that start with "ACTIVE" are left to the registry, here as in a dropdown without
        // choice settings.
        return isActive() ? kByTypeKeyword : kCheckbox;
    }

    Decision operator()(const def::FileSettings &file) const
    {
        switch (file.kind) {
        case def::FileSettings::Kind::File:
            return kMultiFile;
        case def::FileSettings::Kind::Folder:
            return kMultiDir;
        case def::FileSettings::Kind::Layer:
            return kVornLayer;
        default:
            return kByTypeKeyword;
        }
    }

    Decision operator()(const def::FontSettings &font) const
    {
        // One of the three extras is enough for kFont.
        return font.includeEffects || font.includeSize || font.includeStyle ? kFont : kFontName;
    }

    Decision operator()(const def::GeometrySettings &geometry) const
    {
        const bool picked = geometry.geometryEncoding == def::GeometrySettings::Encoding::GeoJson;
        return picked ? kGeometryPick : kGeometry;
    }

    Decision operator()(const def::GroupSettings &group) const
    {
        return group.isRadioParameter ? kRadioParameterGroup : kGroup;
    }

    Decision operator()(const def::MultiSettings &multi) const
    {
        // The unset kind has to be handled before *multi.kind is read below.
        if (!multi.kind)
            return kMultiParam;
        switch (*multi.kind) {
        case def::MultiSettings::Kind::ReaderPrompt:
        case def::MultiSettings::Kind::WriterPrompt:
            return kFormatPrompt;
        case def::MultiSettings::Kind::XmlFlatten:
            return kXmlFlattenOptions;
        case def::MultiSettings::Kind::Authenticator:
            return kAuthenticator;
        }
        // Reached only by a value outside the cases above. As the switch has no default, a
        // compiler can warn when a new Kind is not handled.
        return kByTypeKeyword;
    }

    Decision operator()(const def::NumberSettings &number) const
    {
        // Choices take precedence over a slider. A minimum of 1, a maximum of 10 and showSlider
        // give kRangeSlider, but kFloatOrChoice once there are choices, and kNumber if a limit is
        // missing or the slider is off.
        if (!definition_.choices.isEmpty())
            return kFloatOrChoice;
        return number.minimum && number.maximum && number.showSlider ? kRangeSlider : kNumber;
    }

    Decision operator()(const def::DropdownSettings &) const
    {
        if (offers<def::NoChoiceSettings>())
            return isActive() ? kByTypeKeyword : kChoice;
        if (offers<def::AttributeSettings>())
            return kAttr;
        if (offers<def::DbConnectionSettings, def::WebConnectionSettings>())
            return kNamedConnection;
        if (offers<def::EncodingSettings, def::PointCloudTypeSettings>())
            return kChoice;
        if (offers<def::ReaderSettings, def::WriterSettings>())
            return kFormatPick;
        return forReaderValues();
    }

    Decision operator()(const def::ListboxSettings &) const
    {
        // A tree has no such shortcut: without choice settings it falls through forListOrTree()
        // and forReaderValues() to kByTypeKeyword, where a list box gets kListBox.
        if (offers<def::NoChoiceSettings, def::ExposableFormatAttributeSettings>())
            return kListBox;
        return forListOrTree();
    }

    Decision operator()(const def::TreeSettings &) const { return forListOrTree(); }

    Decision operator()(const def::TextSettings &text) const
    {
        const def::ChoiceSettings &choices = definition_.choiceSettings;
        // Only text without choice settings has its choices list and type examined. Otherwise the
        // kind of choice settings picks the class, and the editor matters just for point cloud
        // components.
        if (offers<def::NoChoiceSettings>())
            return forPlainText(text.editor);
        if (offers<def::AttributeSettings>())
            return kAttr;
        if (offers<def::EncodingSettings>())
            return kChoice;
        if (offers<def::PointCloudComponentSettings>())
            return text.editor == Editor::PointCloud ? kPceTextEdit : kChoice;
        if (const auto *systems = choices.getIf<def::CoordinateSystemSettings>())
            return forCoordinateSystems(systems->kind);
        if (const auto *transformations = choices.getIf<def::GeometryTransformationSettings>()) {
            const bool grid =
                transformations->kind == def::GeometryTransformationSettings::Kind::Grid;
            return grid ? kGTrans : kTransformation;
        }
        return kByTypeKeyword;
    }

private:
    using Editor = def::TextSettings::Editor;

    template<typename... ChoiceKinds>
    bool offers() const
    {
        return (definition_.choiceSettings.is<ChoiceKinds>() || ...);
    }

    bool isActive() const { return definition_.type.startsWith("ACTIVE"); }

    Decision forListOrTree() const
    {
        if (offers<def::AttributeSettings>())
            return kListBox;
        if (offers<def::DynamicObjectBrowserSettings>())
            return kWebSelect;
        return forReaderValues();
    }

    Decision forReaderValues() const
    {
        // The last step for dropdowns, list boxes and trees: choice settings that matched nothing
        // earlier and are not reader values are left to the registry. Versions have a class of
        // their own, and the other kinds of reader values share kFeatureTypes.
        const auto *values = definition_.choiceSettings.getIf<def::ReaderValueSettings>();
        if (!values)
            return kByTypeKeyword;
        return values->kind == def::ReaderValueSettings::Kind::Versions ? kGDQVersion
                                                                        : kFeatureTypes;
    }

    static WidgetClass forCoordinateSystems(def::CoordinateSystemSettings::Kind kind)
    {
        switch (kind) {
        case def::CoordinateSystemSettings::Kind::Corvale:
            return kCorvaleCoordSys;
        case def::CoordinateSystemSettings::Kind::Vorn:
            return kVornCoordSys;
        default:
            return kCoordSys;
        }
    }

    // The tests run in order of precedence: a non-empty choices list beats the "ODBC" type, and
    // both beat the editor. A definition with choices and the Sql editor is thus a kChoice;
    // without choices it is a kTextEditSql, unless its type is "ODBC".
    WidgetClass forPlainText(Editor editor) const
    {
        if (!definition_.choices.isEmpty())
            return kChoice;
        if (definition_.type == "ODBC")
            return kOdbc;
        switch (editor) {
        case Editor::Raster:
            return kRasterTextEdit;
        case Editor::R:
            return kTextEditR;
        case Editor::Sql:
            return kTextEditSql;
        case Editor::WebSocket:
            return kTextEditWebSocket;
        case Editor::XQuery:
            return kTextEditXQuery;
        default:
            // For editors without a case above. A type such as "STRING_OR_CHOICE" gets kChoice
            // here although its choices list is empty.
            return definition_.type.contains("CHOICE") ? kChoice : kTextEdit;
        }
    }

    const def::Parameter &definition_;
};

Decision decide(const def::Parameter &definition)
{
    // A hidden parameter is left to the registry, unless it has the HiddenWidget flag, in which
    // case it goes through the table like a visible one.
    const bool builtHidden =
        definition.deprecatedFlags().testFlag(def::guitype::Flag::HiddenWidget);
    if (definition.isHidden() && !builtHidden)
        return kByTypeKeyword;
    // std::visit() needs an overload for each alternative of the settings, so a new kind of
    // settings also needs an entry in DecisionTable.
    return std::visit(DecisionTable(definition), definition.settings);
}

/// The classes whose widgets stand alone, as makesSelfContainedRow() asks.
bool isSelfContained(const WidgetClass &widgetClass, const def::Parameter &definition)
{
    // These classes qualify whatever the definition says. kTextEdit is left out because it depends
    // on the text settings tested below; a class in neither place does not qualify.
    static constexpr WidgetClass kSelfContained[] = {
        kCheckbox, kChoice,    kColor,    kDatetime,      kFont,        kFontName,     kNumber,
        kPassword, kMultiFile, kMultiDir, kFloatOrChoice, kRangeSlider, kNumericRange, kIconPick,
    };
    const auto named = [&widgetClass](const WidgetClass &other) {
        // Compared as text, since equal string literals need not share an address.
        return qstrcmp(widgetClass.keyword, other.keyword) == 0;
    };
    if (std::any_of(std::begin(kSelfContained), std::end(kSelfContained), named))
        return true;
    if (!named(kTextEdit))
        return false;
    // An inline editor grows with the view, and a read-only text narrows the parameter's kinds of
    // value when it is made.
    const auto *text = definition.settingsIf<def::TextSettings>();
    return text && !text->showInlineEditor && !text->readOnly;
}

/// A default macro is a value without a widget.
class VUXDefaultMacroFactory final : public model::ParameterFactory
{
public:
    // The registry is handed a pointer to this object, so the destructor has to withdraw it under
    // the same type.
    VUXDefaultMacroFactory()
    {
        model::TypeRegistry::instance().regType(def::kDefaultMacroType, this);
    }
    ~VUXDefaultMacroFactory() override
    {
        model::TypeRegistry::instance().unregType(def::kDefaultMacroType, this);
    }

    // Null is the regular answer here and not a failure, which leaves destroy() with nothing to
    // free.
    QWidget *create(model::Parameter &, QWidget *) const override { return nullptr; }
    void destroy(QWidget *) const override {}
};

// Not used by name: it exists for its constructor and destructor, which register the type during
// static initialization and remove it at teardown.
const VUXDefaultMacroFactory defaultMacroFactory;

} // namespace

bool QVUXParameterFactory::makesSelfContainedRow(const model::Parameter &parameter)
{
    const def::Parameter &definition = parameter.definition();
    // A condition on the enabled state ties the row to the rows it names.
    if (definition.enabled || definition.isHidden())
        return false;
    // Hidden parameters have already returned, so decide() consults the table here. An empty
    // result says nothing about the widget to come, and the row then does not count as
    // self-contained.
    const Decision widgetClass = decide(definition);
    return widgetClass && isSelfContained(*widgetClass, definition);
}

// The result can be null: when no factory is registered under the keyword, when a factory creates
// nothing, or when the widget is not a QVUXParameter and qobject_cast rejects it. Callers have to
// test it.
QVUXParameter *QVUXParameterFactory::createParameter(model::Parameter *parameter, QWidget *parent)
{
    const model::TypeRegistry &registry = model::TypeRegistry::instance();
    const Decision widgetClass = decide(parameter->definition());
    if (!widgetClass)
        return qobject_cast<QVUXParameter *>(registry.createParameter(*parameter, parent));

    const model::ParameterFactory *factory =
        registry.factory(QString::fromLatin1(widgetClass->keyword));
    return factory ? qobject_cast<QVUXParameter *>(factory->create(*parameter, parent)) : nullptr;
}
