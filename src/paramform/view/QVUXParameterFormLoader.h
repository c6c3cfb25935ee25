#pragma once

#include <QUiLoader>

class QVUXQueryView;

/// The absolute path of the .ui file that a form names: by its path, or by its base name among the
/// settings layouts or the resources. Null when there is no such readable file.
QString resolveFormLayoutFile(const QString &name);

/// Builds a .ui layout in which each widget named like a parameter is the view's editor of it.
class QVUXParameterFormLoader : public QUiLoader
{
public:
    /// The layout's root widget, a child of the view. Null when the file cannot be read.
    static QWidget *loadFile(const QString &path, QVUXQueryView *view);

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override;

private:
    explicit QVUXParameterFormLoader(QVUXQueryView *view);

    QVUXQueryView *view_;
};
