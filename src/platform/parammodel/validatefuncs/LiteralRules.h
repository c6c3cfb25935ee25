#pragma once

#include "platform/paramdef/Parameter.h"

#include <QString>

/// What a literal must look like, for the kinds of settings that ask nothing else of the form.
namespace ui::param::model {

bool checkLiteral(const def::ColorSettings &settings, const QString &text, QString &message);
bool checkLiteral(const def::DatetimeSettings &settings, const QString &text, QString &message);
bool checkLiteral(const def::FontSettings &settings, const QString &text, QString &message);
bool checkLiteral(const def::GeometrySettings &settings, const QString &text, QString &message);
bool checkLiteral(const def::NumberSettings &settings, const QString &text, QString &message);
bool checkLiteral(const def::RangeSettings &settings, const QString &text, QString &message);
bool checkLiteral(const def::TextSettings &settings, const QString &text, QString &message);

} // namespace ui::param::model
