#pragma once

#include <QByteArray>

#include <ctime>

namespace signage {

/// Puts the process into a time zone for as long as it lives.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* name) : previous(qgetenv("TZ")) { set(name); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
    ~ScopedTimeZone() { set(previous); }

private:
    static void set(const QByteArray& name) {
        qputenv("TZ", name);
        tzset();
    }

    QByteArray previous;
};

} // namespace signage
