#pragma once

#include "vuxplatform_export.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class QWidget;

using QVUXStringPair = QPair<QString, QString>;
using QVUXStringPairList = QList<QVUXStringPair>;

/// Opens help in the user's browser. A help context is a web address or a keyword; a keyword names
/// a page in the home folder's help/, or else a topic of the online documentation.
class VUXPLATFORM_EXPORT QVUXHelpAssistant
{
public:
    QVUXHelpAssistant() = delete;

    /// Whether a page is installed for @p keyword.
    static bool hasKeyword(const QString &keyword);
    static QUrl helpUrl(const QString &context);
    static void showHelp(const QString &context, QWidget *parent = nullptr);
    /// Opens any page in the browser. When no browser starts, a message gives the address so that
    /// the user can open it by hand, and the answer is false.
    static bool showPage(const QUrl &url, QWidget *parent = nullptr);

    /// The entry that divides a list of (context, title) pairs into groups.
    static QVUXStringPair separator();
};
