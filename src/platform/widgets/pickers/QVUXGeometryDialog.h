#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/pickers/SimpleGeometry.h"
#include "vuxplatform_export.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;

/// Edits a geometry: a simple one by its coordinates, any other as XML.
class VUXPLATFORM_EXPORT QVUXGeometryDialog : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXGeometryDialog(QWidget *parent);

    void setXML(const QString &xml);
    QString getXML() const;
    /// The name of the chosen kind of geometry.
    QString getCurrentPage() const;

private:
    bool editsXml() const;
    SimpleGeometry enteredGeometry() const;
    QString problem() const;
    void updateState();

    QComboBox *kind_;
    QLabel *editorLabel_;
    QStackedWidget *pages_;
    QPlainTextEdit *coordinates_;
    QPlainTextEdit *xml_;
    QLabel *problem_;
    QDialogButtonBox *buttons_ = nullptr;
};
