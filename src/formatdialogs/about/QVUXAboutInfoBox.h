#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QHash>

/// "VUX Information": edition, version, locale, home folder and operating system.
class VUXPROMPTER_EXPORT QVUXAboutInfoBox : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXAboutInfoBox(QWidget *parent = nullptr);

    /// The same facts, under the keys that the support page expects.
    QHash<QString, QString> supportInfo() const;

private:
    QHash<QString, QString> rows_;
};

/// The information box's one tab.
class QVUXAboutInfoBoxGeneralTab : public QWidget
{
    Q_OBJECT

public:
    /// Adds what it shows to \a rows, under untranslated keys.
    QVUXAboutInfoBoxGeneralTab(QHash<QString, QString> &rows, QWidget *parent);
};
