#pragma once

#include "vuxprompter_export.h"

#include <QStringList>
#include <QWidget>

class IEditToolBarDelegate;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

/// Edits a tool bar: which actions stand on it, in which order and groups, and how its buttons
/// show their text. The window's delegate supplies the actions and takes the layout on apply().
class VUXPROMPTER_EXPORT QVUXEditToolBarWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList toolBarLayout READ toolBarLayout WRITE setToolBarLayout)

public:
    /// The entries of the text style box, in order.
    enum TextStyle { IconOnly, TextBesideIcon, TextUnderIcon };
    static constexpr int kDefaultTextStyle = TextBesideIcon;

    explicit QVUXEditToolBarWidget(QWidget *parent = nullptr);

    /// Not owned. Fills the editor with the delegate's actions and its current layout.
    void setDelegate(IEditToolBarDelegate *delegate);

    QStringList toolBarLayout() const;
    /// Names that no action of the delegate carries are left out.
    void setToolBarLayout(const QStringList &layout);

    /// The box with which the user chooses how tool buttons show their text.
    QComboBox *textStyleComboBox() const { return textStyle_; }

    static Qt::ToolButtonStyle toolButtonStyle(int textStyle);

public slots:
    /// Hands the edited layout and text style to the delegate.
    void apply();

signals:
    void modified();

private:
    QListWidgetItem *itemFor(const QString &name) const;
    void refillAvailable();
    void addCurrent();
    void removeCurrent();
    void moveCurrent(int step);
    void addSeparator();
    void updateButtons();
    void changed();

    IEditToolBarDelegate *delegate_ = nullptr;
    QListWidget *available_;
    QListWidget *layout_;
    QPushButton *add_;
    QPushButton *remove_;
    QPushButton *up_;
    QPushButton *down_;
    QPushButton *separator_;
    QComboBox *textStyle_;
};
