#pragma once

#include <QString>

class QWidget;
class VUXFormat;
class VUXSchema;

namespace ftprops {

/// The editor of one kind of attribute type argument. The argument is always text, as the
/// Width or Precision cell keeps it. A number is typed in the cell; other kinds open a dialog.
class Argument
{
public:
    virtual ~Argument();

    /// Runs the kind's dialog and returns the new text; \a text when cancelled or when the kind
    /// has no dialog.
    virtual QString edit(const QString &text, const VUXFormat *format, VUXSchema *schema,
                         QWidget *parent);
    /// The editor of the cell, parented to \a parent.
    virtual QWidget *createEditor(QWidget *parent) const;
    virtual void setEditorData(QWidget *editor, const QString &text) const;
};

/// A whole number of at least 0. Without a number the editor starts at 10 for an argument
/// whose number is 1, else at 20.
class ArgumentInt : public Argument
{
public:
    explicit ArgumentInt(int number)
        : number_(number)
    {}
    QWidget *createEditor(QWidget *parent) const override;
    void setEditorData(QWidget *editor, const QString &text) const override;

private:
    int number_;
};

/// A number of bytes from 1 to 16; 11 when there is none.
class ArgumentIntWidth : public Argument
{
public:
    QWidget *createEditor(QWidget *parent) const override;
    void setEditorData(QWidget *editor, const QString &text) const override;
};

/// A width of 2 or 4 bytes.
class ArgumentBinIntWidth : public Argument
{
public:
    QWidget *createEditor(QWidget *parent) const override;
    void setEditorData(QWidget *editor, const QString &text) const override;
};

} // namespace ftprops
