#pragma once

#include "vuxplatform_export.h"

#include <Qt>

VUXPLATFORM_EXPORT void QVUXSetCursorToWait();
VUXPLATFORM_EXPORT void QVUXRestoreCursor();

/// Shows a cursor over the whole application while it lives.
class VUXPLATFORM_EXPORT QVUXSetCursor
{
public:
    [[nodiscard]] explicit QVUXSetCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~QVUXSetCursor();
    Q_DISABLE_COPY_MOVE(QVUXSetCursor)
};
