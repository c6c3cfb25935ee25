#pragma once

#include "platform/core/QVUXResourceManager.h"
#include "vuxplatform_export.h"

#include <QIcon>
#include <QLineEdit>
#include <QRegularExpression>

#include <functional>
#include <memory>

class FieldValidity;
class QToolButton;

namespace ui::param::model {
class StringValidator;
class ValidateFields;
} // namespace ui::param::model

/// A line edit that lets any text be typed, marks what its validator rejects and gives the reason
/// in its tool tip. It has no child widgets until an icon or a button is asked for.
class VUXPLATFORM_EXPORT QVUXLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    /// Matches one line break of any kind.
    static const QRegularExpression kNewLineChars;

    explicit QVUXLineEdit(QWidget *parent = nullptr);
    /// @p name is the object name.
    explicit QVUXLineEdit(const QString &name, QWidget *parent = nullptr);
    ~QVUXLineEdit() override;

    /// The validator, which is not owned, is given the text now and after every change.
    void setVUXValidator(ui::param::model::StringValidator *validator);
    ui::param::model::StringValidator *getVUXValidator() const;
    /// Adds the validator to @p fields. A line edit that has none gets one that rejects the empty
    /// text.
    void registerValidator(ui::param::model::ValidateFields *fields);
    bool isMarkedInvalid() const;

    /// The grey text that shows while the line edit is empty.
    void setDefaultText(const QString &text);
    QString defaultText() const;

    /// The tool tip of a valid field; it follows the reason in that of an invalid one. setToolTip()
    /// does the same.
    void setTooltipHint(const QString &hint);
    void setDisabledToolTip(const QString &toolTip);
    QString disabledToolTip() const;

    /// Shows an icon before the text; a null icon removes it.
    void setIcon(const QIcon &icon);
    void setIcon(QVUXResourceManager::IconType type);
    QIcon icon() const;

    /// Puts a button after the text, or changes the one that is there. @p key clicks it.
    QToolButton *setButton(const QIcon &icon, Qt::Key key = Qt::Key_unknown);
    QToolButton *button() const;

    void enableClearButton(bool enable);
    /// The user can clear the text, but not edit it.
    void enableClearOnly(bool enable);

    /// Replaces @p from by @p to in what the user types or pastes.
    void setAutoCorrect(QChar from, QChar to);

    /// Called with the new text on each textChanged(), as a connection made now would be; an empty
    /// function ends that. A form's rows each follow their field so: while nothing but the
    /// validator follows the text, it takes no connection of its own.
    void setTextChangedHandler(std::function<void(const QString &)> handler);

    /// Drops blanks around the text when the user has finished editing it.
    void setTrimWhitespace(bool trim);
    bool trimWhitespace() const;

    /// Whether what the user types, pastes or drops may hold line breaks; by default it may not.
    /// A NUL character is never taken from the user.
    void setLineBreaksAllowed(bool allowed);
    bool lineBreaksAllowed() const;
    /// When @p text holds a character that the field refuses, marks the field, tells the user
    /// why and returns true. For text that a widget takes in for the line edit.
    bool refuseInput(const QString &text);
    /// Why the last input was refused; empty once the text has changed since.
    QString refusal() const;
    static QString nulRefusal();
    static QString lineBreakRefusal();
    /// Marks the field and tells the user why their input was not taken.
    void refuse(const QString &reason);
    /// Takes the mark and message of a refusal away, as a change of the text does.
    void clearRefusal();

signals:
    /// The user's input was left out, for the reason given.
    void inputRefused(const QString &reason);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class InputGuard;
    /// Empty when the field takes @p text in place of its text.
    QString refusalOf(const QString &text) const;
    void keepClearButtonUsable();
    void trimEditedText();

    std::unique_ptr<FieldValidity> validity_;
    std::function<void(const QString &)> textChangedHandler_;
    QMetaObject::Connection handlerConnection_;
    /// Whether anything but the validity check was ever connected to textChanged(), even if it
    /// has been disconnected since: the handler then takes a connection after it.
    bool othersFollowText_ = false;
    QValidator *corrector_ = nullptr;
    QAction *iconAction_ = nullptr;
    QToolButton *button_ = nullptr;
    Qt::Key buttonKey_ = Qt::Key_unknown;
    bool clearOnly_ = false;
    bool trimWhitespace_ = false;
    bool lineBreaksAllowed_ = false;
    QString refusal_;
    /// The text as the last change left it, for telling the refused characters that input brings.
    QString acceptedText_; ///< Kept by the guard, which sees every change.
};
