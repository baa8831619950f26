#pragma once

#include "app/Card.h"
#include "platform/Signal.h"

class QPushButton;

namespace signage {

class InfoLight;
class Properties;

/// Shows an installer how far the player has come. The lights follow the shared state only while
/// they can be seen, so a hidden panel costs nothing.
class StatusPanel : public Card {
public:
    StatusPanel(Properties& properties, const QString& fontFamily);

    QLabel* const lblVersion;
    QPushButton* const btnRefreshLabel;
    QLabel* const lblShowLabel;
    QLabel* const lblExpires;

private:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void refreshLights();

    Properties& properties;
    std::vector<InfoLight*> lights;
    Subscription changes;
};

} // namespace signage
