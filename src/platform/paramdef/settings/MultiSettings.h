#pragma once

#include "vuxplatform_export.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace ui::param::def {

struct Form;

/// The options of an embedded reader or writer prompt.
struct FormatPromptSettings
{
    bool connectionSettingsOnly = false;
    bool noCoordinateSystem = false;
    bool connectToForm = false; ///< The prompt takes the user parameters of the parameter's form.
    bool noGroupBox = false;
    bool noSpatialSettings = false;
    bool multipleDatasets = false;
    bool allowAttributes = false;
    bool useSessionDefaults = true;
    std::optional<QStringList> forcedFormats;
    std::optional<QStringList> hiddenSettings;
};

struct AuthenticatorSettings
{
    QString title;
};

/// A value that bundles the values of several sub-parameters.
struct VUXPLATFORM_EXPORT MultiSettings
{
    enum class Kind { ReaderPrompt = 0, WriterPrompt = 1, XmlFlatten = 2, Authenticator = 3 };

    struct Set
    {
        QString name;
        std::shared_ptr<const Form> form; ///< Never null; empty for a set kept in a file.
        QString configReference;          ///< Empty for a set defined inline.
        QString controlParameter;
    };

    std::optional<Kind> kind; ///< Absent for a MULTIPARAMETER, whose sub-parameters are in `sets`.
    QList<Set> sets;
    FormatPromptSettings formatPrompt;
    AuthenticatorSettings authenticator;

    /// Names and values, alternating.
    static QStringList getKeyValueList(const QString &value);
    static QString getValueFromList(const QStringList &namesAndValues);
};

/// The lines of a definition file; a relative @p reference starts at the home folder. A file that
/// cannot be read is logged and has no lines.
VUXPLATFORM_EXPORT QStringList configLinesForFile(const QString &reference);
/// The file that defines the set @p choice in the folder @p reference.
VUXPLATFORM_EXPORT QString choiceToControlFile(const QString &reference, const QString &choice);
VUXPLATFORM_EXPORT QStringList configLinesForChoice(const QString &reference,
                                                    const QString &choice);

} // namespace ui::param::def
