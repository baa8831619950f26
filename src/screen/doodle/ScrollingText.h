#pragma once

#include "core/DoodleAsset.h"
#include "graphics/Group.h"
#include "graphics/text/TextField.h"
#include "platform/Clock.h"

#include <QStringList>

#include <deque>

namespace signage {

/// A one-line ticker that moves the stories of a feed from right to left in an endless loop. Only
/// the copies that reach about two box widths ahead exist at any time.
class ScrollingText : public Group {
public:
    static constexpr int MAX_FONT_SIZE = 400;
    /// A piece of this width or more is split.
    static constexpr int MAX_TEXT_WIDTH = 12000;

    explicit ScrollingText(const GraphicsContext& context, Visual* parent = nullptr);

    /// Sets the box up from its record and shows the text, as `refreshWithNewData` does.
    void createNew(const DoodleAsset& asset, const QString& text, std::optional<Instant> expiry);

    /// Adds the pieces of a text and starts the box unless it is crawling. An empty text or a
    /// missing expiry makes the box due at once.
    void refreshWithNewData(const QString& text, std::optional<Instant> expiry);

    /// Drops the pieces. The copies on screen stay, and crawl on.
    void removeAllData();

    bool isExpired() const { return dataExpiration < context.clock.now(); }

    /// Stops the crawl and empties the box.
    void cleanup();

    /// The pieces of the current text, in reading order.
    const QStringList& pieces() const { return textFieldSegments; }

    /// The fields on screen, from left to right.
    std::vector<const TextField*> copies() const;

    Instant dataExpiration;
    /// The record's `feedID`.
    int sourceID = 0;
    /// The record's `value`: a feed's address or the name of a weather value.
    QString sourceValue;

protected:
    virtual QSizeF boxSize(const DoodleAsset& asset) const;
    virtual QStringList storiesOf(const QString& text) const;
    virtual void startBox();

    void appendCopy(const QString& piece);
    void removeCopies();

    bool scrolling = false;
    Timer scrollerTimer;

private:
    struct Copy {
        std::unique_ptr<TextField> field;
        double width;
    };

    double textWidth(const QString& text) const;
    void makePieces(const QString& text);
    void addPiece(const QString& text);
    void step();

    GraphicsContext context;
    /// Holds the copies side by side from 0, and is moved left by the scroll position.
    Group hTextGroup{this};
    TextField ruler;
    std::deque<Copy> onScreen;
    QStringList textFieldSegments;
    qsizetype currentIndex = 0;
    double totalTextWidth = 0;
    double scrollSpeed = 0;
    TextFormat storedTextFormatter;
    Glow storedFilters;
};

} // namespace signage
