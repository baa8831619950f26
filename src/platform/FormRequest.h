#pragma once

#include "platform/HttpClient.h"
#include "platform/XmlElement.h"

#include <map>

namespace signage {

/// Form fields in the order they are sent.
using Form = std::vector<std::pair<QString, QString>>;

/// What a send does while an earlier one is pending.
enum class SendRule {
    RefuseSecond, ///< It is not sent, and its fault handler hears so at once.
    NewestWins,   ///< The earlier one is abandoned in silence.
    Parallel,
};

/// One server operation: a form post that is answered in XML. Destroying it abandons its sends.
class FormRequest {
public:
    /// Gets the parent of the reply's top-level elements, which does not exist when the body was
    /// empty or malformed.
    using ReplyHandler = std::function<void(const XmlElement& reply)>;
    using FaultHandler = HttpClient::FaultHandler;

    FormRequest(HttpClient& http, SendRule rule, std::optional<Millis> timeout = {});
    FormRequest(const FormRequest&) = delete;
    FormRequest& operator=(const FormRequest&) = delete;

    /// False when the send was refused. A send is no longer pending when its handler runs; the
    /// handler may send again or destroy this request.
    bool send(const QString& url, const Form& form, ReplyHandler onReply = {},
              FaultHandler onFault = {});

    /// Abandons every pending send in silence.
    void cancel() { transfers.clear(); }

    bool pending() const { return !transfers.empty(); }

private:
    HttpClient& http;
    SendRule rule;
    std::optional<Millis> timeout;
    std::uint64_t nextSend = 0;
    std::map<std::uint64_t, std::unique_ptr<HttpTransfer>> transfers;
};

} // namespace signage
