#pragma once

#include "vuxplatform_export.h"

#include <QSize>
#include <QString>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QWidget;

/// Orders the tab stops inside @p widget as its layouts read: top to bottom, left to right.
VUXPLATFORM_EXPORT void autoTabOrder(QWidget *widget);

/// Names the field that @p label's buddy hands the focus to after the label's words, for screen
/// readers, which look for a label only beside the field itself. A name of the field's own stays.
VUXPLATFORM_EXPORT void nameBuddyAfterLabel(const QLabel &label);
/// The same for the field that @p widget hands the focus to, after @p text, such as a radio
/// button's that chooses it.
VUXPLATFORM_EXPORT void nameFieldAfterText(QWidget &widget, const QString &text);
/// The same for every text field, list and spin box inside @p container, where no label stands
/// beside them.
VUXPLATFORM_EXPORT void nameInputsAfterText(QWidget &container, const QString &text);

/// Whether @p widget is @p ancestor or lies inside it. Pop-ups and dialogs count as inside their
/// parent.
VUXPLATFORM_EXPORT bool isChildWidget(const QWidget *ancestor, const QWidget *widget);

/// The innermost group box around @p widget, or null.
VUXPLATFORM_EXPORT QGroupBox *QVUXGroupBoxContainingWidget(const QWidget *widget);

/// Whether the key types a visible character, as opposed to a shortcut or navigation.
VUXPLATFORM_EXPORT bool QVUXIsPlainKeyEvent(const QKeyEvent *event);

/// Leaves the mouse wheel to the surroundings of @p field until that has the focus.
VUXPLATFORM_EXPORT void ignoreWheelUnlessFocused(QWidget *field);

VUXPLATFORM_EXPORT int getScrollBarWidth();
VUXPLATFORM_EXPORT int getTextWidthForWidget(const QString &text, const QWidget *widget);

/// The size at which @p lineEdit shows a typical path.
VUXPLATFORM_EXPORT QSize getFilenameLineEditMinWidth(const QWidget *lineEdit);

/// Whether a maximum width or height means "no limit".
VUXPLATFORM_EXPORT bool QVUXIsWidgetSizeMax(int size);

/// Grows or shrinks @p dialog, as far as its contents and its screen allow.
VUXPLATFORM_EXPORT void QVUXResizeDialog(QWidget *dialog, int heightChange, int widthChange = 0);
