#pragma once

#include "platform/widgets/codeeditor/lexers/QVUXLexer.h"

#include <QStringList>

/// Finds function calls, attribute values and parameter references in an expression, and marks the
/// names that are not known. While a list of names is empty, every name of its kind passes.
class VUXPLATFORM_EXPORT QVUXLexerVUXExpression : public QVUXLexer
{
    Q_OBJECT

public:
    using QVUXLexer::QVUXLexer;

    void setValidAttributes(const QStringList &names);
    void setValidGlobalParameters(const QStringList &names);

    QVector<Part> findParts(const QString &text) const override;

private:
    QStringList attributes_;
    QStringList parameters_;
};
