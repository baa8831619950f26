/*
 * Posts form fields through the HTTP client and parses the reply as XML. Pending transfers sit in
 * a map under their send number, so a send that ends removes just its own entry.
 */
#include "platform/FormRequest.h"

namespace signage {

namespace {

// QUrlQuery would leave '+' as it is, which the server reads as a blank.
QByteArray encode(const Form& form) {
    QByteArray body;
    for (const auto& [name, value] : form) {
        if (!body.isEmpty())
            body += '&';
        // The name "a b" with the value "1+1" becomes a%20b=1%2B1.
        body += name.toUtf8().toPercentEncoding() + '=' + value.toUtf8().toPercentEncoding();
    }
    return body;
}

} // namespace

FormRequest::FormRequest(HttpClient& http, SendRule rule, std::optional<Millis> timeout)
    : http(http), rule(rule), timeout(timeout) {}

bool FormRequest::send(const QString& url, const Form& form, ReplyHandler onReply,
                       FaultHandler onFault) {
    if (rule == SendRule::RefuseSecond && pending()) {
        if (onFault)
            onFault({HttpFault::Kind::Refused, "The previous request is still pending"});
        return false;
    }
    if (rule == SendRule::NewestWins)
        cancel();

    const std::uint64_t id = nextSend++;
    // Handlers run in a later turn, so the entry is stored before one can erase it.
    transfers[id] = http.fetch(
        {url, encode(form), {{"Content-Type", "application/x-www-form-urlencoded"}}}, {timeout},
        [this, id, onReply = std::move(onReply)](const QByteArray& body) {
            // This destroys the transfer, yet the running handler survives, because the client
            // calls a copy of it. onReply comes last, as it may destroy this request.
            transfers.erase(id);
            if (onReply)
                onReply(XmlElement::parse(body));
        },
        [this, id, onFault = std::move(onFault)](const HttpFault& fault) {
            transfers.erase(id);
            if (onFault)
                onFault(fault);
        });
    return true;
}

} // namespace signage
