#pragma once

#include "platform/widgets/dialogs/QVUXHelpAssistant.h"
#include "platform/widgets/presets/QVUXIDefaultsReceiver.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class QDialog;
class QGridLayout;
class QScrollArea;
class QVUXAbstractRadioParameterGroup;
class QVUXController;
class QVUXDeferredRows;
class QVUXFormatPrompt;
class QVUXParameter;
class QVUXPendingRowValidation;
class QVUXQueryDialog;
class QVUXRadioButton;

namespace ui::param::model {
class Form;
class Parameter;
class ValidateFields;
class Validator;
} // namespace ui::param::model

/// Shows a parameter form as a scrollable panel with one editor for each parameter, in a grid or in
/// the .ui layout that the form names. Edits go straight into the form, which must outlive the
/// view.
///
///     auto *view = new QVUXQueryView(form, page);
///     connect(view, &QVUXQueryView::parameterChanged, this, &Page::updatePreview);
///     QVUXEnableWhenValid(okButton, view->validator());
class VUXPROMPTER_EXPORT QVUXQueryView : public QWidget, public QVUXIDefaultsReceiver
{
    Q_OBJECT

public:
    using Values = QHash<QString, QString>;

    /// A subclass that overrides any of the layout steps asks for Later and calls setupUi() itself.
    enum class Setup { Now, Later };

    /// Without a format prompt, the nearest one among the ancestors is taken.
    explicit QVUXQueryView(ui::param::model::Form &form, QWidget *parent = nullptr,
                           QVUXFormatPrompt *formatPrompt = nullptr,
                           QVUXQueryDialog *dialog = nullptr, Setup setup = Setup::Now);
    ~QVUXQueryView() override;

    /// The view that shows the form, or null.
    static QVUXQueryView *viewForQuery(const ui::param::model::Form *form);

    void setupUi();
    bool isInitialized() const { return initialized_; }
    bool hasBeenShown() const { return shown_; }

    ui::param::model::Form *query() const { return form_; }
    bool ownsQuery() const { return ownsQuery_; }
    /// While set, the form and its UI context are deleted with the view.
    void setOwnsQuery(bool owns) { ownsQuery_ = owns; }

    QVUXController *controller() const { return controller_; }
    QVUXQueryDialog *queryDialog() const { return dialog_; }
    void setQueryDialog(QVUXQueryDialog *dialog, bool reparent);

    /// The widget of the named parameter, made now if its row is pending.
    QVUXParameter *parameterNamed(const QString &name) const;
    /// The widgets in form order; those of pending rows are made first.
    QList<QVUXParameter *> parameters() const;
    const QHash<QString, QVUXParameter *> &paramDict() const;
    /// The widgets made so far, in the order they were made; none is made for the asking.
    QList<QVUXParameter *> parametersMadeSoFar() const;
    /// Makes the widgets of a long form's pending rows. Until a row is needed, by scrolling, by
    /// the focus, by a caller that asks for its widget or by the view's validity, its parameter
    /// holds its value alone.
    void makePendingWidgets() const;
    /// Whether some row is pending, without its widget.
    bool hasPendingWidgets() const;
    /// Validates at once the values of the pending rows, as OK needs, and answers the first
    /// field in form order that refuses its value, made if it was pending; null when every field
    /// accepts its value.
    QVUXParameter *validatePendingRowsNow();
    QStringList rootParameterNames() const;
    QList<QVUXParameter *> rootParameters() const;
    /// The widgets of those names that have one.
    QList<QVUXParameter *> parametersNamed(const QStringList &names) const;
    /// How deep the group of that name lies among the groups of the view: 1 when no group holds
    /// it, 0 for a name that is no group's.
    int groupNestingDepth(const QString &name) const;

    /// Creates and registers the parameter's widget, without placing it. Null when its type has no
    /// widget.
    QVUXParameter *addParameter(ui::param::model::Parameter *parameter);
    void addParameter(QVUXParameter *widget);
    virtual bool renameParameter(const QString &oldName, const QString &newName);
    /// Hides the widget with its label and leaves it out of the view's validity.
    void hideParameter(const QString &name);
    /// Shows a foreign widget in a group's grid in place of a parameter.
    void injectWidget(const QString &groupName, const QString &parameterName, QWidget *widget,
                      int row, int column, bool expandable, ui::param::model::Validator *validator);
    /// Shows a foreign widget in the view's own grid in place of a parameter.
    void injectWidget(const QString &parameterName, QWidget *widget, int row, int column,
                      ui::param::model::Validator *validator);
    /// Opens the groups around the widget and scrolls to it.
    virtual void ensureParameterVisible(QVUXParameter *widget);
    void closeTopLevelDisclosureGroups();
    /// Lays out the last of a long form's deferred rows, as focus coming from below the view
    /// needs them.
    void placeRowsFromEnd();
    /// A long form places the rows of its last screen ahead of the user once it is shown, in
    /// the moments that the user leaves it; it stops while OK ends the form, and resumes if the
    /// form stays.
    void stopPlacingRowsAhead();
    void resumePlacingRowsAhead();

    /// Valid while every widget is. Null before setupUi(). The widgets of pending rows count once
    /// they are made: see makePendingWidgets().
    ui::param::model::ValidateFields *validator() const { return validator_; }
    /// Whether the fields and then the controller accept the form. Blocking waits for slow
    /// validators. Makes the widgets of pending rows.
    bool valid(bool blocking = false, QString *message = nullptr) const;
    /// The same without making widgets. A pending row counts once the view has validated its
    /// value, which it does in the moments after it is shown that the user leaves it, by making
    /// the widget for as long as that takes; until then its value counts as valid.
    bool validSoFar(bool blocking = false, QString *message = nullptr) const;

    /// Fills values with the form's dictionary; extraValues is left to subclasses. With
    /// keepDisabled a disabled parameter gives the value it holds, and not the inactive string.
    virtual void queryValues(Values &values, Values &extraValues, bool keepDisabled) const;
    virtual void setQueryValues(const Values &values, bool refresh);
    virtual Values renamedInputs() const;
    virtual Values renamedOutputs() const;
    virtual void commitViewChanges();
    virtual QVUXStringPairList helpContexts() const;

    Values getCurrentValuesForPresets() override;
    void setCurrentValuesFromPresets(const Values &values) override;
    QString getContext() const override;

    /// The widget that holds the grid, and the grid. Both are null for a form with a .ui layout.
    QWidget *queryWidget() const { return queryWidget_; }
    QGridLayout *queryLayout() const { return queryLayout_; }
    QScrollArea *scrollArea() const { return scrollArea_; }
    int spacerRow() const { return spacerRow_; }

    virtual void layoutRootParameters(bool layoutChildren);
    /// The context is the name of the group that owns the grid, empty for the view's own.
    virtual void layoutParametersInGrid(QGridLayout &grid, const QString &context,
                                        const QList<QVUXParameter *> &widgets, int columns);
    QVUXRadioButton *createRadioButton(QVUXParameter *widget);

    void setHorizontalScroll(Qt::ScrollBarPolicy policy);
    void setVerticalScroll(Qt::ScrollBarPolicy policy);
    bool widthScrollBarOn() const;

    /// Makes the view narrow by putting labels above their fields.
    void conserveHorizontalSpace();
    bool getConserveHorizontalSpace() const { return conserveHorizontalSpace_; }
    void setRowWrapForLayout(QGridLayout &grid);
    void alignLabels();

    /// A view whose height is limited has nothing that stretches, and grows no taller than its
    /// contents.
    virtual bool isLimitHeight() const;
    virtual void updateLimitHeight();
    void computeMaxHeightIfLimited();
    QSize computeMinimumSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    /// Refreshes every widget from the form.
    void updateFromQuery();

signals:
    void initialized();
    /// Emitted on the first show only.
    void shown();
    void viewUpdatedFromQuery();
    void parameterChanged(const QString &name, const QString &value);
    void helpContextChanged(const QVUXStringPairList &contexts);

protected:
    void makeWidgetsFromQuery();
    void setupMainFrame();
    virtual int stretchFactorForParameter(const QVUXParameter *widget) const;
    virtual void addSpacerRow();
    /// Returns the number of rows used.
    virtual int addToLayout(QGridLayout &grid, const QString &context, int row, int column,
                            QVUXParameter *widget);

    QVUXFormatPrompt *formatPrompt() const { return formatPrompt_; }
    void setLimitHeight(bool limit) { limitHeight_ = limit; }
    /// While set, widgets that are added do not count towards the view's validity.
    void setSkipValidators(bool skip) { skipValidators_ = skip; }

    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;

protected slots:
    virtual void onFinalLayoutComplete();

private:
    friend class QVUXDeferredRows;
    friend class QVUXPendingRowValidation;
    /// The next free cell of a grid that is filled row by row.
    struct GridCursor
    {
        int columns;
        int row = 0;
        int column = 0;
    };

    void createScrollArea();
    void createController();
    void connectControllerToWindow();
    void createGrid();
    void loadLayoutFile(const QString &path);
    QVUXParameter *addParameter(ui::param::model::Parameter *parameter, QWidget *parent);
    void placeInGrid(QGridLayout &grid, const QString &context, GridCursor &cursor,
                     QVUXParameter *widget);
    void layoutRadioGroup(QVUXAbstractRadioParameterGroup &group, QGridLayout &grid,
                          const QString &context, GridCursor &cursor);
    QLayout *createLabelledRow(QVUXParameter &widget) const;
    /// How many rows a long form lays out at once: more than fill the screen, as no row is lower
    /// than a line of text. The others are deferred until they are scrolled or tabbed to.
    int eagerRowCount() const;
    bool mayDeferRows(int rootCount) const;
    void layoutInGrid(QGridLayout &grid, const QString &context, GridCursor &cursor,
                      QVUXParameter *widget);
    /// The row of the view's grid that holds the root row; deferred rows share one with their
    /// batch.
    int gridRowOf(int row) const;
    /// The grid that holds the view's grid row, with the row's place in it: the view's grid
    /// unless a long form is laid out in sections.
    std::pair<QGridLayout *, int> gridCell(int gridRow) const;
    /// Notes where a root widget stands in the view's grid.
    void setRootRow(QVUXParameter *widget, int row);
    /// Has the values of these pending rows validated anew, soon.
    void validatePendingRows(const QStringList &names);
    void validateAllPendingRows();
    /// Gives a row's label the width that lines it up with the rows on show, where it needs no
    /// more.
    void lineUpLabel(QVUXParameter &widget);
    void alignPlacedLabels(const QList<QVUXParameter *> &placed);
    void rememberLabelWidth();
    void layoutChildrenOfAllParameters();
    QList<QVUXParameter *> rootWidgetsMadeSoFar() const;
    /// The names that a group among the parameters holds, which leaves the form's roots.
    static QSet<QString>
    groupedParameterNames(const QList<ui::param::model::Parameter *> &parameters);
    QWidget *contents() const;
    int contentsHeight() const;
    QSize maximumDialogSize() const;

    ui::param::model::Form *form_;
    QVUXFormatPrompt *formatPrompt_;
    QVUXQueryDialog *dialog_;
    QVUXController *controller_ = nullptr;
    QPointer<QDialog> controllerWindow_;
    ui::param::model::ValidateFields *validator_ = nullptr;
    QScrollArea *scrollArea_ = nullptr;
    QWidget *loadedLayoutWidget_ = nullptr;
    QWidget *queryWidget_ = nullptr;
    QGridLayout *queryLayout_ = nullptr;
    QHash<QString, QVUXParameter *> widgets_;
    QList<QVUXParameter *> widgetsInOrder_;
    QHash<const QVUXParameter *, int> rootRows_;
    /// The rows of a long form that are laid out only once they are scrolled or tabbed to, and
    /// made only once they are needed; null for a form that shows all its rows at once.
    std::unique_ptr<QVUXDeferredRows> deferredRows_;
    bool tabOrderSet_ = false;
    /// The minimum width that aligned the root rows' labels, or -1.
    int rootLabelWidth_ = -1;
    mutable std::optional<QHash<QString, int>> groupDepths_;
    int spacerRow_ = -1;
    bool initialized_ = false;
    bool shown_ = false;
    bool limitHeight_ = true;
    bool skipValidators_ = false;
    bool ownsQuery_ = false;
    bool conserveHorizontalSpace_ = false;
};
