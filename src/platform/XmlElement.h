#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace signage {

/// An element of a server reply, or the absence of one: a cheap value that keeps its reply alive.
/// Every question can be asked of an absent element, so paths need no checks along the way.
class XmlElement {
public:
    XmlElement() = default;

    /// The parent of the body's top-level elements. Absent when the body holds none or is malformed
    /// anywhere; a document type counts as malformed, so no entity is ever declared.
    static XmlElement parse(const QByteArray& body);

    /// The first element at a path of names joined by points, such as "displays.display".
    XmlElement operator[](std::string_view path) const;

    /// Every element that bears the path's last name, below the first match of the names before it.
    std::vector<XmlElement> all(std::string_view path) const;

    /// True when the element is in the reply, even if it is empty.
    bool exists() const { return document != nullptr; }

    /// True when it holds elements or text other than white space. An empty element usually counts
    /// as absent, which makes this the usual test.
    bool present() const { return hasChildren() || text(); }

    bool hasChildren() const;

    /// The text exactly as sent; none when the element is absent, empty or holds elements.
    std::optional<QString> text() const;

    /// The text as a number, with "true" as 1 and "false" as 0. An empty element is 0; an absent
    /// one and any other text are NaN.
    double toReal() const;

    /// `toReal` cut and wrapped to 32 bits, with NaN as 0.
    std::int32_t toInt() const;

    /// True for "true" and for 1.
    bool isTrue() const { return toReal() == 1; }

private:
    struct Document;
    XmlElement(std::shared_ptr<const Document> document, int index);
    int nextNamed(int from, std::string_view name) const;

    std::shared_ptr<const Document> document;
    int index = 0;
};

} // namespace signage
