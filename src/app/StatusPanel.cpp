#include "app/StatusPanel.h"

#include "app/InfoLight.h"
#include "core/Properties.h"
#include "core/VersionWriter.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace signage {

namespace {

struct LightSource {
    const char* name;
    const char* caption;
    /// Null for a light that nothing feeds.
    Observed<bool> Properties::*state;
};

constexpr LightSource lightSources[] = {
    {"ilAckDatabaseReady", "Acknowledgements", nullptr},
    {"ilCheckInService", "Check-In", &Properties::checkInStatus},
    {"ilDatabaseInitialized", "Database Opened", &Properties::databaseInitialized},
    {"ilDatabaseQuery", "Database Query", &Properties::databaseQuery},
    {"ilDatabaseReady", "Database Ready", &Properties::databaseReady},
    {"ilDisplayInfoComplete", "Display Info", &Properties::displayInfoComplete},
    {"ilExportingReport", "Exporting Report", &Properties::exportingReport},
    {"ilIPAWSDatabaseReady", "Alert Store Ready", &Properties::ipawsDatabaseReady},
    {"ilLogDatabaseReady", "Event Log Ready", &Properties::logDatabaseReady},
    {"ilOnline", "Online", &Properties::playerOnline},
    {"ilPlayerAuthenticated", "Registered", &Properties::playerAuthenticated},
    {"ilPollOnline", "Poll Online", &Properties::pollStatusOnline},
    {"ilReceivingCommands", "Receiving Commands", &Properties::commandsStatus},
    {"ilVideoPlaying", "Video Playing", &Properties::videoStatus},
};

} // namespace

StatusPanel::StatusPanel(Properties& properties, const QString& fontFamily)
    : Card("Player Status", fontFamily), lblVersion(note("Version " + versionNumber())),
      btnRefreshLabel(new QPushButton("Diagnose")), lblShowLabel(note()), lblExpires(note()),
      properties(properties) {
    constexpr int rows = std::size(lightSources) / 2;
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    for (int index = 0; const LightSource& source : lightSources) {
        lights.push_back(new InfoLight(source.caption));
        lights.back()->setObjectName(source.name);
        grid->addWidget(lights.back(), index % rows, index / rows);
        ++index;
    }

    auto* diagnosis = new QGridLayout;
    diagnosis->setVerticalSpacing(2);
    diagnosis->addWidget(lblShowLabel, 0, 0);
    diagnosis->addWidget(lblExpires, 1, 0);
    diagnosis->addWidget(btnRefreshLabel, 0, 1, 2, 1);
    diagnosis->setColumnStretch(0, 1);

    column->addWidget(lblVersion);
    column->addStretch();
    column->addLayout(grid);
    column->addLayout(diagnosis);
}

void StatusPanel::showEvent(QShowEvent*) {
    changes = properties.propertyChange.connect([this](const PropertyChange&) { refreshLights(); });
    refreshLights();
}

void StatusPanel::hideEvent(QHideEvent*) {
    changes.reset();
}

void StatusPanel::refreshLights() {
    for (int index = 0; const LightSource& source : lightSources)
        lights[index++]->setStatus(source.state && properties.*source.state);
}

} // namespace signage
