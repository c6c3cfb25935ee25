#pragma once

#include "vuxprompter_export.h"

#include <QWidget>

class QVUXLineEdit;

/// Edits where the documentation is looked up when a topic is not installed: the address of the
/// online help. Left empty, the product's own address serves. It reads the setting when it is
/// made and writes it only when asked to save.
class VUXPROMPTER_EXPORT QVUXHelpUrlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QVUXHelpUrlWidget(QWidget *parent = nullptr);

    /// False when the address that the user typed is no web address; nothing is then written.
    bool saveSettings();
    void loadSettings();
    void loadDefaults();
    bool modified() const;
    /// Empty while the address can be saved, else the reason why not.
    QString problem() const;

signals:
    void changed();

private:
    QString storedText() const;

    /// What the page showed when it was loaded or last saved.
    QString shownText_;

    QVUXLineEdit *address_;
};
