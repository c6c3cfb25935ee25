#pragma once

#include "platform/paramdef/settings/ParameterOrConstant.h"
#include "vuxplatform_export.h"

#include <QFlags>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace ui::param::def {

struct NoChoiceSettings
{
};

struct AttributeSettings
{
    enum class ListMode {
        Expanded = 0,   ///< Any attribute; a list is offered by its elements.
        AllowLists = 1, ///< Any attribute; a list is chosen whole.
        ListsOnly = 2,  ///< Only list attributes, such as `a{}.b`.
        ListNames = 3,  ///< Only the names of lists, such as `a{}`.
    };

    ListMode listMode = ListMode::Expanded;
    bool nestedLists = false; ///< Lists inside lists are offered too.
    bool showIcon = true;

    bool expandLists() const { return listMode == ListMode::Expanded; }
};

struct CoordinateSystemSettings
{
    enum class Kind { Default = 0, CsMap = 1, Vorn = 2, Corvale = 3, Proj = 4 };

    Kind kind = Kind::Default;
    bool readFromFeature = false; ///< An empty value means: as the data says.
};

struct DbConnectionSettings
{
    QString format;
    QString family;
    bool allowEmbed = false; ///< "Embed Connection Parameters" is offered.
};

struct DynamicObjectBrowserSettings
{
    enum class SelectableKind { File = 1, Folder = 2, ExplicitSelection = 4 };
    Q_DECLARE_FLAGS(SelectableKinds, SelectableKind)

    struct Argument
    {
        enum class Kind { Linked = 0, Fixed = 1 };

        QString name; ///< Also the name of the form's parameter, for a linked argument.
        QString value;
        Kind kind = Kind::Linked;
    };

    QString serviceName;
    SelectableKinds selectableKinds = SelectableKind::File;
    bool returnIdentifiers = true;
    bool searchable = true;
    bool useCaptionAsNoun = false;
    bool multiSelect = false;
    QList<Argument> browserArguments;
    QString moduleName;
    QString itemIcon;
    QString containerIcon;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(DynamicObjectBrowserSettings::SelectableKinds)

struct EncodingSettings
{
};

struct ExposableFormatAttributeSettings
{
    QString format;
    bool isSource = true;
};

struct GeometryTransformationSettings
{
    enum class Kind { CsMap = 0, Vorn = 1, Grid = 2 };

    Kind kind = Kind::CsMap;
    QString source;
    QString destination;
};

struct PointCloudComponentSettings
{
};

struct PointCloudTypeSettings
{
};

struct ReaderSettings
{
    bool automatedTranslation = false;
};

/// Choices that are read from a dataset.
struct VUXPLATFORM_EXPORT ReaderValueSettings
{
    enum class Kind { FeatureTypes = 0, AttributeNames = 1, AttributeValues = 2, Versions = 3 };
    enum class History { Current = 0, Historical = 1 };

    struct Markers
    {
        QString value;
        QString display;
    };
    using Directive = std::pair<QString, ParameterOrConstant>;

    Kind kind = Kind::FeatureTypes;
    std::optional<ParameterOrConstant> format;
    std::optional<ParameterOrConstant> dataset;      ///< A constant is Qapt-encoded.
    std::optional<ParameterOrConstant> readerPrompt; ///< Always a parameter.
    QList<Directive> extraDirectives;                ///< Constants stand as written.
    QString metafile;
    std::optional<Markers> markers;
    std::optional<int> mode;
    History history = History::Historical;

    /// The extra directive of that name, in any letter case.
    std::optional<ParameterOrConstant> option(const QString &name) const;
};

struct WebConnectionSettings
{
    QStringList services; ///< Empty: any service.
    QStringList excludedServices;
};

struct WriterSettings
{
    bool automatedTranslation = false;
};

/// Where the choices of a parameter come from, beyond those that its definition lists.
/// The named accessors throw std::bad_variant_access for another kind.
///
/// Most parameters have none, and every parameter has these settings: they are kept apart, and
/// none costs no more than a null pointer.
class ChoiceSettings
{
public:
    using ReaderValueSettings = def::ReaderValueSettings;
    using Variant =
        std::variant<NoChoiceSettings, AttributeSettings, CoordinateSystemSettings,
                     DbConnectionSettings, DynamicObjectBrowserSettings, EncodingSettings,
                     ExposableFormatAttributeSettings, GeometryTransformationSettings,
                     PointCloudComponentSettings, PointCloudTypeSettings, ReaderSettings,
                     ReaderValueSettings, WebConnectionSettings, WriterSettings>;

    ChoiceSettings() = default;
    ChoiceSettings(const ChoiceSettings &other)
        : value_(other.value_ ? std::make_unique<Variant>(*other.value_) : nullptr)
    {}
    ChoiceSettings(ChoiceSettings &&) noexcept = default;
    ChoiceSettings &operator=(const ChoiceSettings &other)
    {
        if (this != &other)
            set(other.value());
        return *this;
    }
    ChoiceSettings &operator=(ChoiceSettings &&) noexcept = default;
    ~ChoiceSettings() = default;

    const Variant &value() const
    {
        static const Variant none;
        return value_ ? *value_ : none;
    }
    std::size_t index() const { return value().index(); }
    void set(Variant value)
    {
        if (std::holds_alternative<NoChoiceSettings>(value))
            value_.reset();
        else if (value_)
            *value_ = std::move(value);
        else
            value_ = std::make_unique<Variant>(std::move(value));
    }
    /// The settings of that kind, to change; throws std::bad_variant_access for another kind.
    template<typename T>
    T &edit()
    {
        if (!value_)
            value_ = std::make_unique<Variant>();
        return std::get<T>(*value_);
    }

    template<typename T>
    bool is() const
    {
        return std::holds_alternative<T>(value());
    }
    template<typename T>
    const T &get() const
    {
        return std::get<T>(value());
    }
    /// Null for another kind.
    template<typename T>
    const T *getIf() const
    {
        return std::get_if<T>(&value());
    }

    const AttributeSettings &attributeSettings() const { return get<AttributeSettings>(); }
    const CoordinateSystemSettings &coordinateSystemSettings() const
    {
        return get<CoordinateSystemSettings>();
    }
    const DbConnectionSettings &dbConnectionSettings() const { return get<DbConnectionSettings>(); }
    const DynamicObjectBrowserSettings &dynamicObjectBrowserSettings() const
    {
        return get<DynamicObjectBrowserSettings>();
    }
    const ReaderValueSettings &readerValueSettings() const { return get<ReaderValueSettings>(); }
    const WebConnectionSettings &webConnectionSettings() const
    {
        return get<WebConnectionSettings>();
    }

private:
    /// Null for NoChoiceSettings.
    std::unique_ptr<Variant> value_;
};

} // namespace ui::param::def
