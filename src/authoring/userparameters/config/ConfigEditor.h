#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

class QWidget;

namespace ui::param::def {
class IUIContext;
}

namespace userparameters {

inline constexpr char kHelpContext[] = "lmh_pp_add_param";

/// Runs the dialog that suits the configuration of a user parameter type.
struct ConfigEditor
{
    Q_DECLARE_TR_FUNCTIONS(QVUXPublishedParameterDlg)

public:
    QString config;
    /// The part of a connection's configuration that is not shown, nor part of the result.
    QString connectionSuffix;
    ui::param::def::IUIContext *context;
    QWidget *parent;

    /// The new configuration; nothing when the user cancels, or the parent is destroyed meanwhile.
    std::optional<QString> edit(const QString &type) const;

private:
    std::optional<QString> editChoices(bool mayBeTree) const;
    std::optional<QString> editLookups() const;
    std::optional<QString> editFileFilters() const;
    std::optional<QString> editNumericRange() const;
    std::optional<QString> editGeometryPick() const;
    std::optional<QString> editUrlProtocols() const;
    std::optional<QString> editWebServices() const;
    std::optional<QString> editAsText() const;
};

} // namespace userparameters
