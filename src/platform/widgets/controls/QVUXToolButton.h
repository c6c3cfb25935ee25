#pragma once

#include "vuxplatform_export.h"

#include <QToolButton>

/// A tool button with an object name. Its tool tip serves as its accessible name.
class VUXPLATFORM_EXPORT QVUXToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit QVUXToolButton(QWidget *parent = nullptr);
    explicit QVUXToolButton(const QString &name, QWidget *parent = nullptr);

    static QVUXToolButton *createToolButton(const QString &name, const QIcon &icon,
                                            const QString &toolTip, QWidget *parent);

    /// Makes this the "..." button that opens a chooser.
    void setHorizontalEllipsis();
    /// A click opens @p menu at once. A button that is otherwise blank shows an arrow.
    void setMenu(QMenu *menu);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
