#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/TestScreen.h"

namespace signage {

/// The real program as a child process, with its settings and all its files in a scratch folder,
/// which outlasts each run. Its local time is about midday, whenever the test runs.
class RealPlayer {
public:
    /// `display` is an X display; without one it runs offscreen.
    explicit RealPlayer(const QString& serverHost, const QString& display = {});
    RealPlayer(const QString& serverHost, const TestScreen& screen);

    /// Leaves the enrolment file for the next start to find.
    void enrol(const QString& serialID) const;

    void start(const QStringList& moreArguments = {});

    /// What all runs so far have written to stdout and stderr.
    QString output() const;

    /// A path in the private storage folder.
    QString storage(const QString& name) const { return folder.path("storage/" + name); }

    /// Holds player.ini and the folders storage, documents and external.
    const TempFolder folder;
    const quint16 commandPort;
    ChildProcess process;
};

} // namespace signage
