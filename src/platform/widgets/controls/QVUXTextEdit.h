#pragma once

#include "vuxplatform_export.h"

#include <QTextBrowser>

/// A rich text box with an object name. It is read-only, Tab leaves it and its web and mail links
/// open in the browser (see LinkOpener.h).
class VUXPLATFORM_EXPORT QVUXTextEdit : public QTextBrowser
{
    Q_OBJECT

public:
    explicit QVUXTextEdit(const QString &name, QWidget *parent = nullptr);
};
