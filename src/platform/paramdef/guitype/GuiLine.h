#pragma once

#include "platform/paramdef/guitype/Type.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace ui::param::def::guitype {

/// Walks the words of a line. Words are separated by blanks that stand outside quotes.
class WordReader
{
public:
    explicit WordReader(QString line);

    /// The next word as written; empty at the end of the line.
    QString peek() const;
    /// The same without a copy, valid while the reader lives.
    QStringView peekView() const;
    QString next();
    /// Moves past the next word without copying it.
    void skip();
    /// Everything from the next word on, without the line's end.
    QString rest() const;

private:
    void skipBlanks();
    int wordEnd() const;

    QString line_;
    int position_ = 0;
};

/// Reads `[GUI] [flags] TYPE [NAME [configuration] [prompt]]`. On failure @p reason, which may be
/// null, says why without quoting the line.
std::optional<Type> readGuiLine(const QString &line, QString *reason);
QString writeGuiLine(const Type &type);

} // namespace ui::param::def::guitype
