/*
 * Turns a request into a reply, or into one of the failures that a test has set up. `answer` first
 * takes any fault due for the request, then logs it and runs the callback, and only then makes the
 * reply. Requests with a form go to an operation found by path, the others to the feeds and media
 * files of `content`.
 */
#include "standin/ContentServer.h"

#include "standin/Operations.h"

namespace signage::standin {

namespace {

Reply errorPage(int status) {
    return {status, {.bytes = "<html><body><h1>Something went wrong</h1></body></html>"}};
}

} // namespace

Form decodeForm(QByteArray body) {
    Form form;
    // A plus becomes a space before percent-decoding, so that an encoded plus survives: "a%2Bb+c"
    // gives "a+b c". Splitting before decoding likewise keeps an encoded "&" inside its value.
    for (const QByteArray& field : body.replace('+', ' ').split('&')) {
        const qsizetype equals = field.indexOf('=');
        // Fields without a name or an equals sign are skipped.
        if (equals > 0) {
            form.insert(QString::fromUtf8(field.left(equals).percentDecoded()),
                        QString::fromUtf8(field.mid(equals + 1).percentDecoded()));
        }
    }
    return form;
}

Reply ContentServer::answer(const Request& request) {
    const std::optional<Fault> fault = takeFault(request);
    const auto is = [&](Fault::Kind kind) { return fault && fault->kind == kind; };
    // An unreachable server sees nothing, so the request is neither logged nor passed to the
    // callback.
    if (is(Fault::Unreachable))
        return {.fault = fault};

    if (recording)
        log.push_back(request);
    // The callback runs before the reply is made, so what it changes on the server can already
    // show in this reply.
    if (onRequest)
        onRequest(request);

    Reply reply;
    // With `Status`, `Nonsense` or `Silence` the operation is not run and has no effect. Other
    // faults travel along with the ordinary reply.
    if (is(Fault::Status))
        reply = errorPage(fault->status);
    else if (is(Fault::Nonsense))
        reply.body.bytes = "<br><b>Warning</b>: too many connections in <b>db.php</b> \xff\xfe <";
    else if (!is(Fault::Silence))
        reply = request.form ? operate(request) : download(request.path);
    reply.fault = fault;
    return reply;
}

std::vector<Request> ContentServer::received(const QString& pathEnd) const {
    std::vector<Request> matching;
    for (const Request& request : log) {
        if (request.path.endsWith(pathEnd))
            matching.push_back(request);
    }
    return matching;
}

std::optional<Fault> ContentServer::takeFault(const Request& request) {
    if (unreachableSchemes.contains(request.scheme))
        return Fault{Fault::Unreachable};
    // Longer endings are tried first, so a fault for "a.png" is preferred to one for ".png".
    for (qsizetype length = request.path.size(); length >= 0 && !faults.isEmpty(); --length) {
        const auto found = faults.find(request.path.right(length));
        if (found == faults.end())
            continue;
        const Fault fault = *found;
        // A fault with a count of 2 strikes twice and is then erased; one without a count stays.
        // The copy above is needed because erasing invalidates `found`.
        if (found->times && --*found->times <= 0)
            faults.erase(found);
        return fault;
    }
    return std::nullopt;
}

Reply ContentServer::download(const QString& path) const {
    if (content.feeds.contains(path))
        return {.body = {.bytes = content.feeds.value(path)}};
    const QString folder = "/media/";
    // A path outside the media folder, an unknown name and a file of size 0 all end in the same
    // 404 page.
    const File* file =
        path.startsWith(folder) ? content.findFile(path.mid(folder.size())) : nullptr;
    return file && file->size() > 0 ? Reply{.body = *file} : errorPage(404);
}

Reply ContentServer::operate(const Request& request) {
    const Operation operation = operationAt(request.path);
    if (!operation)
        return errorPage(404);
    // The declared encoding has to match the `toUtf8` below.
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    return {.body = {.bytes = declaration + operation(*this, request).toUtf8()}};
}

} // namespace signage::standin
