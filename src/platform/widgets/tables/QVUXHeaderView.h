#pragma once

#include "vuxplatform_export.h"

#include <QHeaderView>

/// A horizontal header whose headings can carry a check box or a disclosure arrow.
///
/// Both live in the model's header data: Qt::CheckStateRole, ItemRole::HeaderDisabled and
/// ItemRole::HeaderDisclosure. A click on a check box only reports; the receiver sets the new
/// state.
class VUXPLATFORM_EXPORT QVUXHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    enum Disclosure { NoDisclosure, DisclosureClosed, DisclosureOpen };

    explicit QVUXHeaderView(QWidget *parent = nullptr);

    void setHeading(int section, const QString &text, bool withCheckBox = false);
    bool hasCheckBox(int section) const;
    Qt::CheckState checkState(int section) const;
    bool isCheckBoxEnabled(int section) const;

    /// The width that the heading needs, with its check box if it has one.
    int minimumSizeForSection(int section) const;

signals:
    void checkBoxClicked(int section, bool checked);
    void disclosureStateChanged(int section, bool open);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int section) const override;
    QSize sectionSizeFromContents(int section) const override;

private:
    QVariant sectionData(int section, int role) const;
    Disclosure disclosure(int section) const;
    QRect checkBoxRect(const QRect &sectionRect) const;
    bool clickControlAt(const QPoint &position);
};
