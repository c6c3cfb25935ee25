#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

/// The forms that ask where an export file goes and how it is protected, and which file an
/// import reads with which password.
namespace exportforms {

struct ExportChoice
{
    /// FILE_PATH as entered.
    QString path;
    QString password;
    bool includeCredentials = false;
};
struct ImportChoice
{
    QString path;
    QString password;
};

/// The lines of an export form whose FILE_PATH is @p pathLine (its type, name and prompt).
QStringList exportFormLines(const QString &pathLine);

/// Runs the export form until the passwords match, and until the user agrees to credentials in
/// clear when no password protects them. Credentials start included. Nothing when cancelled.
std::optional<ExportChoice> promptExport(const QStringList &lines, const QString &title,
                                         QWidget *parent);
/// Runs an import form of FILE_PATH and PASSWORD. Nothing when cancelled.
std::optional<ImportChoice> promptImport(const QStringList &lines, const QString &title,
                                         QWidget *parent);

} // namespace exportforms
