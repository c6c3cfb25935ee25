#pragma once

#include "vuxplatform_export.h"

#include <QPointer>

#include <QHeaderView>

class QVUXCatModel;

/// The ruler above a fixed-width text: a scale of characters with a marker at each field
/// boundary, above the fields' names.
///
/// A click on the scale asks for a boundary there, a click on a marker asks to remove it, and
/// dragging a marker asks to move it; the model decides. With the keyboard, Left and Right move a
/// caret along the scale, Space adds or removes the boundary at the caret, and Shift with Left or
/// Right moves it. A click on a name reports sectionClicked.
class VUXPLATFORM_EXPORT QVUXCatHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit QVUXCatHeaderView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    /// The width of one character of the text below, in pixels.
    int characterWidth() const;
    int rulerHeight() const;
    /// The character position nearest to a point of the header.
    int positionAt(int x) const;
    int xOfPosition(int position) const;
    int caret() const { return caret_; }

    /// Whether the names come from a line of the file, and so are not typed here.
    void setFieldNamesFromFile(bool fromFile);
    bool fieldNamesFromFile() const { return namesFromFile_; }

    QSize sizeHint() const override;

public slots:
    /// Gives each column the width of its characters.
    void updateSectionSizes();

signals:
    void addMarker(int position);
    void removeMarker(int position);
    void moveMarker(int from, int to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QList<int> splits() const;
    /// The boundary drawn within reach of \a x, or -1.
    int markerNear(int x) const;
    void paintRuler(QPainter &painter) const;
    void setCaret(int position);
    void toggleMarkerAtCaret();
    void moveMarkerAtCaret(int step);

    QPointer<QVUXCatModel> catModel_;
    bool namesFromFile_ = false;
    int caret_ = 0;
    /// While a marker is pressed: its boundary's index, else -1.
    int draggedBoundary_ = -1;
    bool dragged_ = false;
    bool pressedOnRuler_ = false;
};
