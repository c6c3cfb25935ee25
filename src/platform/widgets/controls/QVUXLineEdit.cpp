#include "platform/widgets/controls/QVUXLineEdit.h"

#include "platform/widgets/controls/FieldValidity.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <utility>

/// Looks at every change that the user makes, typed, pasted or dropped, wherever the caret is:
/// corrects what was asked for and refuses characters that the value can't hold.
class InputGuard : public QValidator
{
public:
    explicit InputGuard(QVUXLineEdit *edit)
        : QValidator(edit)
        , edit_(edit)
    {}

    State validate(QString &text, int &) const override
    {
        // Text that the program sets leaves the line edit unmodified, and is shown as it is.
        if (edit_->isModified()) {
            for (QChar &character : text)
                character = corrections.value(character, character);
        }
        const QString reason = edit_->isModified() ? edit_->refusalOf(text) : QString();
        if (reason.isEmpty()) {
            edit_->acceptedText_ = text;
            return Acceptable;
        }
        // Qt takes back the change that made the text invalid.
        edit_->refuse(reason);
        return Invalid;
    }

    QHash<QChar, QChar> corrections;

private:
    QVUXLineEdit *const edit_;
};

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

qsizetype lineBreaksIn(const QString &text)
{
    return std::count_if(text.cbegin(), text.cend(), isLineBreak);
}

} // namespace

const QRegularExpression QVUXLineEdit::kNewLineChars("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]");

QVUXLineEdit::QVUXLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , validity_(std::make_unique<FieldValidity>(this))
{
    // Qt's default would silently cut off long values.
    setMaxLength(std::numeric_limits<int>::max());
    corrector_ = new InputGuard(this);
    setValidator(corrector_);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        clearRefusal();
        validity_->check(text);
        if (textChangedHandler_)
            textChangedHandler_(text);
    });
    // What connects from now on follows the text besides the check above.
    othersFollowText_ = false;
}

QVUXLineEdit::QVUXLineEdit(const QString &name, QWidget *parent)
    : QVUXLineEdit(parent)
{
    setObjectName(name);
}

QVUXLineEdit::~QVUXLineEdit() = default;

void QVUXLineEdit::setVUXValidator(ui::param::model::StringValidator *validator)
{
    validity_->setValidator(validator, text());
}

ui::param::model::StringValidator *QVUXLineEdit::getVUXValidator() const
{
    return validity_->validator();
}

void QVUXLineEdit::registerValidator(ui::param::model::ValidateFields *fields)
{
    validity_->registerWith(fields, text());
}

bool QVUXLineEdit::isMarkedInvalid() const
{
    return validity_->isMarked();
}

void QVUXLineEdit::setTextChangedHandler(std::function<void(const QString &)> handler)
{
    QObject::disconnect(handlerConnection_);
    textChangedHandler_ = {};
    if (!handler)
        return;
    // It is called where a connection made now would be: right after the validator only while
    // nothing else follows the text, such as a combo box that hosts the line edit.
    if (!othersFollowText_)
        textChangedHandler_ = std::move(handler);
    else
        handlerConnection_ = connect(this, &QLineEdit::textChanged, this, std::move(handler));
}

void QVUXLineEdit::connectNotify(const QMetaMethod &signal)
{
    // Told here, as counting the receivers by the signal's name would cost a form's row more than
    // its handler saves.
    static const QMetaMethod textChanged = QMetaMethod::fromSignal(&QLineEdit::textChanged);
    if (signal == textChanged)
        othersFollowText_ = true;
    QLineEdit::connectNotify(signal);
}

void QVUXLineEdit::setDefaultText(const QString &text)
{
    setPlaceholderText(text);
}

QString QVUXLineEdit::defaultText() const
{
    return placeholderText();
}

void QVUXLineEdit::setTooltipHint(const QString &hint)
{
    validity_->setHint(hint);
}

void QVUXLineEdit::setDisabledToolTip(const QString &toolTip)
{
    validity_->setDisabledToolTip(toolTip);
}

QString QVUXLineEdit::disabledToolTip() const
{
    return validity_->disabledToolTip();
}

void QVUXLineEdit::setIcon(const QIcon &icon)
{
    if (icon.isNull())
        delete std::exchange(iconAction_, nullptr);
    else if (iconAction_)
        iconAction_->setIcon(icon);
    else
        iconAction_ = addAction(icon, LeadingPosition);
}

void QVUXLineEdit::setIcon(QVUXResourceManager::IconType type)
{
    setIcon(QVUXResourceManager::getIcon(type));
}

QIcon QVUXLineEdit::icon() const
{
    return iconAction_ ? iconAction_->icon() : QIcon();
}

QToolButton *QVUXLineEdit::setButton(const QIcon &icon, Qt::Key key)
{
    if (!button_) {
        const QAction *action = addAction(icon, TrailingPosition);
        for (QWidget *widget : action->associatedWidgets()) {
            if (auto *button = qobject_cast<QToolButton *>(widget))
                button_ = button;
        }
    }
    button_->defaultAction()->setIcon(icon);
    buttonKey_ = key;
    return button_;
}

QToolButton *QVUXLineEdit::button() const
{
    return button_;
}

void QVUXLineEdit::enableClearButton(bool enable)
{
    setClearButtonEnabled(enable);
    keepClearButtonUsable();
}

void QVUXLineEdit::enableClearOnly(bool enable)
{
    clearOnly_ = enable;
    setReadOnly(enable);
    keepClearButtonUsable();
}

/// Qt disables the clear button, the only action that it adds itself, in a read-only line edit.
void QVUXLineEdit::keepClearButtonUsable()
{
    for (QAction *action : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (clearOnly_ && !actions().contains(action))
            action->setEnabled(true);
    }
}

void QVUXLineEdit::setAutoCorrect(QChar from, QChar to)
{
    static_cast<InputGuard *>(corrector_)->corrections.insert(from, to);
}

void QVUXLineEdit::setLineBreaksAllowed(bool allowed)
{
    lineBreaksAllowed_ = allowed;
}

bool QVUXLineEdit::lineBreaksAllowed() const
{
    return lineBreaksAllowed_;
}

QString QVUXLineEdit::nulRefusal()
{
    return tr("A value can't hold a NUL character. The text was not taken.");
}

QString QVUXLineEdit::lineBreakRefusal()
{
    return tr("This field holds one line. Text with a line break was not taken.");
}

QString QVUXLineEdit::refusalOf(const QString &text) const
{
    // Only what the input adds counts: a value that the program set stays as it is.
    if (text.count(QChar(0)) > acceptedText_.count(QChar(0)))
        return nulRefusal();
    if (!lineBreaksAllowed_ && lineBreaksIn(text) > lineBreaksIn(acceptedText_))
        return lineBreakRefusal();
    return {};
}

bool QVUXLineEdit::refuseInput(const QString &text)
{
    QString reason;
    if (text.contains(QChar(0)))
        reason = nulRefusal();
    else if (!lineBreaksAllowed_ && text.contains(kNewLineChars))
        reason = lineBreakRefusal();
    if (reason.isEmpty())
        return false;
    refuse(reason);
    return true;
}

void QVUXLineEdit::clearRefusal()
{
    if (refusal_.isEmpty())
        return;
    refusal_.clear();
    update();
    QToolTip::hideText();
}

QString QVUXLineEdit::refusal() const
{
    return refusal_;
}

void QVUXLineEdit::refuse(const QString &reason)
{
    refusal_ = reason;
    update();
    if (isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), reason, this);
    emit inputRefused(reason);
}

void QVUXLineEdit::setTrimWhitespace(bool trim)
{
    trimWhitespace_ = trim;
}

bool QVUXLineEdit::trimWhitespace() const
{
    return trimWhitespace_;
}

void QVUXLineEdit::trimEditedText()
{
    if (trimWhitespace_ && isModified() && text() != text().trimmed()) {
        setText(text().trimmed());
        emit textEdited(text());
    }
}

bool QVUXLineEdit::event(QEvent *event)
{

    validity_->handleFieldEvent(event);
    if (event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        trimEditedText();
    return QLineEdit::event(event);
}

void QVUXLineEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        trimEditedText();

    if (button_ && key == buttonKey_ && key != Qt::Key_unknown) {
        button_->click();
    } else if (clearOnly_ && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        clear();
        emit textEdited({});
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

void QVUXLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (isMarkedInvalid() || !refusal_.isEmpty()) {
        QPainter painter(this);
        paintInvalidMark(painter, rect());
    }
}
