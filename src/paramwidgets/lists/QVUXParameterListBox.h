#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "paramwidgets/lists/ListChoices.h"
#include "platform/widgets/selection/IQVUXSelectionWidget.h"
#include "vuxprompter_export.h"

#include <memory>

namespace ui::param::model {
class MultiPartStringValidateFunc;
class StringListValidateFunc;
} // namespace ui::param::model

/// Edits a list of items chosen from a set: choices, attribute names or attribute values. The line
/// edit shows their display texts, and a dialog offers them as a list, as a tree or in an order.
class VUXPROMPTER_EXPORT QVUXParameterListBox : public QVUXParameter
{
    Q_OBJECT

public:
    using ItemProperties = IQVUXSelectionWidget::ItemProperties;

    QVUXParameterListBox(ui::param::model::Parameter &parameter, QWidget *parent);

    /// The configuration of a lookup list. What the longer list has in excess is left out.
    static QString createConfigString(const QStringList &values, const QStringList &displayTexts);

    QStringList toSelectionList(const QString &text) const;
    QString toSelectionString(const QStringList &items) const;
    QStringList getDisplayStringsFromParameterValueString(const QString &value) const;
    QStringList getParameterValuesFromDisplayString(const QString &display) const;
    QString localizedDisplayText(const QString &text) const override;

    /// How the dialog presents the choice with that value.
    void setCustomPropertyForValue(const QString &value, const ItemProperties &properties);

    QSize sizeHint() const override;
    bool allowOKIfInvalid() const override { return true; }
    bool launchEditDialogIfPossible() const override { return true; }
    bool includeBrowseButton() const override { return true; }
    bool doEditDialog(QWidget *parent) override;

    void retranslateUi() override;
    void updateFromParameter() override;
    void updateFromParameterConfig() override;
    void updateParametersOrAttributes() override;

public slots:
    void showListSelection();

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void addValidationFunctions(ui::param::model::MultiStringValidateFunc *functions) override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Offer;

    void updateFromDefinition();
    void readSettings();
    void collectAcceptedItems();
    void configureListValidator();
    void installCompleter();
    void updateCompleterCheckStates();
    void updatePlaceholder();
    void setupButtonAndMenu();
    void updateSelectionAction();
    void showAsUserInput(const QStringList &items);
    bool hasChoices() const;
    bool offersExposableAttributes() const;
    QString emptyText() const;
    QString emptyAdvice() const;

    // The selection dialog
    Offer getSelectionModel() const;
    void offerChoices(Offer &offer) const;
    void offerChoiceSet(Offer &offer) const;
    void offerAttributeValues(Offer &offer) const;
    void offerUnlistedEntry(Offer &offer, const QString &entry) const;
    IQVUXSelectionWidget *createSelectionWidget(bool asTree) const;
    QString selectionTitle() const;

    ListChoices choices_;
    IQVUXSelectionWidget::ItemPropertiesMap customProperties_;
    const std::shared_ptr<ui::param::model::StringListValidateFunc> itemValidator_;
    ui::param::model::MultiPartStringValidateFunc *listValidator_ = nullptr;
    QAction *selectionAction_ = nullptr;
    QString delimiter_ = " ";
    QString nodeDelimiter_;
    bool singleSelection_ = false;
    bool allowOrdering_ = false;
    /// The items are the names of attributes, and nothing else.
    bool attributeList_ = false;
    bool lockedForLackOfChoices_ = false;
};
