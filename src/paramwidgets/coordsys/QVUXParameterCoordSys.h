#pragma once

#include "paramform/parameter/QVUXParameter.h"

class QVUXComboBox;
class QVUXCoordSysGallery;

/// Edits the name of a coordinate system: typed with a completer, taken from the recently used
/// ones, or picked in the gallery.
///
/// A PROJ parameter shows a system's code with its name and stores the code alone. It can also
/// hold a whole definition, which is written in the text editor.
class VUXPROMPTER_EXPORT QVUXParameterCoordSys : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterCoordSys(ui::param::model::Parameter &parameter, QWidget *parent);

    QSize sizeHint() const override;
    void retranslateUi() override;
    void updateFromParameterConfig() override;
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showDialog();
    void updateRecentList();
    void addToRecentList(const QString &coordSysName);
    bool doStringEditDialog();
    bool doCoordSysDialog(QWidget *parent);

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;

private slots:
    void completerInit();
    void setCoordSysFromCompleter(const QString &text);

private:
    static QString defineText();

    ui::param::def::CoordinateSystemSettings settings() const;
    bool isProjMode() const;
    QString recentGroup() const;
    QStringList listedSystems(int limit) const;
    QString valueOf(const QString &shownText) const;
    void addBoldEntry(const QString &text);
    void updateDefaultText();

    QPointer<QVUXCoordSysGallery> gallery_;
    QVUXComboBox *comboBox_ = nullptr;
};
