/*
 * Wraps one form view, or two side by side, in a modal dialog with help, presets and OK/Cancel
 * buttons. Each public constructor settles which view is the primary one and ends in setupUi(),
 * which reads the title, the presets context and the validity from that view. OK follows the
 * view's validator, at once if there is one already and otherwise when the view reports that it is
 * initialized. Showing the dialog fits its size first and picks the focus afterwards. Accepting
 * has the pending rows validated before the base class decides, and placing rows ahead goes on if
 * the dialog stays open.
 */
#include "paramform/view/QVUXQueryDialog.h"

#include "paramform/containers/QVUXParameterMultiParam.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramform/view/QVUXQueryViewValidator.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/Validator.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "platform/widgets/presets/QVUXDefaultsButton.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

using namespace ui::param;

namespace {

constexpr int kMargin = 8;
constexpr int kSpaceAboveButtons = 5;
constexpr int kSpaceBetweenButtonGroups = 15;
constexpr int kSpaceBelowPaneTitle = 10;

QString windowTitleOf(const model::Form &form)
{
    // A form without a UI context keeps its title as written, as does one whose context does not
    // support localization.
    const bool localize = form.uiContext() && form.uiContext()->supportsLocalization();
    return localize ? QVUXLocalizer::localize(form.title()) : form.title();
}

QWidget *createPane(const QString &name, QVUXQueryView *view, QVUXQueryDialog::Pairing pairing)
{
    const bool titled = pairing == QVUXQueryDialog::Pairing::Titled;
    QWidget *pane = titled ? new QGroupBox : new QWidget;
    pane->setObjectName(name);

    auto *layout = new QVBoxLayout(pane);
    if (titled) {
        // The label is rich text, so the title is escaped: a title such as "a < b" would otherwise
        // be read as markup.
        auto *title = new QLabel("<big>" + view->windowTitle().toHtmlEscaped() + "</big>");
        title->setTextFormat(Qt::RichText);
        layout->addWidget(title);
        layout->addSpacing(kSpaceBelowPaneTitle);
    }
    // The view has stretch 1 and the spacer after it 0, so spare height goes to the view first and
    // the spacer fills what the view cannot take.
    layout->addWidget(view, 1);
    layout->addStretch();
    return pane;
}

/// The first widget inside @p parent, in child order at any depth, that can take the focus. The
/// walk ends there, which is mostly in the first row.
QWidget *firstEditor(const QWidget &parent)
{
    for (QObject *object : parent.children()) {
        // Children include layouts and other plain objects; this check is what makes the static
        // cast valid.
        if (!object->isWidgetType())
            continue;
        auto *widget = static_cast<QWidget *>(object);
        // A label can accept the focus, as one with selectable text does, but it is no editor. A
        // widget that fails the test is still searched for a fitting one inside it.
        if (widget->focusPolicy() != Qt::NoFocus && widget->isVisible() && widget->isEnabled()
            && !qobject_cast<QLabel *>(widget))
            return widget;
        if (QWidget *inner = firstEditor(*widget))
            return inner;
    }
    return nullptr;
}

} // namespace

// Leaves view_ null until the subclass calls initialize(). query() and parameterNamed() cope with
// that, but showing the dialog does not, so initialize() must come first.
QVUXQueryDialog::QVUXQueryDialog(QWidget *parent)
    : QVUXDialog(parent)
{}

QVUXQueryDialog::QVUXQueryDialog(model::Form &form, QWidget *parent, QVUXFormatPrompt *formatPrompt)
    : QVUXDialog(form.helpContexts(), parent)
{
    view_ = new QVUXQueryView(form, this, formatPrompt, this);
    setupUi();
}

QVUXQueryDialog::QVUXQueryDialog(QVUXQueryView *view, QWidget *parent)
    : QVUXDialog(parent)
{
    initialize(view);
}

QVUXQueryDialog::QVUXQueryDialog(QVUXQueryView *first, QVUXQueryView *second, Pairing pairing,
                                 QWidget *parent)
    : QVUXDialog(parent)
    , pairing_(pairing)
{
    // With views A and B, Plain makes A primary and B secondary, and Titled makes B primary and A
    // secondary. With one of them null, the other becomes primary under either pairing and there
    // is no secondary view, hence no splitter.
    const bool firstIsPrimary = first && (pairing == Pairing::Plain || !second);
    secondaryView_ = firstIsPrimary ? second : first;
    initialize(firstIsPrimary ? first : second);
}

// Reparents the view to the dialog, which thereby owns it, and must set view_ before setupUi(),
// which reads the form through it.
void QVUXQueryDialog::initialize(QVUXQueryView *view)
{
    view_ = view;
    view->setQueryDialog(this, true);
    setHelpContexts(view->helpContexts());
    setupUi();
}

void QVUXQueryDialog::setupUi()
{
    setObjectName(query()->title());
    setWindowTitle(windowTitleOf(*query()));
    setModal(true);

    // The splitter takes both views into its panes, so it has to exist before the layout chooses
    // between it and the lone view.
    if (secondaryView_)
        createSplitter();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(splitter_ ? static_cast<QWidget *>(splitter_) : view_, 1);
    layout->addSpacing(kSpaceAboveButtons);
    createButtonRow();
    layout->addLayout(buttonLayout_);

    connect(view_, &QVUXQueryView::helpContextChanged, this, &QVUXDialog::setHelpContexts);
    connect(view_, &QVUXQueryView::initialized, this, &QVUXQueryDialog::dialogInitialized);
    // A view whose setup was put off has no validator yet. It emits initialized() once setupUi()
    // has made one.
    if (view_->validator())
        followValidity();
    else
        connect(view_, &QVUXQueryView::initialized, this, &QVUXQueryDialog::followValidity);
}

void QVUXQueryDialog::createSplitter()
{
    secondaryView_->setQueryDialog(this, true);
    secondaryView_->setObjectName("qvSecondaryQueryView");

    const bool titled = pairing_ == Pairing::Titled;
    splitter_ = new QSplitter(this);
    splitter_->setChildrenCollapsible(false);
    // The first view given stays on the left under both pairings: Plain has the primary view
    // there, Titled the secondary one.
    splitter_->addWidget(createPane("LeftQuery", titled ? secondaryView_ : view_, pairing_));
    splitter_->addWidget(createPane("RightQuery", titled ? view_ : secondaryView_, pairing_));
}

void QVUXQueryDialog::createButtonRow()
{
    buttonLayout_ = new QHBoxLayout;
    addHelpButton(buttonLayout_);
    if (!query()->contextName().isEmpty()) {
        presetsButton_ = new QVUXDefaultsButton(view_, this);
        buttonLayout_->addWidget(presetsButton_);
    }
    buttonLayout_->addSpacing(kSpaceBetweenButtonGroups);
    buttonLayout_->addStretch(1);

    buttonBox_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox_->button(QDialogButtonBox::Ok)->setObjectName("qpbOK");
    buttonBox_->button(QDialogButtonBox::Ok)->setDefault(true);
    buttonBox_->button(QDialogButtonBox::Cancel)->setObjectName("qpbCancel");
    buttonLayout_->addWidget(buttonBox_);
    // QDialog::accept is virtual, so the click ends up in this class's accept() with its check of
    // the pending rows.
    connect(buttonBox_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Needs the view's validator to exist. Just the primary view is followed; the secondary one has no
// say in whether OK is enabled.
void QVUXQueryDialog::followValidity()
{
    auto *validator = new QVUXQueryViewValidator(this);
    validator->setQueryView(view_);
    QVUXEnableWhenValid(buttonBox_->button(QDialogButtonBox::Ok), validator);
    setValidatedFields(view_->validator());
}

model::Form *QVUXQueryDialog::query() const
{
    return view_ ? view_->query() : nullptr;
}

QVUXParameter *QVUXQueryDialog::parameterNamed(const QString &name) const
{
    return view_ ? view_->parameterNamed(name) : nullptr;
}

void QVUXQueryDialog::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, as when a minimized window is restored.
    // Those must not resize the dialog or move the focus.
    const bool opening = !event->spontaneous();
    if (opening)
        fitToContents();
    QVUXDialog::showEvent(event);
    if (opening)
        setInitialFocus();
}

bool QVUXQueryDialog::focusNextPrevChild(bool next)
{
    // Going back from the buttons reaches the last row of a long form, which may be deferred.
    const bool fromOutside = view_ && !view_->isAncestorOf(QApplication::focusWidget());
    // Comes before the base class moves the focus, because that can choose only among widgets
    // already in place. With no focus widget at all, the focus counts as outside the view.
    if (!next && fromOutside)
        view_->placeRowsFromEnd();
    const bool moved = QVUXDialog::focusNextPrevChild(next);
    // The scroll area brings the focus into sight only as it moves within it.
    QWidget *focus = QApplication::focusWidget();
    if (moved && fromOutside && focus && view_->scrollArea() && view_->scrollArea()->widget()
        && view_->scrollArea()->widget()->isAncestorOf(focus))
        view_->scrollArea()->ensureWidgetVisible(focus);
    return moved;
}

void QVUXQueryDialog::accept()
{
    if (view_)
        view_->stopPlacingRowsAhead();
    // The pending rows count towards the validity that OK asks for, validated without making
    // their widgets; a field that refuses its value is brought into sight behind the message,
    // from a deferred row or from a placed one that the view is scrolled away from.
    if (view_ && view_->hasPendingWidgets()) {
        QVUXParameter *refused = view_->validatePendingRowsNow();
        // A field that is partly clipped has a smaller visible region than its rectangle, so it
        // counts as out of sight too.
        if (refused && refused->visibleRegion() != QRegion(refused->rect()))
            view_->ensureParameterVisible(refused);
    }
    // The dialog may be deleted while the base class accepts, so the guard is tested before any
    // member is touched. If the dialog is still visible afterwards, it was not closed, and placing
    // rows ahead resumes.
    const QPointer<QVUXQueryDialog> self(this);
    QVUXDialog::accept();
    if (self && view_ && isVisible())
        view_->resumePlacingRowsAhead();
}

void QVUXQueryDialog::fitToContents()
{
    // The limit comes first because Qt clamps resize() to the maximum height. A size taken from
    // the settings is kept instead of the size hint.
    updateMaximumHeight();
    if (!sizeRestored_)
        resize(sizeHint().boundedTo(maximumVuxDialogSize()));
}

void QVUXQueryDialog::updateMaximumHeight()
{
    // Brings the layout up to date, so that the size hint reflects contents that have just
    // changed.
    layout()->activate();
    setMaximumHeight(view_->isLimitHeight() ? sizeHint().height() : QWIDGETSIZE_MAX);
}

void QVUXQueryDialog::followContentsHeight()
{
    if (!isVisible())
        return;
    // Set at once, because a resize stops at the maximum: with a limit of 400 and contents grown
    // to 500, a resize to 500 would end at 400.
    updateMaximumHeight();

    // Queued behind the resize that a disclosure box asks for, which knows nothing of scrolling.
    QTimer::singleShot(0, this, [this] {
        updateMaximumHeight();
        // Passes the difference in height: a hint of 500 at height 420 gives 80, a hint of 300
        // gives -120.
        if (view_->isLimitHeight() && !isMaximized())
            QVUXResizeDialog(this, sizeHint().height() - height());
    });
}

void QVUXQueryDialog::setInitialFocus()
{
    QWidget *editor = nullptr;
    // Looking the name up makes the widget of a pending row, so such a row can be named as well.
    // An empty or unknown name falls back to the first editor.
    if (QVUXParameter *named = parameterNamed(focusParameter_)) {
        view_->ensureParameterVisible(named);
        editor = named;
    } else {
        focusParameter_.clear();
        editor = firstEditor(*view_);
    }
    // With the Tab reason, a line edit selects its text as it does when the user tabs into it.
    if (editor)
        editor->setFocus(Qt::TabFocusReason);
}

// Joins the window title and the set loaded in each multi-parameter widget: title "Export" with
// set "B" gives "ExportB", so each set remembers a size of its own.
QString QVUXQueryDialog::sizeSettingsKey() const
{
    QString key = windowTitle();
    // A set is chosen in a widget that is made at once: no pending row has one.
    for (const QVUXParameter *widget : view_->parametersMadeSoFar()) {
        if (const auto *multi = qobject_cast<const QVUXParameterMultiParam *>(widget))
            key += multi->loadedSet();
    }
    return key;
}

void QVUXQueryDialog::loadSettings()
{
    if (view_->isLimitHeight())
        return;
    const QSize before = size();
    loadSizeSettings(sizeSettingsKey());
    // A size that differs after loading counts as restored, which keeps fitToContents() from
    // replacing it.
    sizeRestored_ = size() != before;
}

void QVUXQueryDialog::saveSettings()
{
    // The key is built anew here, so the size is stored under the set that is loaded now, not the
    // one loaded at opening.
    if (!view_->isLimitHeight())
        saveSizeSettings(sizeSettingsKey());
}
