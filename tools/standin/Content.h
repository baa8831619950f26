#pragma once

#include <QMap>
#include <QRect>
#include <QStringList>
#include <QVariant>

#include <vector>

/// A small content server that stands in for the real one in tests, benchmarks and the demo.
namespace signage::standin {

/// Reply elements by their names on the wire. An invalid `QVariant` leaves its element out.
using Fields = QMap<QString, QVariant>;

/// Served as /media/<name>; a file of size 0 is "not found".
struct File {
    QString name;
    QByteArray bytes;
    /// Zero bytes after `bytes`, which over loopback are never held in memory.
    qint64 padding = 0;

    qint64 size() const { return bytes.size() + padding; }
};

struct Animation {
    enum Category { Delay = -1, Middle = 0, First = 1, Last = 2 };

    QString identifier;
    Category category = First;
    double playLength = 1;
};

struct DoodleAsset {
    /// "background", "text", "image", "video", "CustomFeed" or "generalFeed".
    QString type;
    /// In design pixels; sent as the position and size, and as the bounds.
    QRect box;
    QString text;
    File file;
    /// Further elements (fontSize, backgroundColor, ...), which also override those derived from
    /// the members. A `value` that begins with "/" becomes an address on this server.
    Fields fields;
    std::vector<Animation> animations;
};

/// A media file as placed in one package. Of several with one ID, the first describes the file.
struct Media {
    int id = 0;
    QString type;
    File file;
    double playLength = 10;
    /// The overlay: "time", "temp", "alias", ...
    QString feedType = "null";
    QSize size{1920, 1080};
    QString lastUpdated = "2024-01-01 08:00:00";
    /// Bottom layer first. Their entity IDs count up from a hundred times `id`.
    std::vector<DoodleAsset> doodleAssets;
};

Media image(int id, const QByteArray& bytes, double playLength = 10);
Media video(int id, const QByteArray& bytes, double playLength = 10);
Media doodle(int id, std::vector<DoodleAsset> assets, double playLength = 10);

struct Condition {
    int id = 0;
    QString comparator;
    QString value;
};

struct Package {
    int id = 0;
    std::vector<Media> media;
    QString playStyle = "full_linear";
    std::vector<Condition> conditions;
};

/// By default it plays all day, every day.
struct Schedule {
    int id = 0;
    Package package;
    QString startDateTime = "2020-01-01 00:00:00";
    QString endDateTime = "2099-12-31 23:59:59";
    QStringList days{"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    QString dayStart = "00:00:00";
    QString dayEnd = "23:59:59";
    int rotationFrequency = 1;
    int loops = 1;
    /// The play group on a "kav" display.
    QString type = "city";
    bool sponsor = false;
    QString lastUpdated = "2024-01-01 08:00:00";
};

struct Endorsement {
    int mediaID = 0;
    File file;
    QString type = "image";
};

/// Shares in per cent. Only a transitory pie has the two times.
struct Pie {
    double school = 25;
    double city = 25;
    double sponsor = 25;
    double admin = 25;
    QString startTime;
    QString endTime;
};

struct ConditionValue {
    int conditionID = 0;
    QString name;
    QString value;
};

struct Alert {
    int eventID = 0;
    QString description;
    QString effective = "2020-01-01 00:00:00";
    QString expires = "2099-12-31 23:59:59";
};

/// A "basic" display of 1920 x 1080 in mode "actual" that reports every play, polls every two
/// seconds and has alerts and endorsements switched off.
Fields ordinaryDisplay();

/// Everything that the server knows about its one display.
struct Content {
    QString serialID = "SERIAL-1";
    /// The serial ID that each key gives, which the display bears from then on.
    QMap<QString, QString> enrolmentKeys{{"KEY-1", "SERIAL-1"}, {"KEY-2", "SERIAL-2"}};
    QString syncKey = "stand-in-sync-key-01234567";
    Fields display = ordinaryDisplay();

    /// In playing order.
    std::vector<Schedule> schedules;
    std::vector<Endorsement> endorsements;
    Pie basePie;
    std::vector<Pie> transitoryPies;
    std::vector<ConditionValue> conditionData;
    std::vector<Alert> alerts;
    /// Per cent by starting time, "06:30".
    QMap<QString, int> brightness;
    Fields observation;
    std::vector<Fields> forecasts;
    /// Documents by path, "/feeds/news.xml".
    QMap<QString, QByteArray> feeds;

    /// Appends schedule 1, 2, ... with package 101, 102, ..., which plays all of `media` in order.
    Schedule& addSchedule(std::vector<Media> media);

    /// Each placed media once, by its ID.
    QMap<int, const Media*> placedMedia() const;

    const File* findFile(const QString& name) const;
};

} // namespace signage::standin
