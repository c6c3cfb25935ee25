#pragma once

#include "vuxprompter_export.h"

#include <QIcon>
#include <QWidget>

/// One page of the options dialog. A page names itself in its constructor (title, help topic, icon
/// and subtitle) and answers the dialog's calls: load before the dialog shows, save on Apply or OK,
/// defaults on request. A page without settings of its own keeps the answers given here.
class VUXPROMPTER_EXPORT OptionsPage : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsPage(QWidget *parent = nullptr);

    QString title() const { return title_; }
    QString helpTopic() const { return helpTopic_; }
    QIcon icon() const { return icon_; }
    QString subTitle() const { return subTitle_; }
    void setSubTitle(const QString &subTitle);

signals:
    void modificationStateChanged(bool modified);

public slots:
    /// False when something could not be stored; the dialog then stays open.
    virtual bool saveSettings() { return true; }
    virtual void loadSettings() {}
    virtual void loadDefaults() {}
    virtual bool modified() const { return false; }
    /// Called each time the page comes to the front.
    virtual void gotSelected() {}
    /// False, with the reason in @p message, while the page holds a value that cannot be saved.
    virtual bool isValid(QString &message) const;

protected:
    QString title_;
    QString helpTopic_;
    QIcon icon_;

private:
    QString subTitle_;
};
