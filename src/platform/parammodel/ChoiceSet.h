#pragma once

#include "platform/paramdef/Parameter.h"
#include "vuxplatform_export.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace ui::param::model {

class Parameter;

/// The choices that a parameter's choice settings stand for, worked out on first use.
///
/// Attributes, encodings and the point cloud kinds are known here. Higher floors supply the rest:
///
///     const ChoiceSet::Registration choices(def::DbConnectionSettings{}, {.elements = list});
class VUXPLATFORM_EXPORT ChoiceSet
{
public:
    struct Provider
    {
        std::function<QList<def::ChoiceElement>(const Parameter &)> elements;
        bool caseSensitive = false;
        bool slow = false; ///< Worth a wait cursor.
        /// Judges a typed text, where more is acceptable than can be listed.
        std::function<bool(const Parameter &, const QString &text, QString &message)> checkText =
            {};
    };

    /// Has a provider serve one kind of choice settings for as long as it lives; may be static.
    class VUXPLATFORM_EXPORT Registration
    {
    public:
        /// Only the kind of \a settings matters.
        Registration(const def::ChoiceSettings::Variant &settings, Provider provider);
        ~Registration();

    private:
        Q_DISABLE_COPY_MOVE(Registration)

        std::size_t kind_;
        Provider provider_;
    };

    /// Null for a parameter without choice settings. The set is empty if nothing provides its kind.
    /// The parameter must outlive it.
    static std::unique_ptr<ChoiceSet> createChoiceSet(const Parameter &parameter);

    const QList<def::ChoiceElement> &elements() const;
    const def::ChoiceSettings &settings() const { return settings_; }
    bool isCaseSensitive() const { return provider_.caseSensitive; }
    bool isSlow() const { return provider_.slow; }
    /// True unless the provider objects to the typed text, which \a message then explains.
    bool checkText(const QString &text, QString &message) const
    {
        return !provider_.checkText || provider_.checkText(parameter_, text, message);
    }

    // Each hands back unchanged a text that the set does not know.
    QString valueToDisplayString(const QString &value) const;
    QString displayStringToValue(const QString &display) const;

private:
    ChoiceSet(const Parameter &parameter, Provider provider);

    const def::ChoiceElement *
    find(const QString &text,
         const std::function<QString(const def::ChoiceElement &)> &textOf) const;

    const Parameter &parameter_;
    def::ChoiceSettings settings_;
    Provider provider_;
    mutable std::optional<QList<def::ChoiceElement>> elements_;
};

} // namespace ui::param::model
