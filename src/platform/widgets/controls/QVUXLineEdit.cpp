#include "platform/widgets/controls/QVUXLineEdit.h"

#include "platform/widgets/controls/FieldValidity.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QToolButton>
#include <QValidator>

#include <utility>

namespace {

class AutoCorrector : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &text, int &) const override
    {
        // Text that the program sets leaves the line edit unmodified, and is shown as it is.
        if (static_cast<const QLineEdit *>(parent())->isModified()) {
            for (QChar &character : text)
                character = corrections.value(character, character);
        }
        return Acceptable;
    }

    QHash<QChar, QChar> corrections;
};

} // namespace

const QRegularExpression QVUXLineEdit::kNewLineChars("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]");

QVUXLineEdit::QVUXLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , validity_(std::make_unique<FieldValidity>(this))
{
    // Qt's default would silently cut off long values.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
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
    if (!corrector_) {
        corrector_ = new AutoCorrector(this);
        setValidator(corrector_);
    }
    static_cast<AutoCorrector *>(corrector_)->corrections.insert(from, to);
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
    if (isMarkedInvalid()) {
        QPainter painter(this);
        paintInvalidMark(painter, rect());
    }
}
