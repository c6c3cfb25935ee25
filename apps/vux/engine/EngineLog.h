#pragma once

#include "vux/gdal/GdalLog.h"

#include <QElapsedTimer>
#include <QObject>

namespace vuxengine {

struct Options;

/// The engine's log, with GDAL's and the platform's messages in it. Warnings and errors always go
/// to the standard output, the other lines only when a command asks for them.
class EngineLog : public vuxgdal::GdalLog
{
public:
    struct Settings
    {
        /// These settings with the LOG_ options of a command applied. Throws EngineError when
        /// the log file cannot be written.
        Settings with(const Options &options) const;

        bool toStandardOutput = false;
        bool withTimings = false;
        QString fileName;
        /// A host watches the run and hears of its progress on the standard output.
        bool isWatched = false;
    };

    EngineLog();

    Settings settings() const { return settings_; }
    void setSettings(const Settings &settings) { settings_ = settings; }

    /// Writes \a text to the standard output as it is, whatever the settings.
    static void print(const QString &text);

    void progress(const QString &text, bool isFinal) const override;
    bool hearsProgress() const override { return settings_.isWatched; }

private:
    enum class Output { AsSet, Everywhere, StandardOutputOnly };

    void write(const QString &text, Output output = Output::AsSet) const;

    Settings settings_;
    QElapsedTimer clock_;
    QObject connectionContext_;
};

} // namespace vuxengine
