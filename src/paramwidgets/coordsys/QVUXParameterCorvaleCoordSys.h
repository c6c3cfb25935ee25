#pragma once

#include "paramform/parameter/QVUXParameter.h"

class ICorvaleAutomation;
class ICorvaleCoordSysDialog;

/// A coordinate system that the Corvale host chooses and names (see CorvaleHost). The value is the
/// host's clause; the line edit shows the system's name and can only be cleared.
class VUXPROMPTER_EXPORT QVUXParameterCorvaleCoordSys : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterCorvaleCoordSys(ui::param::model::Parameter &parameter, QWidget *parent);

    /// \a hostArgument is handed on to the host's chooser, which starts from \a hostClause while
    /// the widget has none. \a automationObject is an address in decimal. \a prefixValue has the
    /// value begin with "CORVALE|".
    void setHostApplication(const QString &hostArgument, const QString &automationObject,
                            const QString &hostClause, bool prefixValue);
    /// Reads which program to start, and whether to use its native dialog. setHostApplication()
    /// does this for the "CorvaleVer.txt" beside the executable.
    void readVersionFile(const QString &path);

    void retranslateUi() override;
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showDialog();
    /// Stores the current clause, or forgets it when \a newText is empty.
    void updateParameter(const QString &newText);

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    bool overrideMenuButtonVisiblity(bool &visible) override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;

private:
    std::unique_ptr<ICorvaleAutomation> openAutomation() const;
    QString coordSysName(const QString &clause, ICorvaleAutomation *automation) const;
    void chooseByAutomation();
    bool chooseInNativeDialog();
    bool createNativeDialog(ICorvaleCoordSysDialog &dialog) const;
    void takeChoice(const QString &name);
    void showName(const QString &name);

    QString hostClause_;
    QString clause_;
    QString hostArgument_;
    quint64 automationObject_ = 0;
    bool prefixValue_ = false;
    QString programId_;
    bool useNativeDialog_ = false;
};
