/*
 * Prepares a dialog when it first shows and saves its state when it closes. setVisible() runs
 * prepareFirstShow() once, which loads the settings, moves content too large for the screen into a
 * scroll area and caps the size. accept() refuses while a validated field is invalid; accepting
 * and rejecting both end in done(), which saves the settings. A subclass keeps its size by calling
 * loadSizeSettings() and saveSizeSettings() with the same key from its loadSettings() and
 * saveSettings(). The layout must be in place before the first show, since the fixed size and the
 * scroll area both work on it.
 */
#include "platform/widgets/dialogs/QVUXDialog.h"

#include "platform/core/QVUXSettingsMgr.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/dialogs/QVUXHelpButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

using ui::param::model::ValidateFields;

namespace {

// Room for the frame and title bar, which a widget's size() leaves out: 1920 x 1040 available on
// the screen allows a dialog of 1900 x 980.
constexpr QSize kWindowFrameAllowance(20, 60);

QString sizeSettingsKey(const QString &key)
{
    // Encoding keeps a key to one level below the group, and spaces stay as they are: "Plot/Map 1"
    // becomes "DialogSizes/Plot%2FMap 1".
    return "DialogSizes/" + QString::fromLatin1(QUrl::toPercentEncoding(key, " "));
}

} // namespace

QVUXDialog::QVUXDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QVUXDialog::QVUXDialog(const QString &helpContext, QWidget *parent, Qt::WindowFlags flags)
    : QVUXDialog(parent, flags)
{
    setHelpContext(helpContext);
}

QVUXDialog::QVUXDialog(const QVUXStringPairList &helpContexts, QWidget *parent,
                       Qt::WindowFlags flags)
    : QVUXDialog(parent, flags)
{
    setHelpContexts(helpContexts);
}

QVUXDialog::~QVUXDialog() = default;

QVUXStringPairList QVUXDialog::helpContexts() const
{
    return helpContexts_;
}

void QVUXDialog::setHelpContext(const QString &context)
{
    // An empty context must give an empty list, since a pair with an empty context stands for a
    // separator.
    setHelpContexts(context.isEmpty() ? QVUXStringPairList() : QVUXStringPairList{{context, {}}});
}

void QVUXDialog::setHelpContexts(const QVUXStringPairList &contexts)
{
    // Kept for a help button that is made later, so contexts may be set before or after
    // addHelpButton().
    helpContexts_ = contexts;
    if (helpButton_)
        helpButton_->setContexts(contexts);
}

QPushButton *QVUXDialog::addHelpButton(QBoxLayout *layout)
{
    if (!helpButton_) {
        helpButton_ = new QVUXHelpButton(this);
        helpButton_->setContexts(helpContexts_);
    }
    if (layout)
        layout->addWidget(helpButton_);
    return helpButton_;
}

QDialogButtonBox *QVUXDialog::addButtonRow(QBoxLayout *layout,
                                           QDialogButtonBox::StandardButtons buttons)
{
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    addHelpButton(row);
    row->addStretch(1);

    auto *box = new QDialogButtonBox(buttons, this);
    row->addWidget(box);
    // accept() and reject() are virtual, so the buttons reach a subclass's override.
    connect(box, &QDialogButtonBox::accepted, this, &QVUXDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QVUXDialog::reject);
    return box;
}

ValidateFields *QVUXDialog::validatedFields()
{
    // The QPointer turns null when fields set from outside are destroyed; the next call then makes
    // new ones, owned by the dialog.
    if (!validatedFields_)
        validatedFields_ = new ValidateFields(this);
    return validatedFields_;
}

void QVUXDialog::setValidatedFields(ValidateFields *fields)
{
    validatedFields_ = fields;
}

void QVUXDialog::setResizable(bool resizable)
{
    resizable_ = resizable;
    // Before there is a layout only the flag is kept, and prepareFirstShow() applies it.
    if (layout())
        layout()->setSizeConstraint(resizable ? QLayout::SetDefaultConstraint
                                              : QLayout::SetFixedSize);
}

QSize QVUXDialog::maximumVuxDialogSize(const QPoint &globalPosition)
{
    // Null when the point lies on no screen, for instance in a gap between two monitors.
    const QScreen *screen = QGuiApplication::screenAt(globalPosition);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen->availableSize() - kWindowFrameAllowance;
}

void QVUXDialog::setVisible(bool visible)
{
    if (visible && !std::exchange(wasShown_, true))
        prepareFirstShow();
    QDialog::setVisible(visible);
}

namespace {

/// Whether a row holds buttons: a button box, or buttons of their own.
bool holdsButtons(QLayoutItem *item)
{
    if (qobject_cast<QDialogButtonBox *>(item->widget())
        || qobject_cast<QAbstractButton *>(item->widget()))
        return true;
    if (QLayout *layout = item->layout()) {
        // One button at any depth is enough, so the row from addButtonRow(), which also has a
        // stretch, counts.
        for (int i = 0; i < layout->count(); ++i) {
            if (holdsButtons(layout->itemAt(i)))
                return true;
        }
    }
    return false;
}

} // namespace

// Only a box layout with at least two items is rebuilt; a grid or a single item stays as it is.
void QVUXDialog::scrollContentBeyond(const QSize &room)
{
    auto *column = qobject_cast<QBoxLayout *>(layout());
    if (!column || column->count() < 2)
        return;
    // A layout of a fixed size holds the dialog at its size hint.
    const QSize needed = column->sizeConstraint() == QLayout::SetFixedSize
                             ? column->totalSizeHint()
                             : column->totalMinimumSize();
    // Too much in one direction is enough: 700 x 1200 does not fit a room of 1900 x 980.
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return;
    // Even a dialog of a fixed size may be made smaller than its content, and scroll.
    column->setSizeConstraint(QLayout::SetDefaultConstraint);
    // The buttons stay in sight below the content, which scrolls.
    QLayoutItem *buttons = holdsButtons(column->itemAt(column->count() - 1))
                               ? column->takeAt(column->count() - 1)
                               : nullptr;
    const QMargins margins = column->contentsMargins();
    auto *content = new QWidget;
    // setLayout() takes the column and its widgets from the dialog. That must happen before the
    // outer layout is made, as a widget holds only one layout.
    content->setLayout(column);
    auto *area = new QScrollArea(this);
    // prepareFirstShow() looks for this name to learn whether the content was moved.
    area->setObjectName("ScrolledContent");
    area->setFrameShape(QFrame::NoFrame);
    // Tab goes to what it holds, not to the area.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, margins.bottom());
    outer->addWidget(area, 1);
    if (buttons) {
        // The old margins are divided: the content keeps left, top and right, the button row
        // repeats left and right, and the outer layout has the bottom one.
        column->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
        auto *row = new QVBoxLayout;
        row->setContentsMargins(margins.left(), 0, margins.right(), 0);
        row->addItem(buttons);
        outer->addLayout(row);
    }
}

// The order matters. The size constraint comes first because scrollContentBeyond() measures by it,
// and the settings are loaded before the size is capped, so that a size saved on a larger screen
// is cut down too.
void QVUXDialog::prepareFirstShow()
{
    for (const QLabel *label : findChildren<QLabel *>())
        nameBuddyAfterLabel(*label);
    if (!resizable_)
        setResizable(false);
    loadSettings();
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize room = maximumVuxDialogSize(owner ? owner->geometry().center() : QPoint());
    scrollContentBeyond(room);
    if (findChild<QScrollArea *>("ScrolledContent", Qt::FindDirectChildrenOnly)) {
        // A size fixed to the content's gives way to the screen's, and the width takes in the
        // scroll bar where there is room for it.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (minimumHeight() == maximumHeight() && maximumHeight() > room.height())
            setFixedHeight(room.height());
        // With a scroll bar of 17 and a room 1900 wide, a width fixed at 500 becomes 517 and one
        // fixed at 1890 becomes 1900.
        if (minimumWidth() == maximumWidth())
            setFixedWidth(qMin(maximumWidth() + bar, room.width()));
        // Qt sets WA_Resized once a size was given explicitly, as loadSizeSettings() does; such a
        // size is only capped below.
        if (!testAttribute(Qt::WA_Resized))
            resize((sizeHint() + QSize(bar, 0)).boundedTo(room));
    }
    // A dialog that nobody sized is kept within the screen by Qt.
    if (testAttribute(Qt::WA_Resized)) {
        const QWidget *anchor = parentWidget() ? parentWidget()->window() : this;
        resize(size().boundedTo(maximumVuxDialogSize(anchor->geometry().center())));
    }
}

void QVUXDialog::accept()
{
    // The dialog may be destroyed during the check, so no member is touched afterwards until self
    // has been tested.
    const QPointer<QVUXDialog> self(this);
    QString reason;
    const bool valid = !validatedFields_ || validatedFields_->blockingIsValid(reason);
    if (!self)
        return;
    if (valid)
        QDialog::accept();
    else
        QVUXMessageBox::showError(this, tr("Please correct the marked fields."), reason,
                                  windowTitle());
}

void QVUXDialog::done(int result)
{
    // A dialog that never showed has not loaded its settings, and saving would overwrite them.
    if (wasShown_)
        saveSettings();
    QDialog::done(result);
}

void QVUXDialog::loadSettings() {}

void QVUXDialog::saveSettings() {}

void QVUXDialog::loadSizeSettings(const QString &key)
{
    const QSize saved = QVUXSettingsMgr::value(sizeSettingsKey(key)).toSize();
    // A value that is missing or no size reads as an invalid QSize, and the dialog keeps the size
    // it has.
    if (saved.isValid())
        resize(saved);
}

void QVUXDialog::saveSizeSettings(const QString &key)
{
    // A maximized dialog saves the size it returns to when restored, not that of the screen.
    QVUXSettingsMgr::setValue(sizeSettingsKey(key),
                              isMaximized() ? normalGeometry().size() : size());
}
