#pragma once

#include "vuxplatform_export.h"

#include <QStringList>

#include <memory>

// Formats that reach their datasets through a named database connection.

namespace ui::param::def {
class IUIContext;
}

namespace ui::param::model {

class Form;

/// The families of the formats that have a connection form, sorted: "PostgreSQL", "SQLite".
VUXPLATFORM_EXPORT QStringList getDbFamilyList();

/// The format through which a family's connections are tested; empty for an unknown family.
VUXPLATFORM_EXPORT QString getFormatForFamily(const QString &family);

/// The family whose connections a format uses; the format itself when it names none.
VUXPLATFORM_EXPORT QString getFamilyForFormat(const QString &format);

/// The parameter of the settings form that names the connection; empty when there is none.
VUXPLATFORM_EXPORT QString getNamedConnectionParameterName(const QString &format, bool isSource);

/// A new form of a connection's parameters; null when the format takes no connection.
VUXPLATFORM_EXPORT std::unique_ptr<Form>
getNamedConnectionQuery(const QString &format, def::IUIContext *context = nullptr);

/// A connection form asks for existing files as its "DATASET". For a writer this makes it ask for
/// one file, which may be new.
VUXPLATFORM_EXPORT void convertNamedConnectionDataset(Form &form, bool isSource);

/// The parameters that a settings form made of `lines` must not show, because its named connection
/// supplies them.
VUXPLATFORM_EXPORT QStringList getNCMacros(const QString &format, const QStringList &lines);

} // namespace ui::param::model
