// Most changes to single bytes leave XML malformed, and such a reply is dropped before any handler
// sees it. So most mutations here work on whole elements; the rest are libFuzzer's own.

#include "platform/Random.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace signage {

namespace {

// clang-format off
constexpr const char* awkwardValues[] = {
    "", " ", "0", "1", "2", "-1", "0.5", "1e-9", "100", "1000000", "2147483647", "-2147483648",
    "4294967296", "9223372036854775807", "1e308", "-1e308", "0x7fffffff", "NaN", "true", "false",
    "null", "%1", "'", "&lt;", "&#x1F600;", "<a>1</a>", "../../x", "a./../x", "a.tmp", "a.db",
    "file:///etc/", "24:00:00", "-1:-1:-1", "2147483647:0:0", "0000-00-00 00:00:00",
    "9999-99-99 99:99:99", "2024-01-2147483647 00:00:00", "2024-03-10 02:30:00",
};
// clang-format on

/// Where an element begins and ends, and where its content does.
struct Element {
    qsizetype begin;
    qsizetype contentBegin;
    qsizetype contentEnd;
    qsizetype end;
};

std::vector<Element> elementsOf(const QByteArray& xml) {
    std::vector<Element> elements;
    for (qsizetype at = xml.indexOf('<'); at >= 0; at = xml.indexOf('<', at + 1)) {
        const qsizetype content = xml.indexOf('>', at) + 1;
        if (content == 0)
            break;
        const QByteArray endTag = "</" + xml.mid(at + 1, content - at - 1);
        if (const qsizetype end = xml.indexOf(endTag, content); end >= 0)
            elements.push_back({at, content, end, end + endTag.size()});
    }
    return elements;
}

QByteArray mutateBytes(QByteArray bytes) {
    const qsizetype size = bytes.size();
    bytes.resize(size + 16);
    bytes.resize(static_cast<qsizetype>(
        LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes.data()), size, bytes.size())));
    return bytes;
}

QByteArray mutate(QByteArray xml, Random& random) {
    const auto pick = [&](const auto& choices) {
        return choices[random.between(0, static_cast<int>(std::size(choices)) - 1)];
    };
    const std::vector<Element> elements = elementsOf(xml);
    const int kind = random.between(0, 9);
    if (elements.empty() || kind == 0)
        return mutateBytes(xml);

    const auto [begin, contentBegin, contentEnd, end] = pick(elements);
    if (kind == 1)
        return xml.remove(begin, end - begin);
    if (kind == 2)
        return xml.insert(end, xml.mid(begin, end - begin));
    const qsizetype length = contentEnd - contentBegin;
    return xml.replace(contentBegin, length,
                       kind < 5 ? mutateBytes(xml.mid(contentBegin, length))
                                : QByteArray(pick(awkwardValues)));
}

} // namespace

} // namespace signage

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    signage::Random random(seed);
    QByteArray mutated(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Several changes at once make more of the slow targets' few runs.
    for (int changes = random.between(1, 4); changes > 0; --changes)
        mutated = signage::mutate(mutated, random);
    const std::size_t kept = std::min<std::size_t>(mutated.size(), maxSize);
    std::memcpy(data, mutated.constData(), kept);
    return kept;
}
