#pragma once

#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "vuxprompter_export.h"

#include <memory>

class QVUXAttributeComboBox;
class QVUXValidateNewAttr;

/// Picks the name of an attribute, or of a list attribute, of the incoming data. Where there are
/// none to pick from, the line edit stands in for the combo box.
class VUXPROMPTER_EXPORT QVUXParameterAttr : public QVUXParameterChoice
{
    Q_OBJECT

public:
    QVUXParameterAttr(ui::param::model::Parameter &parameter, QWidget *parent);
    ~QVUXParameterAttr() override;

    bool allowOKIfInvalid() const override { return false; }
    bool launchEditDialogIfPossible() const override { return true; }
    bool includeBrowseButton() const override;
    bool doEditDialog(QWidget *parent) override;
    QIcon currentIcon(ValueTypes types) const override;

    void updateFromParameter() override;
    void updateFromParameterConfig() override;
    void updateParametersOrAttributes() override;

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void addValidationFunctions(ui::param::model::MultiStringValidateFunc *functions) override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;
    void changeParameterValue(int index) override;

private:
    ui::param::def::AttributeSettings attributeSettings() const;
    bool choosesLists() const { return parameter()->type().startsWith("LIST_"); }
    bool hasAttributes() const;
    bool needsEntryFor(const QString &name) const;
    void appendAttribute(const QString &name);
    void applyListMode();
    void explainAvailability();

    QVUXAttributeComboBox *const attributeBox_;
    /// Of an editable widget, which accepts more than the list and so does not validate with it.
    std::unique_ptr<ui::param::model::StringListValidateFunc> offeredNames_;
    QVUXValidateNewAttr *newNameCheck_ = nullptr;
    bool lineEditOnly_ = false;
};
