#pragma once

#include "vuxplatform_export.h"

class QCompleter;
class QLineEdit;
class QVUXFormatModel;

/// Has \a lineEdit offer the formats whose description, short name or extensions hold what is
/// typed. The completer is a child of \a model, and its indexes answer
/// QVUXFormatModel::ShortNameRole.
VUXPLATFORM_EXPORT QCompleter *addFormatCompleter(QLineEdit *lineEdit, QVUXFormatModel *model);
