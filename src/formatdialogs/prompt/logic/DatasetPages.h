#pragma once

/// \file
/// The pages of a format prompt's dataset field, one for each kind of dataset.

#include "platform/paramdef/ValueTypes.h"
#include "platform/paramdef/guitype/Type.h"

#include <QString>

namespace ui::param::model {
class Form;
}

namespace DatasetPage {

inline constexpr char kFile[] = "file";
inline constexpr char kDir[] = "dir";
inline constexpr char kUrl[] = "url";
inline constexpr char kDatabase[] = "database";
inline constexpr char kNone[] = "none";
inline constexpr char kOdbc[] = "odbc";
inline constexpr char kGeodatabase[] = "geodb";
inline constexpr char kVornLayer[] = "vornlayer";
inline constexpr char kFileOrUrl[] = "fileurl";
inline constexpr char kSeparateFile[] = "separate_file";
inline constexpr char kSeparateDir[] = "separate_dir";

/// Opens the address of a file in one of the product's web file systems.
inline constexpr char kVuxWebScheme[] = "vux://";

/// Adds a parameter for each page, under the page's name.
void addAll(ui::param::model::Form &form, bool isSource, ui::param::def::guitype::Flags flags,
            ui::param::def::ValueTypes valueTypes);

/// Empty when no page suits the format's type of dataset.
QString forFormat(const QString &format, bool isSource);
/// The page that takes a template for one destination a source; \a page if it has no such twin.
QString separateTwin(const QString &page);

/// The configuration that gives a path page the format's file filters.
QString configuration(const QString &page, const QString &format, bool isSource);

/// What becomes of a path that moves to \a page: it gains or loses the placeholder "<basename>".
QString carriedPath(const QString &path, const QString &page);

} // namespace DatasetPage
