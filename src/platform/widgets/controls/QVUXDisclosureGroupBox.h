#pragma once

#include "vuxplatform_export.h"

#include <QGroupBox>
#include <QPointer>
#include <QStyle>

class QDialog;
class QStyleOptionGroupBox;

/// A group box that folds down to its title. Give it a layout as you would any group box.
///
/// It starts collapsible and closed. A checkable one also opens and closes as the user ticks it.
/// Folding leaves alone which children are hidden and which are enabled.
class VUXPLATFORM_EXPORT QVUXDisclosureGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit QVUXDisclosureGroupBox(QWidget *parent = nullptr);
    explicit QVUXDisclosureGroupBox(const QString &title, QWidget *parent = nullptr);

    /// A box that is not collapsible is always open.
    bool isOpen() const;
    bool isCollapsible() const;
    void setCollapsible(bool collapsible);

    /// False greys the title, and the user can neither open nor tick the box.
    void setTextEnabled(bool enabled);
    bool isTextEnabled() const;

    bool isValid() const;

    /// The dialog that grows and shrinks with the box.
    void setDialog(QDialog *dialog);

    /// The layout moves to an inner widget, which is what folding hides.
    void setLayout(QLayout *layout);
    QLayout *layout() const;

    QSize minimumSizeHint() const override;

public slots:
    void setIsOpen(bool open);
    /// False marks the title, to show that something inside needs attention.
    void setValid(bool valid);

signals:
    /// Emitted only on a change.
    void disclosureToggled(bool open);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void adoptLayout();
    void applyOpenState();
    int heightOutOfSight() const;
    int heightWantedByOpening() const;
    int heightFreedByClosing() const;
    void resizeDialogLater(int heightChange);
    QStyleOptionGroupBox titleOption() const;
    QRect titlePartRect(QStyle::SubControl part) const;
    QRect arrowRect() const;

    QWidget *content_;
    QPointer<QDialog> dialog_;
    bool open_ = false;
    bool collapsible_ = true;
    bool textEnabled_ = true;
    bool valid_ = true;
};
