#pragma once

#include "vuxprompter_export.h"

#include <QHash>
#include <QStringList>

/// \file
/// The settings of readers and writers, outside any dialog.

class IVUXSession;

namespace ui::param::model {
class Form;
}

/// The names and values, alternating, of the parameters that each feature type of a format has.
///
/// Without a session they are those that \a storedValues holds under "READER_DEFLINE_PARMS" or
/// "WRITER_DEFLINE_PARMS". With one they are the metafile's, as \a directives make them; but where
/// there are both directives and a stored list, that list says which parameters there are.
VUXPROMPTER_EXPORT QStringList QVUXDeflineParmeters(const QString &format, bool isReader,
                                                    IVUXSession *session,
                                                    const QStringList &directives,
                                                    const QHash<QString, QString> &storedValues);

/// The GUI lines that a settings file gives for \a version: its "VERSION:" block of that number,
/// else the nearest lower one, else the lines before all blocks. Empty when the file cannot be
/// read.
VUXPROMPTER_EXPORT QString getGuiLines(const char *settingsFile, int version);

/// Removes the parameters through which a workspace asks for its source datasets.
VUXPROMPTER_EXPORT void removeSourceDatasetParameters(ui::param::model::Form &form);
