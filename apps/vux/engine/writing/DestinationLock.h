#pragma once

#include <QString>

#include <chrono>

namespace vuxengine {

/// Keeps two runs of the user's from writing one destination at once. It is held from the look at
/// what the destination holds to the last move into it, as a lock on a file in the private
/// temporary folder that the destination's folder, found through its links, and name choose.
/// Nothing is put beside the destination, and a killed run's lock goes with the run. Failures throw
/// EngineError.
class DestinationLock
{
    Q_DISABLE_COPY_MOVE(DestinationLock)

public:
    /// Waits at most wait() for the run that holds the lock of \a destination, a file or a
    /// folder. Makes the folder that is to hold the destination if there is none yet.
    explicit DestinationLock(const QString &destination);
    ~DestinationLock();

    /// How long a run waits for another to finish with a destination: VUX_DESTINATION_WAIT
    /// seconds, 60 by default.
    static std::chrono::milliseconds wait();

private:
    QString path_;
    QString madeFolder_;
    int descriptor_ = -1;
};

} // namespace vuxengine
