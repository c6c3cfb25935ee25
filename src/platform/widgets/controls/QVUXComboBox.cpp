/*
 * Adds a validity mark, bounded widths and directly called handlers to a combo box. Changes of
 * text and index meet in onTextOrIndexChanged, which feeds the validator and emits one signal for
 * both. For the popup's width, recomputeMinimumPopupWidth only sets a flag, and the next showPopup
 * does the measuring. With more entries than the limit, the box is also switched to a width taken
 * from the first ones, and switched back once the list is short again.
 */
#include "platform/widgets/controls/QVUXComboBox.h"

#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/FieldValidity.h"
#include "platform/widgets/controls/QVUXComboBoxModel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QAbstractItemView>
#include <QListView>
#include <QMetaMethod>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr int kMostMeasuredEntries = 2000;
constexpr int kMostPreferredCharacters = 60;
constexpr int kMostRequiredCharacters = 25;

// Caps the width only: at an average character width of 7, 60 characters allow at most 420 pixels.
QSize boundedInWidth(QSize size, int characters, const QWidget &widget)
{
    return {std::min(size.width(), characters * widget.fontMetrics().averageCharWidth()),
            size.height()};
}

} // namespace

QVUXComboBox::QVUXComboBox(QWidget *parent)
    : QComboBox(parent)
    , validity_(std::make_unique<FieldValidity>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setInsertPolicy(NoInsert);
    connect(this, &QComboBox::currentTextChanged, this, &QVUXComboBox::onTextOrIndexChanged);
    // The report comes before the handler, so the handler finds the validator already fed with the
    // new text.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        onTextOrIndexChanged();
        if (indexChangedHandler_)
            indexChangedHandler_(index);
    });
    // What connects from now on follows the index besides the report above.
    othersFollowIndex_ = false;
}

QVUXComboBox::QVUXComboBox(const QString &name, QWidget *parent)
    : QVUXComboBox(parent)
{
    setObjectName(name);
}

QVUXComboBox::~QVUXComboBox() = default;

void QVUXComboBox::setLineEdit(QLineEdit *lineEdit)
{
    QComboBox::setLineEdit(lineEdit);
    lineEdit->show();
    setFocusPolicy(Qt::StrongFocus);
}

void QVUXComboBox::setVUXValidator(ui::param::model::StringValidator *validator)
{
    // The current text goes along, so a new validator judges it at once and not only after the
    // next change.
    validity_->setValidator(validator, currentText());
}

ui::param::model::StringValidator *QVUXComboBox::getVUXValidator() const
{
    return validity_->validator();
}

void QVUXComboBox::registerValidator(ui::param::model::ValidateFields *fields)
{
    validity_->registerWith(fields, currentText());
}

bool QVUXComboBox::isMarkedInvalid() const
{
    return validity_->isMarked();
}

void QVUXComboBox::setTooltipHint(const QString &hint)
{
    validity_->setHint(hint);
}

void QVUXComboBox::setDisabledToolTip(const QString &toolTip)
{
    validity_->setDisabledToolTip(toolTip);
}

QStringList QVUXComboBox::itemTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts += itemText(i);
    return texts;
}

void QVUXComboBox::recomputeMinimumPopupWidth()
{
    popupWidthStale_ = true;

    // Qt sizes the box by measuring every entry. Past the entries that the list measures, the box
    // takes the width of the widest of those, counted in characters, which the hints bound anyway.
    // A box whose owner chose another policy keeps it.
    if (count() <= kMostMeasuredEntries) {
        // The list has become short again, so the policy and length that held before the switch
        // are restored.
        if (std::exchange(widthFromFirstEntries_, false)) {
            setSizeAdjustPolicy(AdjustToContentsOnFirstShow);
            setMinimumContentsLength(ownMinimumContentsLength_);
            setUniformEntryHeights(false);
        }
        return;
    }
    // The owner's length is saved only when the mode is entered; a later call would save the
    // computed length in its place.
    if (!widthFromFirstEntries_) {
        if (sizeAdjustPolicy() != AdjustToContentsOnFirstShow)
            return;
        ownMinimumContentsLength_ = minimumContentsLength();
    }
    int widest = 0;
    // Needs no check against count(), which is above the limit here.
    for (int i = 0; i < kMostMeasuredEntries; ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    const int character = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('X')));
    widthFromFirstEntries_ = true;
    // Nor does its list measure every entry when it opens.
    setUniformEntryHeights(true);
    // Rounds up to whole characters: a widest text of 205 at 10 per character gives 21. An owner's
    // length of 80 raises both bounds to 80 and so wins. The lower limit of 1 on the character
    // width prevents a division by zero.
    setMinimumContentsLength(
        std::clamp((widest + character - 1) / character, std::max(1, ownMinimumContentsLength_),
                   std::max(kMostPreferredCharacters, ownMinimumContentsLength_)));
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
}

void QVUXComboBox::setUniformEntryHeights(bool uniform)
{
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(uniform);
}

void QVUXComboBox::setAutoPopup(bool autoPopup)
{
    autoPopup_ = autoPopup;
}

void QVUXComboBox::setHandlesLineEditKeys(bool handles)
{
    handlesLineEditKeys_ = handles;
}

bool QVUXComboBox::handlesLineEditKeys() const
{
    return handlesLineEditKeys_;
}

// Replaces the earlier handler, and an empty one just removes it. While nobody else has connected
// to the signal, the constructor's lambda calls the handler directly. Afterwards it is connected
// like any other, so that it runs after those who connected before it. Disconnecting them doesn't
// clear the flag.
void QVUXComboBox::setIndexChangedHandler(std::function<void(int)> handler)
{
    QObject::disconnect(indexChangedConnection_);
    indexChangedHandler_ = {};
    if (!handler)
        return;
    if (!othersFollowIndex_)
        indexChangedHandler_ = std::move(handler);
    else
        indexChangedConnection_ = connect(this, qOverload<int>(&QComboBox::currentIndexChanged),
                                          this, std::move(handler));
}

// Works like setIndexChangedHandler; a directly held handler runs just before popupAboutToBeShown
// is emitted.
void QVUXComboBox::setPopupHandler(std::function<void()> handler)
{
    QObject::disconnect(popupConnection_);
    popupHandler_ = {};
    if (!handler)
        return;
    if (!othersFollowPopup_)
        popupHandler_ = std::move(handler);
    else
        popupConnection_ =
            connect(this, &QVUXComboBox::popupAboutToBeShown, this, std::move(handler));
}

// Qt calls this for connections made by this class too, which is why the constructor clears the
// index flag after its own.
void QVUXComboBox::connectNotify(const QMetaMethod &signal)
{
    // Told here, as counting the receivers by the signal's name would cost a form's row more than
    // its handlers save.
    static const QMetaMethod indexChanged =
        QMetaMethod::fromSignal(qOverload<int>(&QComboBox::currentIndexChanged));
    static const QMetaMethod popup = QMetaMethod::fromSignal(&QVUXComboBox::popupAboutToBeShown);
    if (signal == indexChanged)
        othersFollowIndex_ = true;
    else if (signal == popup)
        othersFollowPopup_ = true;
    QComboBox::connectNotify(signal);
}

void QVUXComboBox::showPopup()
{
    // Handler and signal come first, so entries that they fill in are there for the measuring and
    // for the list that opens.
    if (popupHandler_)
        popupHandler_();
    emit popupAboutToBeShown();
    // Measured once for each call of recomputeMinimumPopupWidth, not at each opening.
    if (std::exchange(popupWidthStale_, false)) {
        int widest = 0;
        for (int i = 0; i < std::min(count(), kMostMeasuredEntries); ++i)
            widest = std::max(widest, getTextWidthForWidget(itemText(i), this));
        // Leaves room for an icon and the scroll bar beside the widest text; the screen's width is
        // the upper limit.
        const int decorations = iconSize().width() + 2 * getScrollBarWidth();
        view()->setMinimumWidth(std::min(widest + decorations, screen()->availableSize().width()));
    }
    // Stays null for a short list or another kind of model, and then no texts are hidden.
    auto *entries = widthFromFirstEntries_ ? qobject_cast<QVUXComboBoxModel *>(model()) : nullptr;
    if (entries)
        entries->hideTextsAfter(kMostMeasuredEntries);
    QComboBox::showPopup();
    // Undone right after opening, so the limit applies only while QComboBox::showPopup runs.
    if (entries)
        entries->hideTextsAfter(-1);
}

QSize QVUXComboBox::sizeHint() const
{
    return boundedInWidth(QComboBox::sizeHint(), kMostPreferredCharacters, *this);
}

QSize QVUXComboBox::minimumSizeHint() const
{
    // Lower than the bound of sizeHint(), so a layout short of room can shrink the box below its
    // preferred width.
    return boundedInWidth(QComboBox::minimumSizeHint(), kMostRequiredCharacters, *this);
}

bool QVUXComboBox::event(QEvent *event)
{
    // Qt sends tool tip and enabled changes after the fact, so the new state can already be read
    // from the box.
    validity_->handleFieldEvent(event);
    // Making the box editable resets the policy to one under which the wheel would take the focus.
    if (event->type() == QEvent::Show && focusPolicy() == Qt::WheelFocus)
        setFocusPolicy(Qt::StrongFocus);
    return QComboBox::event(event);
}

void QVUXComboBox::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    const auto *edit = qobject_cast<QVUXLineEdit *>(lineEdit());
    // A line edit that shows the mark itself is left alone, as two translucent tints would add up.
    if (isMarkedInvalid() && !(edit && edit->isMarkedInvalid())) {
        QPainter painter(this);
        paintInvalidMark(painter, rect());
    }
}

void QVUXComboBox::showEvent(QShowEvent *event)
{
    QComboBox::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored,
    // and must not open the list again.
    if (autoPopup_ && !event->spontaneous()) {
        // Put off until the event loop runs, when the showing is complete. The box may be hidden
        // again by then, hence the check; if it is destroyed, the call is dropped.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                showPopup();
        });
    }
}

void QVUXComboBox::wheelEvent(QWheelEvent *event)
{
    // Without focus the event is ignored and passes to the parent, so scrolling a form doesn't
    // change the value under the pointer.
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void QVUXComboBox::onTextOrIndexChanged()
{
    const QString text = currentText();
    // Runs even when nothing is reported below, so the validator has the current text after each
    // signal.
    validity_->check(text);
    // Choosing another entry can bring both the text and the index signal; the second finds the
    // same pair and is not reported again.
    if (text == reportedText_ && currentIndex() == reportedIndex_)
        return;
    // Stored before emitting, so that a slot which changes the box again is compared with this
    // state and not an older one.
    reportedText_ = text;
    reportedIndex_ = currentIndex();
    emit textOrIndexChanged(text);
}
