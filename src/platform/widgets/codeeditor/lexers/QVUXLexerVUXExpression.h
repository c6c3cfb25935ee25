#pragma once

#include "platform/widgets/codeeditor/lexers/QVUXLexer.h"

#include <QStringList>
#include <QVector>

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
    /// Reads again from a line that starts outside any call, before the edit, to the first such
    /// line after it that also started one before the edit.
    QVector<Part> findPartsAfterEdit(const QString &text, int from, int removed,
                                     int added) const override;

    /// How many characters the last call of findParts() or findPartsAfterEdit() read.
    int lastReadLength() const { return lastReadLength_; }

private:
    /// The parts of text.mid(offset, length), with their positions in the whole text, and the
    /// positions of the line feeds that lie outside any call. False where the stretch read
    /// cannot stand for the same stretch of a longer text.
    bool lexStretch(const QString &text, int offset, int length, bool toEnd, QVector<Part> &parts,
                    QVector<int> &lineFeeds) const;

    // What was found in the text last read, for reading only around the next edit.
    mutable QVector<Part> parts_;
    mutable QVector<int> lineFeeds_;
    mutable int length_ = -1;
    mutable int lastReadLength_ = 0;

    QStringList attributes_;
    QStringList parameters_;
};
