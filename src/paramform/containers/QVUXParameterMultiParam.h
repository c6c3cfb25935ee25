#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "vuxprompter_export.h"

#include <map>
#include <memory>

class QStackedWidget;
class QVUXQueryView;
class QVUXQueryViewValidator;
class QVUXToolButton;

/// Edits a whole set of sub-parameters whose values are folded into one. With several sets, a
/// control parameter of the same form chooses which. In a form the set is a nested view; in a table
/// cell one sub-parameter is edited in place and the rest in a dialog.
class VUXPROMPTER_EXPORT QVUXParameterMultiParam : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterMultiParam(ui::param::model::Parameter &parameter, QWidget *parent);
    ~QVUXParameterMultiParam() override;

    const ui::param::def::MultiSettings &settings() const;
    bool singleSet() const;

    /// Shows the named set, with the edits it had when last shown. An unknown name changes nothing.
    void loadSetName(const QString &name);
    const QString &loadedSet() const { return loadedSet_; }
    /// The value this parameter has when every sub-parameter of the loaded set holds its default.
    QString getLoadedSetDefaultValue() const;

    /// The form on show, or null.
    ui::param::model::Form *loadedQuery() const { return loadedForm_; }
    /// The form of the only set, or null when there are several.
    ui::param::model::Form *initialStaticQuery() const { return staticForm_.get(); }
    /// Null in a table cell.
    QVUXQueryView *loadedView() const { return loadedView_; }
    /// The sub-parameter that a table cell edits in place, or null.
    QVUXParameter *defaultParameterWidget() const { return defaultWidget_; }
    QStackedWidget *stackedWidget() const { return stack_; }

    /// By how much the dialog is about to shrink because another set came up.
    int heightDifference() const { return sizeDifference_.height(); }
    void clearHeightDifference() { sizeDifference_.setHeight(0); }

    void retranslateUi() override;
    bool allowOKIfInvalid() const override;
    void updateFromParameterConfig() override;
    bool launchEditDialogIfPossible() const override;
    bool includeBrowseButton() const override;
    bool doEditDialog(QWidget *parent) override;
    void conserveHorizontalSpace() override;
    bool isVerticallyExpandable() const override;

public slots:
    void doMyEditDialog();
    void onControlParamChanged(const QString &newValue);

signals:
    void queryLoaded();

protected:
    void changeEvent(QEvent *event) override;
    void updateFromLiteralParameterValue() override;
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;

private:
    using Form = ui::param::model::Form;
    using Set = ui::param::def::MultiSettings::Set;
    enum class ControllerKeys { Skip, Include };

    bool inTableCell() const;
    const Set *findSet(const QString &name) const;
    std::unique_ptr<Form> createSetForm(const Set &set) const;
    void unloadSets();
    void followControlParameter();
    void protectPasswordsOfAnySet();
    void setQuery(Form &form);
    void removePages();

    void showInCell();
    void takeOverDefaultWidgetButtons();
    void updateCellButtons();
    void updateButtonToolTips();

    void showInForm();
    void createLoadedView(const QVUXQueryView *outer);
    bool updateEnclosingGroup(const QVUXQueryView &outer);
    void scheduleDialogResize(const QVUXQueryView &outer, const QSize &oldPageSize);
    void onResizeTimer();

    void setQueryValuesFromValue(ControllerKeys keys);
    void storeValue();
    void reconcileValue();
    void queryEdited();
    void defaultParameterWidgetEdited();

    QStackedWidget *stack_ = nullptr;
    QVUXToolButton *cellEditButton_ = nullptr;
    QVUXParameter *defaultWidget_ = nullptr;
    QVUXQueryView *loadedView_ = nullptr;
    QVUXQueryViewValidator *viewValidator_ = nullptr;
    std::unique_ptr<ui::param::model::Form> staticForm_;
    std::map<QString, std::unique_ptr<ui::param::model::Form>> setForms_;
    ui::param::model::Form *loadedForm_ = nullptr;
    QString loadedSet_;
    /// The value that the loaded form was last in step with.
    QString valueInSet_;
    QMetaObject::Connection controlConnection_;
    QSize sizeDifference_{0, 0};
};
