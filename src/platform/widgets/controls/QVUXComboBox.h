#pragma once

#include "vuxplatform_export.h"

#include <QComboBox>

#include <functional>
#include <memory>

class FieldValidity;

namespace ui::param::model {
class StringValidator;
class ValidateFields;
} // namespace ui::param::model

/// A combo box that marks what its validator rejects, gives the reason in its tool tip and ignores
/// the wheel unless it has the focus.
class VUXPLATFORM_EXPORT QVUXComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit QVUXComboBox(QWidget *parent = nullptr);
    /// @p name is the object name.
    explicit QVUXComboBox(const QString &name, QWidget *parent = nullptr);
    ~QVUXComboBox() override;

    /// Makes the box editable through @p lineEdit, which it adopts. Typed text is never added to
    /// the list.
    void setLineEdit(QLineEdit *lineEdit);

    /// The validator, which is not owned, is given the shown text now and after every change.
    void setVUXValidator(ui::param::model::StringValidator *validator);
    ui::param::model::StringValidator *getVUXValidator() const;
    /// Adds the validator to @p fields. A box that has none gets one that rejects the empty text.
    void registerValidator(ui::param::model::ValidateFields *fields);
    bool isMarkedInvalid() const;

    void setTooltipHint(const QString &hint);
    void setDisabledToolTip(const QString &toolTip);

    QStringList itemTexts() const;

    /// Has the list made wide enough for its entries when it next opens. Call it once the entries
    /// are in: a long list also sizes the box by its first entries rather than by all of them.
    void recomputeMinimumPopupWidth();
    /// Opens the list as soon as the box is shown, as suits a cell editor.
    void setAutoPopup(bool autoPopup);

    /// Whether the keys of the line edit are the box's business alone (the default), or may be
    /// filtered by its host.
    void setHandlesLineEditKeys(bool handles);
    bool handlesLineEditKeys() const;

    /// Called on each currentIndexChanged(int), as a connection made now would be; an empty
    /// function ends that. A form's rows each follow their box so: while nothing else follows the
    /// index, it takes no connection of its own.
    void setIndexChangedHandler(std::function<void(int)> handler);
    /// The same for popupAboutToBeShown().
    void setPopupHandler(std::function<void()> handler);

    void showPopup() override;
    /// Both are bounded, so that one long entry does not push a form off the screen.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void popupAboutToBeShown();
    /// Emitted once for each change of the shown text or of the current entry.
    void textOrIndexChanged(const QString &text);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void onTextOrIndexChanged();
    void setUniformEntryHeights(bool uniform);

    std::unique_ptr<FieldValidity> validity_;
    std::function<void(int)> indexChangedHandler_;
    QMetaObject::Connection indexChangedConnection_;
    std::function<void()> popupHandler_;
    QMetaObject::Connection popupConnection_;
    /// Whether anything but the box's own report was ever connected to currentIndexChanged(int),
    /// or anything at all to popupAboutToBeShown(), even if disconnected since: a handler then
    /// takes a connection after them.
    bool othersFollowIndex_ = false;
    bool othersFollowPopup_ = false;
    QString reportedText_;
    int reportedIndex_ = -1;
    bool popupWidthStale_ = true;
    bool widthFromFirstEntries_ = false;
    int ownMinimumContentsLength_ = 0;
    bool autoPopup_ = false;
    bool handlesLineEditKeys_ = true;
};
