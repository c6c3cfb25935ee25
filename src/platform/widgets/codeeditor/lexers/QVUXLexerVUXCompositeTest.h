#pragma once

#include "platform/widgets/codeeditor/lexers/QVUXLexer.h"

/// Splits a composite test such as "1 AND NOT (2 OR 3)" into keywords, brackets and operands, and
/// marks brackets without a partner and keywords that lack an operand. White space gives no part.
class VUXPLATFORM_EXPORT QVUXLexerVUXCompositeTest : public QVUXLexer
{
    Q_OBJECT

public:
    using QVUXLexer::QVUXLexer;

    QVector<Part> findParts(const QString &text) const override;
};
