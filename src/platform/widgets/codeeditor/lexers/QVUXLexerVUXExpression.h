#pragma once

#include "platform/widgets/codeeditor/lexers/QVUXLexer.h"
#include "platform/widgets/codeeditor/lexers/ShiftingList.h"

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
    Range read(const TextReader &read, int length) override;
    /// Reads again from a line that starts outside any call, before the edit, to the first such
    /// line after it that also started one before the edit.
    Range readAfterEdit(const TextReader &read, int length, int from, int removed,
                        int added) override;
    bool readsAroundAnEdit() const override { return true; }
    QVector<Part> partsIn(int from, int to) const override;

    /// How many characters the last reading took from the text.
    int lastReadLength() const { return lastReadLength_; }
    /// How many times the text was read, whole or around an edit.
    int readings() const { return readings_; }

private:
    struct PartStart
    {
        int &operator()(Part &part) const { return part.start; }
    };
    struct Itself
    {
        int &operator()(int &position) const { return position; }
    };

    /// What a stretch of the text holds, with positions in the whole text.
    struct Stretch
    {
        QVector<Part> parts;
        /// The line feeds that lie outside any call.
        QVector<int> lineFeeds;
        QVector<int> parentheses;
    };

    /// Finds what \a text, which starts at \a offset of the whole text, holds. False where it
    /// cannot stand for the same stretch of a longer text.
    bool lexStretch(const QString &text, int offset, bool toEnd, Stretch &found) const;
    /// The same for a stretch without a line too long to colour.
    bool lexPiece(const QString &text, int offset, bool toEnd, Stretch &found) const;

    // What was found in the text last read, for reading only around the next edit.
    ShiftingList<Part, PartStart> parts_;
    ShiftingList<int, Itself> lineFeeds_;
    ShiftingList<int, Itself> parentheses_;
    int length_ = -1;
    int lastReadLength_ = 0;
    int readings_ = 0;

    QStringList attributes_;
    QStringList parameters_;
};
