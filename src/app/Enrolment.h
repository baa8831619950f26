#pragma once

#include "platform/FormRequest.h"
#include "platform/Platform.h"

namespace signage {

class Player;

/// Trades an enrolment key for the display's serial ID.
class Enrolment {
public:
    /// Where an operator types the key and reads how it fared.
    struct Dialog {
        std::function<QString()> key;
        std::function<void(const QString& message)> show;
    };

    Enrolment(const Platform& platform, Player& player, Dialog dialog);

    /// Sends the dialog's key over http and, after a fault, over https. An accepted key starts the
    /// player at once.
    void registerPlayer();

    /// Moves an enrolled player to the display that the key stands for. When the server refuses or
    /// cannot be reached, nothing happens.
    void reRegisterPlayer(const QString& key);

private:
    void sendKey(const QString& url);
    void registerResult(const XmlElement& reply);
    void registerFault();

    Diagnostics& diagnostics;
    Player& player;
    Dialog dialog;
    FormRequest RegisterKeyService;
    FormRequest reRegisterService;
    bool attemptHTTPS = true;
};

} // namespace signage
