#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

namespace ui::param::model {

/// The saved sets of parameter values (presets) of one context, such as a format's reader settings.
///
/// Named sets are kept on disk. Every call reads or rewrites the file, the latter under a lock, so
/// any number of managers and processes can work on a context at once. Two further sets have fixed
/// identifiers and last as long as the process.
///
///     DefaultManager defaults(DefaultManager::getContextForFormat("CSV2", true));
///     form.setValues(defaults.getValuesForPrimaryDefaultSet());
class VUXPLATFORM_EXPORT DefaultManager
{
public:
    using Values = QHash<QString, QString>;

    /// The values that the product ships with, put there by whoever builds the form.
    static constexpr char kVuxDefaultSetId[] = "VUX_DEFAULTS";
    /// The values last used in this session.
    static constexpr char kVuxObjDefaultSetId[] = "VUX_SESSION_DEFAULTS";

    static constexpr char kVuxBackgroundMapContext[] = "VUX_BACKGROUND_MAPS";

    explicit DefaultManager(const QString &context);

    static QString getContextForFormat(const QString &format, bool isSource);

    /// False while the file of the context cannot be read, as when it is damaged. Its sets then
    /// read as none, and the first change sets the file aside.
    bool isReadable() const;

    /// The saved sets: name to identifier.
    QHash<QString, QString> getDefaultSets() const;
    /// The set that new forms start from, name to identifier; empty if none was chosen.
    QHash<QString, QString> getPrimaryDefaultSetName() const;

    Values getValuesForDefaultSet(const QString &id) const;
    /// The values of every saved set, by identifier, from one reading of the file.
    QHash<QString, Values> getValuesForDefaultSets() const;
    Values getValuesForPrimaryDefaultSet() const;

    /// The new set's identifier; empty if the name is empty or taken, or saving failed.
    QString createDefaultSet(const QString &name, const Values &values, bool primary = false);
    /// Writes the values over those of the set; its other values stay.
    bool updateDefaultSetValues(const QString &id, const Values &values);
    bool removeDefaultSet(const QString &id);

    /// Takes names out of one of the two sets that last as long as the process.
    void removeVUXTempValues(const QStringList &names, const QString &id = kVuxDefaultSetId);

private:
    QString context_;
};

} // namespace ui::param::model
